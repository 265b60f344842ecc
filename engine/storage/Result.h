#pragma once
// A value or a one-line error message: how storage and loaders say what went wrong.
// The message names the file (or key) and the problem, ready to print as it stands.

#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Error {
    std::string message;
};

template <class T>
class Result {
public:
    Result(T value) : _state(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    Result(Error error) : _state(std::move(error)) {}  // NOLINT(google-explicit-constructor)

    static Result failure(std::string message) { return Result(Error{std::move(message)}); }

    bool ok() const { return std::holds_alternative<T>(_state); }
    explicit operator bool() const { return ok(); }

    // Only meaningful when ok(); asking a failed result for its value is a programming error.
    T& value() & { return std::get<T>(_state); }
    const T& value() const& { return std::get<T>(_state); }
    T&& value() && { return std::get<T>(std::move(_state)); }

    // Empty when ok().
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<Error>(_state).message;
    }

private:
    std::variant<T, Error> _state;
};

struct Done {};
// The result of an action that yields nothing but may fail.
using Status = Result<Done>;
inline Status success() { return Done{}; }

}  // namespace engine
