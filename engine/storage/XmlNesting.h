#pragma once
// Shared guards for the XML readers of outside data (maps, tilesets, fonts, skeletons).
//
// pugixml builds any depth of nesting without recursing, but our readers walk the tree
// recursively; a few thousand nested elements in a hostile file would overflow the stack.
// Every reader checks the nesting right after parsing, so its own recursion stays bounded.

#include <pugixml.hpp>

#include <cstddef>
#include <string_view>

#include "engine/storage/Result.h"

namespace engine {

// Far deeper than any file we or Tiled write; shallow enough for every recursive reader.
inline constexpr int kMaxXmlNesting = 256;

// "line 12: elements nested too deeply (more than 256 levels)" when the document holds an
// element below kMaxXmlNesting others.
Status checkXmlNesting(const pugi::xml_document& doc, std::string_view text);

// Line numbers for offsets into one text. Offsets asked in increasing order (document
// order) cost only the distance between them, so naming every element stays linear.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : _text(text) {}
    // The 1-based line of `offset` (clamped into the text).
    size_t lineAt(ptrdiff_t offset);

private:
    std::string_view _text;
    size_t _offset = 0;
    size_t _line = 1;
};

}  // namespace engine
