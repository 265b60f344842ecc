#pragma once
// A property-list value: dictionary, array, string, integer, real or bool (or null,
// the "nothing here" that look-ups return for a missing entry).
//
// Dictionaries keep their entries in file order; look-up by key is by hash, so a
// strings table of hundreds of keys is still cheap to query every frame.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Value;

using ValueArray = std::vector<Value>;

class ValueDict {
public:
    using Entry = std::pair<std::string, Value>;

    // Adds the entry at the end; an existing key keeps its place and takes the new value.
    void set(std::string key, Value value);
    // Null when the key is absent.
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    bool erase(std::string_view key);

    size_t size() const;
    bool empty() const { return size() == 0; }
    // Entries in insertion (file) order.
    const std::vector<Entry>& entries() const { return _entries; }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const ValueDict& other) const;

private:
    // Lets look-ups by string_view skip building a std::string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Entry> _entries;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> _index;
};

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dict };

    Value() = default;
    Value(bool b) : _data(b) {}                                  // NOLINT
    Value(int i) : _data(static_cast<int64_t>(i)) {}             // NOLINT
    Value(int64_t i) : _data(i) {}                               // NOLINT
    Value(double d) : _data(d) {}                                // NOLINT
    Value(std::string s) : _data(std::move(s)) {}                // NOLINT
    Value(const char* s) : _data(std::string(s)) {}              // NOLINT
    Value(ValueArray a) : _data(std::move(a)) {}                 // NOLINT
    Value(ValueDict d) : _data(std::move(d)) {}                  // NOLINT

    Type type() const { return static_cast<Type>(_data.index()); }
    static const char* typeName(Type t);
    const char* typeName() const { return typeName(type()); }

    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isNumber() const { return isInteger() || isReal(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isDict() const { return type() == Type::Dict; }

    // Lenient readers: the fallback when the value is of another kind. Numbers convert
    // between integer and real; nothing else converts.
    bool asBool(bool fallback = false) const;
    int64_t asInteger(int64_t fallback = 0) const;
    // Clamped to the int range.
    int asInt(int fallback = 0) const;
    double asReal(double fallback = 0.0) const;
    float asFloat(float fallback = 0.0f) const { return static_cast<float>(asReal(fallback)); }
    std::string asString(std::string fallback = {}) const;

    // Empty containers when the value is not of that kind.
    const ValueArray& array() const;
    const ValueDict& dict() const;
    ValueArray& array();  // The value must be an array.
    ValueDict& dict();    // The value must be a dict.

    // Dict entry, or null for a missing key or a non-dict value.
    const Value& operator[](std::string_view key) const;
    const Value& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // Array element, or null when out of range or not an array.
    const Value& operator[](size_t index) const;
    // Element or entry count; 0 for scalars.
    size_t size() const;

    bool operator==(const Value& other) const { return _data == other._data; }

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, ValueArray, ValueDict> _data;
};

}  // namespace engine
