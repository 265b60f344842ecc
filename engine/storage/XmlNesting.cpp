/*
 * Walks a parsed XML tree without recursion to reject elements nested too deeply, and turns byte
 * offsets into line numbers by counting newlines.
 */
#include "engine/storage/XmlNesting.h"

#include <algorithm>
#include <string>

namespace engine {

Status checkXmlNesting(const pugi::xml_document& doc, std::string_view text) {
    // An iterative walk, so the check itself cannot be what overflows.
    int depth = 1;
    pugi::xml_node node = doc.first_child();
    while (node) {
        // The root element has depth 1, so an element at depth 256 passes and one at 257 fails;
        // text at 257 is let through.
        if (depth > kMaxXmlNesting && node.type() == pugi::node_element) {
            return Status::failure("line " + std::to_string(LineCounter(text).lineAt(node.offset_debug())) +
                                   ": elements nested too deeply (more than " + std::to_string(kMaxXmlNesting) +
                                   " levels)");
        }
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            ++depth;
            continue;
        }
        // Climbs out of finished branches until a node has a next sibling or the document itself
        // is reached, which ends the walk.
        while (node != doc && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == doc) break;
        node = node.next_sibling();
    }
    return success();
}

size_t LineCounter::lineAt(ptrdiff_t offset) {
    const size_t target = std::min(static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)), _text.size());
    if (target < _offset) {
        _offset = 0;
        _line = 1;
    }
    _line += static_cast<size_t>(std::count(_text.begin() + static_cast<ptrdiff_t>(_offset),
                                            _text.begin() + static_cast<ptrdiff_t>(target), '\n'));
    _offset = target;
    return _line;
}

}  // namespace engine
