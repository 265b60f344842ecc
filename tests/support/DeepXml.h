#pragma once
// Data files nested far deeper than any real one, as an attacker writes them. The first
// two are the files that once overflowed the stack: a map of 10,000 nested groups
// (about 150 KB) and a bitmap font in XML form with 20,000 nested elements.

#include <string>

namespace testing_support {

// `depth` copies of `open`, then `inner`, then `depth` copies of `close`.
inline std::string nested(const std::string& open, const std::string& close, int depth, const std::string& inner = "") {
    std::string out;
    out.reserve((open.size() + close.size()) * static_cast<size_t>(depth) + inner.size());
    for (int i = 0; i < depth; ++i) out += open;
    out += inner;
    for (int i = 0; i < depth; ++i) out += close;
    return out;
}

inline std::string deepGroupMap(int depth) {
    return "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">" +
           nested("<group>", "</group>", depth,
                  "<layer name=\"deep\" width=\"1\" height=\"1\"><data encoding=\"csv\">0</data></layer>") +
           "</map>";
}

inline std::string deepFontXml(int depth) {
    return "<?xml version=\"1.0\"?><font><common lineHeight=\"10\" base=\"8\" scaleW=\"16\" scaleH=\"16\" pages=\"1\"/>" +
           nested("<chars>", "</chars>", depth) + "</font>";
}

inline std::string deepTileset(int depth) {
    return "<tileset name=\"t\" tilewidth=\"8\" tileheight=\"8\">" + nested("<tile id=\"0\">", "</tile>", depth) +
           "</tileset>";
}

inline std::string deepSkeleton(int depth) {
    return "<skeleton name=\"a\"><armature name=\"a\">" + nested("<bone name=\"b\">", "</bone>", depth) +
           "</armature></skeleton>";
}

inline std::string deepPlist(int depth) { return "<plist>" + nested("<array>", "</array>", depth) + "</plist>"; }

}  // namespace testing_support
