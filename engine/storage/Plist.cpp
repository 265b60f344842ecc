/*
 * Converts between property list XML and Value trees. Reading parses the whole text with pugixml,
 * unwraps an optional plist root, then descends through readValue(), with readDict() and
 * readArray() calling back into it one level deeper. The first problem ends the read and comes
 * back as a message with the document name and, where known, the line. Writing walks the tree in
 * the same recursive way in writeValue() and lets pugixml format the result.
 */
#include "engine/storage/Plist.h"

#include "engine/core/ParseNumber.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

// Deeper nesting than this is not a real data file; refusing it keeps recursion bounded.
constexpr int kMaxDepth = 200;

// Holds one document for the length of one read. The text is only viewed, so it must outlive the
// reader, while the name is copied.
class Reader {
public:
    Reader(std::string_view xml, std::string_view name) : _xml(xml), _name(name) {}

    Result<Value> read();

private:
    Result<Value> fail(const pugi::xml_node& at, const std::string& what) const {
        return Result<Value>::failure(where(at.offset_debug()) + what);
    }
    std::string where(ptrdiff_t offset) const;
    Result<Value> readValue(const pugi::xml_node& node, int depth) const;
    Result<Value> readDict(const pugi::xml_node& node, int depth) const;
    Result<Value> readArray(const pugi::xml_node& node, int depth) const;
    Result<Value> readInteger(const pugi::xml_node& node) const;
    Result<Value> readReal(const pugi::xml_node& node) const;
    static bool isBlankText(const pugi::xml_node& node);
    Result<std::string> textOf(const pugi::xml_node& node) const;

    std::string_view _xml;
    std::string _name;
};

std::string trimmed(std::string_view s) {
    auto notSpace = [](char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; };
    auto b = std::find_if(s.begin(), s.end(), notSpace);
    auto e = std::find_if(s.rbegin(), s.rend(), notSpace).base();
    // In all-blank text the forward search stops at the end and the backward one at the start, so
    // b < e fails and the result is empty.
    return b < e ? std::string(b, e) : std::string();
}

// Keeps messages short: a 50-character text is cut to its first 40 characters and "...", all
// inside the quotes.
std::string shown(std::string_view text) {
    constexpr size_t kMax = 40;
    return "'" + std::string(text.substr(0, kMax)) + (text.size() > kMax ? "...'" : "'");
}

std::string Reader::where(ptrdiff_t offset) const {
    // pugixml gives a negative offset when it does not know the position; the message then carries
    // the name alone.
    if (offset < 0 || static_cast<size_t>(offset) > _xml.size()) return _name + ": ";
    auto line = 1 + std::count(_xml.begin(), _xml.begin() + offset, '\n');
    return _name + ": line " + std::to_string(line) + ": ";
}

bool Reader::isBlankText(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata && trimmed(node.value()).empty();
}

// Joins the pieces in order, because plain text and CDATA sections arrive as separate nodes. An
// element without text gives an empty string, which strings and keys accept and numbers refuse.
Result<std::string> Reader::textOf(const pugi::xml_node& node) const {
    std::string text;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            return Result<std::string>::failure(where(child.offset_debug()) + "<" +
                                                std::string(node.name()) + "> holds an element <" +
                                                child.name() + ">, expected only text");
        }
    }
    return text;
}

Result<Value> Reader::read() {
    pugi::xml_document doc;
    // Whitespace-only text is kept when it is all an element holds, so "<string> </string>"
    // stays a space.
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result parsed = doc.load_buffer(_xml.data(), _xml.size(), options);
    if (!parsed) {
        return Result<Value>::failure(where(parsed.offset) + "not a well-formed XML document (" +
                                      parsed.description() + ")");
    }
    pugi::xml_node root = doc.document_element();
    if (!root) return Result<Value>::failure(_name + ": empty document, expected a property list");
    // A bare value without the plist wrapper is read as well, so a document whose root is a dict
    // works.
    if (std::string_view(root.name()) != "plist") return readValue(root, 0);

    pugi::xml_node only;
    for (pugi::xml_node child : root.children()) {
        if (isBlankText(child)) continue;
        // `only` is set once the first value is found, so a second element fails here just as
        // stray text does.
        if (child.type() != pugi::node_element || only) {
            return fail(child, "<plist> must hold exactly one value");
        }
        only = child;
    }
    if (!only) return fail(root, "<plist> holds no value");
    return readValue(only, 0);
}

Result<Value> Reader::readValue(const pugi::xml_node& node, int depth) const {
    // The root value has depth 0 and each enclosing dict or array adds 1, so a value at depth 200
    // is read and one at 201 is refused.
    if (depth > kMaxDepth) return fail(node, "nested too deeply");
    std::string_view tag = node.name();
    if (tag == "dict") return readDict(node, depth);
    if (tag == "array") return readArray(node, depth);
    if (tag == "integer") return readInteger(node);
    if (tag == "real") return readReal(node);
    if (tag == "true" || tag == "false") {
        for (pugi::xml_node child : node.children()) {
            if (!isBlankText(child)) return fail(node, "<" + std::string(tag) + "/> must be empty");
        }
        return Value(tag == "true");
    }
    if (tag == "string") {
        auto text = textOf(node);
        if (!text) return Result<Value>::failure(text.error());
        return Value(std::move(text).value());
    }
    if (tag == "key") return fail(node, "<key> outside a <dict>");
    return fail(node, "unknown value element <" + std::string(tag) + ">");
}

