/*
 * Splits text into lines and places them in a box. Text is cut at newlines first; with a positive
 * width, each paragraph is then filled word by word, and a word too wide for the box is cut
 * between characters. The layout step measures the resulting lines, settles the box size and gives
 * each line its offset from the left and top. All widths come from the caller's measuring
 * function, so no font is touched here.
 */
#include "engine/render/LabelLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Length of the UTF-8 sequence starting with `lead` (1 for stray continuation bytes,
// so broken text still advances).
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The pieces are views into the given text and must not outlive it. A sequence cut short at the
// end is clipped to the bytes that remain.
std::vector<std::string_view> characters(std::string_view s) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < s.size();) {
        const size_t n = std::min(sequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Runs of spaces only separate, so leading, trailing and doubled spaces vanish from wrapped text.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Cuts a word wider than the box into pieces that fit (at least one character each);
// the last piece stays open for the words that follow.
void cutWord(std::string_view word, float maxWidth, const MeasureText& measure, std::vector<std::string>& lines,
             std::string& open) {
    std::string piece;
    for (std::string_view ch : characters(word)) {
        std::string longer = piece + std::string(ch);
        // The check for an empty piece lets a character wider than the box stand on a line alone,
        // and keeps empty lines from being added.
        if (!piece.empty() && measure(longer) > maxWidth) {
            lines.push_back(piece);
            piece = std::string(ch);
        } else {
            piece = std::move(longer);
        }
    }
    open = piece;
}

void wrapParagraph(std::string_view paragraph, float maxWidth, const MeasureText& measure,
                   std::vector<std::string>& lines) {
    std::string line;
    for (std::string_view word : words(paragraph)) {
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The whole candidate is measured, not a sum of word widths, so the space and any kerning
        // count too.
        if (measure(candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        if (measure(word) <= maxWidth) {
            line = std::string(word);
        } else {
            cutWord(word, maxWidth, measure, lines, line);
        }
    }
    // Runs for a blank paragraph as well, which keeps empty lines in the text.
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, float maxWidth, const MeasureText& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Ends after the piece that has no newline behind it, so "a\n" gives "a" and an empty line,
    // and empty text gives one empty line.
    while (true) {
        const size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (maxWidth > 0) {
            wrapParagraph(paragraph, maxWidth, measure, lines);
        } else {
            // Without a width limit the paragraph is kept as it is, spaces included.
            lines.emplace_back(paragraph);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

TextLayout layoutText(std::string_view text, const Size& box, TextHAlignment h, TextVAlignment v,
                      float lineHeight, const MeasureText& measure) {
    TextLayout layout;
    layout.lineHeight = lineHeight;
    float widest = 0;
    for (std::string& line : breakLines(text, box.width, measure)) {
        LaidOutLine l;
        // Rounded up so that a box sized from the text is never narrower than it: 41.2 becomes 42.
        l.width = line.empty() ? 0.f : std::ceil(measure(line));
        l.text = std::move(line);
        widest = std::max(widest, l.width);
        layout.lines.push_back(std::move(l));
    }
    const float textHeight = lineHeight * static_cast<float>(layout.lines.size());
    // A side of 0 takes the text's own size, each side on its own.
    layout.size = Size(box.width > 0 ? box.width : widest, box.height > 0 ? box.height : textHeight);
    // Whole points keep glyph edges on pixel boundaries.
    float top = 0;
    // Text taller than a fixed box gets a negative top: 80 in a box of 50 starts at -15 when
    // centred and at -30 when aligned to the bottom.
    if (v == TextVAlignment::Center) top = std::floor((layout.size.height - textHeight) / 2);
    if (v == TextVAlignment::Bottom) top = layout.size.height - textHeight;
    for (LaidOutLine& l : layout.lines) {
        if (h == TextHAlignment::Center) l.x = std::floor((layout.size.width - l.width) / 2);
        if (h == TextHAlignment::Right) l.x = layout.size.width - l.width;
        l.top = top;
        top += lineHeight;
    }
    return layout;
}

}  // namespace engine
