/*
 * Turns attribute text into checked numbers and XML text into a document tree, handing failures
 * back as a Result with a readable message. An absent attribute takes its fallback, whereas one
 * that is present but empty or only partly numeric is an error.
 */
#include "engine/tilemap/TMXAttributes.h"

#include "engine/core/ParseNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/storage/XmlNesting.h"

namespace engine::tmx {
namespace {

std::string describe(const pugi::xml_node& node, const char* name) {
    return std::string("<") + node.name() + "> attribute " + name;
}

}  // namespace

Result<long long> intAttribute(const pugi::xml_node& node, const char* name, long long lo, long long hi,
                               std::optional<long long> fallback) {
    using R = Result<long long>;
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr) {
        if (fallback) return *fallback;
        return R::failure(describe(node, name) + " is missing");
    }
    std::string_view text = attr.value();
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it can't use, so "12px" yields 12 with end short of
    // the text and is refused. A value too big for long long sets ec and gets the same message.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return R::failure(describe(node, name) + " is not a whole number: \"" + std::string(text) + "\"");
    }
    if (v < lo || v > hi) {
        return R::failure(describe(node, name) + " = " + std::string(text) + " is outside " + std::to_string(lo) +
                          ".." + std::to_string(hi));
    }
    return v;
}

Result<double> numberAttribute(const pugi::xml_node& node, const char* name, double fallback) {
    using R = Result<double>;
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr) return fallback;
    std::string_view text = attr.value();
    double v = 0;
    const char* end = parseNumber(text.data(), text.data() + text.size(), v);
    // Infinity and NaN are refused here, as they would spread into any position or opacity
    // computed from them.
    if (end != text.data() + text.size() || text.empty() || !std::isfinite(v)) {
        return R::failure(describe(node, name) + " is not a number: \"" + std::string(text) + "\"");
    }
    return v;
}

// The pointer returned is the caller's own doc, so it is valid as long as doc is. Forcing UTF-8
// keeps the parser's error offset in step with the bytes of xml, which the line count needs.
Result<pugi::xml_document*> parseDocument(pugi::xml_document& doc, std::string_view xml) {
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        return Result<pugi::xml_document*>::failure("line " + std::to_string(LineCounter(xml).lineAt(parsed.offset)) +
                                                    ": broken XML (" + parsed.description() + ")");
    }
    // Groups nest, and the map reader follows them recursively.
    if (Status nesting = checkXmlNesting(doc, xml); !nesting.ok()) {
        return Result<pugi::xml_document*>::failure(nesting.error());
    }
    return &doc;
}

}  // namespace engine::tmx