// Children must alternate between key and value. pendingKey remembers a key still waiting for its
// value and also gives the place to report when none follows, either because another key comes
// next or because the dict ends.
Result<Value> Reader::readDict(const pugi::xml_node& node, int depth) const {
    ValueDict dict;
    pugi::xml_node pendingKey;
    std::string key;
    for (pugi::xml_node child : node.children()) {
        if (isBlankText(child)) continue;
        if (child.type() != pugi::node_element) return fail(child, "text inside <dict>");
        if (!pendingKey) {
            if (std::string_view(child.name()) != "key") {
                return fail(child, "<dict> expects <key>, found <" + std::string(child.name()) + ">");
            }
            auto text = textOf(child);
            if (!text) return Result<Value>::failure(text.error());
            key = std::move(text).value();
            // A repeated key is refused rather than letting one of its values silently win.
            if (dict.contains(key)) return fail(child, "key " + shown(key) + " appears twice");
            pendingKey = child;
            continue;
        }
        if (std::string_view(child.name()) == "key") {
            return fail(pendingKey, "key " + shown(key) + " has no value");
        }
        auto value = readValue(child, depth + 1);
        if (!value) return value;
        // The moved-from `key` is assigned afresh by the next key element before anything reads
        // it.
        dict.set(std::move(key), std::move(value).value());
        pendingKey = pugi::xml_node();
    }
    if (pendingKey) return fail(pendingKey, "key " + shown(key) + " has no value");
    return Value(std::move(dict));
}

Result<Value> Reader::readArray(const pugi::xml_node& node, int depth) const {
    ValueArray items;
    for (pugi::xml_node child : node.children()) {
        if (isBlankText(child)) continue;
        if (child.type() != pugi::node_element) return fail(child, "text inside <array>");
        auto value = readValue(child, depth + 1);
        // The error already names the innermost place, so it is passed up unchanged.
        if (!value) return value;
        items.push_back(std::move(value).value());
    }
    return Value(std::move(items));
}

Result<Value> Reader::readInteger(const pugi::xml_node& node) const {
    auto raw = textOf(node);
    if (!raw) return Result<Value>::failure(raw.error());
    std::string text = trimmed(raw.value());
    std::string_view digits = text;
    // from_chars() takes a minus sign but not a plus, so "+5" has its plus removed first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int64_t v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // All of the text has to be used up: "12px" stops after 12 and fails, as does
    // 9223372036854775808, one past the 64-bit maximum.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        return fail(node, "<integer> holds " + shown(text) + ", not a whole number in range");
    }
    return Value(v);
}

Result<Value> Reader::readReal(const pugi::xml_node& node) const {
    auto raw = textOf(node);
    if (!raw) return Result<Value>::failure(raw.error());
    std::string text = trimmed(raw.value());
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double v = 0;
    const char* end = parseNumber(digits.data(), digits.data() + digits.size(), v);
    // Leftover text, such as the "m" in "1.5m", fails the end comparison. The finite check keeps
    // infinities and NaN out of the tree.
    if (digits.empty() || end != digits.data() + digits.size() ||
        !std::isfinite(v)) {
        return fail(node, "<real> holds " + shown(text) + ", not a finite number");
    }
    return Value(v);
}

void writeValue(pugi::xml_node parent, const Value& value);

void writeReal(pugi::xml_node parent, double d) {
    // Shortest text that reads back as the same double, independent of the C locale.
    parent.append_child("real").text().set(formatNumber(d).c_str());
}

void writeValue(pugi::xml_node parent, const Value& value) {
    switch (value.type()) {
        // A null has no property list element, so nothing is written; as the root it leaves an
        // empty plist element, which parse() refuses.
        case Value::Type::Null: return;
        case Value::Type::Bool: parent.append_child(value.asBool() ? "true" : "false"); return;
        case Value::Type::Integer:
            parent.append_child("integer").text().set(std::to_string(value.asInteger()).c_str());
            return;
        case Value::Type::Real: writeReal(parent, value.asReal()); return;
        case Value::Type::String:
            parent.append_child("string").text().set(value.asString().c_str());
            return;
        case Value::Type::Array: {
            pugi::xml_node array = parent.append_child("array");
            for (const Value& item : value.array()) writeValue(array, item);
            return;
        }
        case Value::Type::Dict: {
            pugi::xml_node dict = parent.append_child("dict");
            for (const auto& [key, item] : value.dict()) {
                // The skip has to come before the key is written: a key without a value would make
                // readDict() refuse the text.
                if (item.isNull()) continue;
                dict.append_child("key").text().set(key.c_str());
                writeValue(dict, item);
            }
            return;
        }
    }
}

}  // namespace

Result<Value> Plist::parse(std::string_view xml, std::string_view name) {
    return Reader(xml, name).read();
}

Result<Value> Plist::loadFile(std::string_view filename, const FileUtils& files) {
    // The same name is used to find the file and to label parse errors.
    auto bytes = files.readFile(filename);
    if (!bytes) return Result<Value>::failure(bytes.error());
    return parse(bytes.value(), filename);
}

std::string Plist::serialize(const Value& root) {
    pugi::xml_document doc;
    // The declaration is appended before the root because pugixml saves nodes in document order
    // and XML wants the declaration first.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writeValue(plist, root);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace engine
