/*
 * Reads JSON text by recursive descent into a tree of values that owns its data. The free parse
 * function makes a parser for one text; value() looks at the next character, picks the kind and
 * calls itself for members and elements. All the readers share one position, and each leaves it
 * just past what it has read. Errors are thrown, so no partial tree is returned.
 */
#pragma once
// A small JSON reader for tests that read data files written by our tools (the asset
// manifest). Throws std::runtime_error on malformed input.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testjson {

// One struct serves every kind. Only the field that matches kind is filled, and the others keep
// their defaults.
struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool b = false;
    double n = 0;
    std::string s;
    std::vector<Value> a;
    std::map<std::string, Value> o;

    // A missing key, or a value that is not an object, gives a shared null value, so lookups can
    // be chained: v["a"]["b"] is null when "a" is absent. Use has() to tell a missing key from a
    // stored null.
    const Value& operator[](const std::string& k) const {
        static const Value none;
        auto it = o.find(k);
        return it == o.end() ? none : it->second;
    }
    bool has(const std::string& k) const { return o.count(k) != 0; }
    // Keeps one entry per element, so an element that is not a string becomes an empty one: ["a",
    // 1] gives "a" and "".
    std::vector<std::string> strings() const {
        std::vector<std::string> out;
        for (const auto& v : a) out.push_back(v.s);
        return out;
    }
};

class Parser {
public:
    explicit Parser(const std::string& text) : _t(text) {}
    Value parse() {
        Value v = value();
        ws();
        // Only whitespace may follow the value: "1 2" fails at position 2.
        if (_i != _t.size()) fail("trailing text");
        return v;
    }

private:
    [[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string("json: ") + what + " at " + std::to_string(_i)); }
    void ws() {
        while (_i < _t.size() && (_t[_i] == ' ' || _t[_i] == '\n' || _t[_i] == '\t' || _t[_i] == '\r')) ++_i;
    }
    // Skips whitespace even when the character does not match, so a false result can still move
    // the position, but never past a token.
    bool eat(char c) {
        ws();
        if (_i < _t.size() && _t[_i] == c) {
            ++_i;
            return true;
        }
        return false;
    }
    std::string str() {
        if (!eat('"')) fail("expected string");
        std::string out;
        while (_i < _t.size() && _t[_i] != '"') {
            char c = _t[_i++];
            if (c == '\\') {
                if (_i >= _t.size()) fail("bad escape");
                char e = _t[_i++];
                switch (e) {
                    case 'n': out += '\n'; break;
                    case 't': out += '\t'; break;
                    case 'u': {
                        unsigned cp = std::stoul(_t.substr(_i, 4), nullptr, 16);
                        _i += 4;
                        if (cp < 0x80) out += static_cast<char>(cp);
                        else if (cp < 0x800) { out += static_cast<char>(0xC0 | (cp >> 6)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
                        else { out += static_cast<char>(0xE0 | (cp >> 12)); out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
                        break;
                    }
                    // An escaped quote, backslash or slash stands for itself.
                    default: out += e;
                }
            } else {
                out += c;
            }
        }
        if (_i >= _t.size()) fail("unterminated string");
        ++_i;
        return out;
    }
    Value value() {
        ws();
        if (_i >= _t.size()) fail("unexpected end");
        Value v;
        char c = _t[_i];
        if (c == '{') {
            ++_i;
            v.kind = Value::Kind::Object;
            // The empty object is handled first because the loop insists on a key. For the same
            // reason a comma before the closing brace fails.
            if (eat('}')) return v;
            do {
                std::string k = str();
                if (!eat(':')) fail("expected ':'");
                // A repeated key overwrites the earlier value.
                v.o[k] = value();
            } while (eat(','));
            if (!eat('}')) fail("expected '}'");
        } else if (c == '[') {
            ++_i;
            v.kind = Value::Kind::Array;
            if (eat(']')) return v;
            do v.a.push_back(value());
            while (eat(','));
            if (!eat(']')) fail("expected ']'");
        } else if (c == '"') {
            v.kind = Value::Kind::String;
            v.s = str();
        } else if (_t.compare(_i, 4, "true") == 0) {
            v.kind = Value::Kind::Bool, v.b = true, _i += 4;
        } else if (_t.compare(_i, 5, "false") == 0) {
            v.kind = Value::Kind::Bool, _i += 5;
        } else if (_t.compare(_i, 4, "null") == 0) {
            _i += 4;
        } else {
            size_t used = 0;
            v.kind = Value::Kind::Number;
            // stod stops at the first character that is not part of the number and reports the
            // length: "12, 3" gives 12 and moves the position by 2.
            v.n = std::stod(_t.substr(_i), &used);
            if (used == 0) fail("bad value");
            _i += used;
        }
        return v;
    }
    // Held by reference, so the text must outlive the parser.
    const std::string& _t;
    size_t _i = 0;
};

inline Value parse(const std::string& text) { return Parser(text).parse(); }

}  // namespace testjson
