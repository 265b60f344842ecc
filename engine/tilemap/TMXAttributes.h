#pragma once
// Strict readers of TMX/TSX attributes: a number with junk in it, or out of its range,
// is an error rather than the zero a lenient reader would make of it.

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/Result.h"

namespace engine::tmx {

// The attribute as an integer in [lo, hi]; `fallback` when absent (none: required).
Result<long long> intAttribute(const pugi::xml_node& node, const char* name, long long lo, long long hi,
                               std::optional<long long> fallback = std::nullopt);
// The attribute as a finite number; `fallback` when absent.
Result<double> numberAttribute(const pugi::xml_node& node, const char* name, double fallback);

// Parses a whole document; the message says where it broke ("line 12: ...").
Result<pugi::xml_document*> parseDocument(pugi::xml_document& doc, std::string_view xml);

}  // namespace engine::tmx
