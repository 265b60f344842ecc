#pragma once
// Lays text out in lines for a TTF label, without pixels: '\n' breaks a line, a box
// width wraps at spaces, and between the characters of Japanese and Chinese (keeping
// closing punctuation off the start of a line); a word wider than the box is cut between
// characters; each line is placed by the horizontal and vertical alignment in the box.
// Coordinates: x right, y DOWN from the box's top-left, in points.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/LabelTypes.h"

namespace engine {

using MeasureText = std::function<float(std::string_view utf8)>;

struct LaidOutLine {
    std::string text;
    float width = 0;
    float x = 0;     // left edge of the line in the box
    float top = 0;   // top edge of the line in the box
};

struct TextLayout {
    Size size;                 // the box, or the text's own size where the box says 0
    float lineHeight = 0;
    std::vector<LaidOutLine> lines;
    bool cutWord = false;      // a word wider than the box had to be cut between characters
};

// `maxWidth` 0 or less: no wrapping. `cutWord`, when given, is set if a word had to be cut.
std::vector<std::string> breakLines(std::string_view text, float maxWidth, const MeasureText& measure,
                                    bool* cutWord = nullptr);

// `box` width or height 0: that side takes the text's own size.
TextLayout layoutText(std::string_view text, const Size& box, TextHAlignment h, TextVAlignment v,
                      float lineHeight, const MeasureText& measure);

}  // namespace engine
