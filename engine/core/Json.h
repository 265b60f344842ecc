#pragma once
// A small streaming JSON writer: the one way the game writes JSON (reports, the asset
// inspector, analytics lines). Commas and nesting are tracked for the caller; strings
// are escaped, and invalid UTF-8 becomes U+FFFD so the output is always valid JSON.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
public:
    JsonWriter& beginObject() { return open('{', '}'); }
    JsonWriter& endObject() { return close(); }
    JsonWriter& beginArray() { return open('[', ']'); }
    JsonWriter& endArray() { return close(); }
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view s);
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
    JsonWriter& value(bool b);
    JsonWriter& value(int v) { return value(static_cast<long long>(v)); }
    JsonWriter& value(unsigned v) { return value(static_cast<long long>(v)); }
    JsonWriter& value(unsigned long v) { return value(static_cast<long long>(v)); }
    JsonWriter& value(long v) { return value(static_cast<long long>(v)); }
    JsonWriter& value(long long v);
    // Non-finite numbers have no JSON form and are written as null.
    JsonWriter& value(double v);
    JsonWriter& value(float v) { return value(static_cast<double>(v)); }
    JsonWriter& null();
    // Inserts an already formatted JSON value.
    JsonWriter& raw(std::string_view json);

    const std::string& str() const { return _out; }

    static void appendEscaped(std::string& out, std::string_view text);

private:
    JsonWriter& open(char c, char closing);
    JsonWriter& close();
    void separate();

    std::string _out;
    std::vector<char> _closers;
    std::vector<bool> _first;
    bool _afterKey = false;
};

}  // namespace engine
