/*
 * Implements a variant-based value tree and the insertion-ordered dictionary used inside it.
 * ValueDict keeps its entries in a vector beside a hash index from key to position, and set() and
 * erase() must keep the two in step or look-ups land on the wrong entry. Value's const readers
 * answer a kind mismatch with a fallback, an empty container or a shared null, so look-ups can be
 * chained through missing keys.
 */
#include "engine/storage/Value.h"

#include <cmath>
#include <limits>

namespace engine {

void ValueDict::set(std::string key, Value value) {
    if (auto it = _index.find(key); it != _index.end()) {
        _entries[it->second].second = std::move(value);
        return;
    }
    // Indexed before the append: size() is still the new entry's position, and the next line moves
    // key away.
    _index.emplace(key, _entries.size());
    // Growth may relocate the entries, so a pointer from find() must not be kept across adding a
    // key.
    _entries.emplace_back(std::move(key), std::move(value));
}

const Value* ValueDict::find(std::string_view key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

Value* ValueDict::find(std::string_view key) {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

bool ValueDict::erase(std::string_view key) {
    auto it = _index.find(key);
    if (it == _index.end()) return false;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(it->second));
    _index.clear();
    // Entries behind the removed one shift down, so positions are rebuilt: erasing b from a, b, c
    // moves c from 2 to 1.
    for (size_t i = 0; i < _entries.size(); ++i) _index.emplace(_entries[i].first, i);
    return true;
}

size_t ValueDict::size() const { return _entries.size(); }

// Order counts: the same pairs inserted in a different order compare unequal.
bool ValueDict::operator==(const ValueDict& other) const { return _entries == other._entries; }

const char* Value::typeName(Type t) {
    switch (t) {
        case Type::Null: return "nothing";
        case Type::Bool: return "bool";
        case Type::Integer: return "integer";
        case Type::Real: return "real";
        case Type::String: return "string";
        case Type::Array: return "array";
        case Type::Dict: return "dict";
    }
    return "?";
}

bool Value::asBool(bool fallback) const {
    return isBool() ? std::get<bool>(_data) : fallback;
}

int64_t Value::asInteger(int64_t fallback) const {
    if (isInteger()) return std::get<int64_t>(_data);
    if (isReal()) {
        double d = std::get<double>(_data);
        // Out-of-range reals have no integer reading; converting them is undefined.
        constexpr double limit = 9.2e18;
        // The cast truncates toward zero, so 2.9 gives 2 and -2.9 gives -2. The limit sits just
        // under 2^63, and NaN and infinities take the fallback.
        if (std::isfinite(d) && std::fabs(d) < limit) return static_cast<int64_t>(d);
    }
    return fallback;
}

int Value::asInt(int fallback) const {
    if (!isNumber()) return fallback;
    // With a 32-bit int, 3000000000 clamps to 2147483647, but a real 1e19 is already refused by
    // asInteger() and gives the fallback.
    int64_t v = asInteger(fallback);
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

double Value::asReal(double fallback) const {
    if (isReal()) return std::get<double>(_data);
    if (isInteger()) return static_cast<double>(std::get<int64_t>(_data));
    return fallback;
}

std::string Value::asString(std::string fallback) const {
    return isString() ? std::get<std::string>(_data) : std::move(fallback);
}

const ValueArray& Value::array() const {
    static const ValueArray empty;
    return isArray() ? std::get<ValueArray>(_data) : empty;
}

const ValueDict& Value::dict() const {
    static const ValueDict empty;
    return isDict() ? std::get<ValueDict>(_data) : empty;
}

// Unlike the const overloads, these throw std::bad_variant_access on another kind, so check
// isArray() or isDict() first.
ValueArray& Value::array() { return std::get<ValueArray>(_data); }
ValueDict& Value::dict() { return std::get<ValueDict>(_data); }

const Value& Value::operator[](std::string_view key) const {
    static const Value null;
    const Value* found = dict().find(key);
    return found ? *found : null;
}

const Value& Value::operator[](size_t index) const {
    static const Value null;
    const ValueArray& a = array();
    return index < a.size() ? a[index] : null;
}

size_t Value::size() const {
    if (isArray()) return array().size();
    if (isDict()) return dict().size();
    return 0;
}

}  // namespace engine
