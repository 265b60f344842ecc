/*
 * Splits text into paragraphs at line feeds, wraps each one greedily to the box width, then gives
 * every line a position. breakLines hands each paragraph to wrapParagraph, which joins the runs
 * from pieces for as long as they fit and passes a run too wide for a whole line to cutWord. All
 * widths come from the caller's measure function, so the same code serves real fonts and
 * estimates. layoutText needs the finished lines before it can place any, since alignment depends
 * on the widest line and the line count.
 */
#include "engine/render/LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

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

std::vector<std::string_view> characters(std::string_view s) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < s.size();) {
        // A sequence cut short by the end of the text shrinks to the bytes that are left, so the
        // loop ends exactly at the end of the string.
        const size_t n = std::min(sequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Joins the payload bits of one character from characters(). The bytes E3 81 82 give 3 << 12 | 1
// << 6 | 2 = 0x3042, which isWideScript accepts. Continuation bytes are masked but not checked.
char32_t codePoint(std::string_view ch) {
    const auto byte = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(ch[i])); };
    switch (ch.size()) {
        case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        case 4: return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
        default: return ch.empty() ? 0 : byte(0);
    }
}

// Japanese and Chinese write no spaces: a line may break between any two of their
// characters, but never before closing punctuation or small kana, nor after an
// opening bracket (the kinsoku rule).
bool isWideScript(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool mayNotStartLine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．・：；？！ー…‥〜）」』】〕〉》〟’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々,.!?):;%";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool mayNotEndLine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〔〈《〝‘“(";
    return kOpening.find(c) != std::u32string_view::npos;
}

bool breakBetween(std::string_view before, std::string_view after) {
    const char32_t a = codePoint(before), b = codePoint(after);
    // One wide side is enough, so a line may also break where Latin letters meet kanji. The two
    // exclusions look at opposite sides: b would start the next line, a would end this one.
    return (isWideScript(a) || isWideScript(b)) && !mayNotStartLine(b) && !mayNotEndLine(a);
}

// The pieces a line may break between: words between spaces, and inside a word each
// run between two break opportunities of wide script. `spaced` says whether a space
// stands before the piece.
struct Piece {
    std::string_view text;
    bool spaced;
};

// "ab 日本。" gives "ab", then "日" with spaced set, then "本。" without it, because the full stop may
// not start a line. The views point into s, so s must outlive the result.
std::vector<Piece> pieces(std::string_view s) {
    std::vector<Piece> out;
    size_t i = 0;
    while (i < s.size()) {
        const size_t gap = i;
        while (i < s.size() && s[i] == ' ') ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ') ++i;
        // Only spaces were left. They yield no piece, so trailing spaces never reach a line.
        if (i == start) break;
        const std::string_view word = s.substr(start, i - start);
        const std::vector<std::string_view> chars = characters(word);
        size_t from = 0, at = 0;
        bool spaced = start > gap;
        for (size_t c = 1; c < chars.size(); ++c) {
            at += chars[c - 1].size();
            if (!breakBetween(chars[c - 1], chars[c])) continue;
            out.push_back({word.substr(from, at - from), spaced});
            // Only the first run of a word has the space before it; later runs join on without
            // one.
            spaced = false;
            from = at;
        }
        out.push_back({word.substr(from), spaced});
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
        // The empty check lets a single character wider than the box through on its own, so every
        // character is placed and no empty line is pushed.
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
                   std::vector<std::string>& lines, bool& cut) {
    std::string line;
    for (const Piece& piece : pieces(paragraph)) {
        const std::string_view word = piece.text;
        // A run of several spaces comes back as one, and a piece that opens a line drops its
        // space. Measuring the whole candidate instead of adding widths lets the measure function
        // account for kerning.
        std::string candidate = line.empty() ? std::string(word) : line + (piece.spaced ? " " : "") + std::string(word);
        if (measure(candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        if (measure(word) <= maxWidth) {
            line = std::string(word);
        } else {
            // With 10 points a character and a box of 50, "ab cdefghi" first pushes "ab", then
            // cuts "cdefg" off and leaves "hi" in line, where a following " j" still fits at 40.
            cutWord(word, maxWidth, measure, lines, line);
            cut = true;
        }
    }
    // Pushed even when empty, so a blank paragraph keeps its line height.
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, float maxWidth, const MeasureText& measure,
                                    bool* wordWasCut) {
    std::vector<std::string> lines;
    bool cut = false;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        // Empty text gives one empty line, and "a\n" gives "a" and an empty line after it.
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (maxWidth > 0) {
            wrapParagraph(paragraph, maxWidth, measure, lines, cut);
        } else {
            lines.emplace_back(paragraph);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (wordWasCut) *wordWasCut = cut;
    return lines;
}

TextLayout layoutText(std::string_view text, const Size& box, TextHAlignment h, TextVAlignment v,
                      float lineHeight, const MeasureText& measure) {
    TextLayout layout;
    layout.lineHeight = lineHeight;
    float widest = 0;
    for (std::string& line : breakLines(text, box.width, measure, &layout.cutWord)) {
        LaidOutLine l;
        // Must come before the move below, which takes the text out of line. Rounding up keeps a
        // fractional advance inside the width.
        l.width = line.empty() ? 0.f : std::ceil(measure(line));
        l.text = std::move(line);
        widest = std::max(widest, l.width);
        layout.lines.push_back(std::move(l));
    }
    const float textHeight = lineHeight * static_cast<float>(layout.lines.size());
    layout.size = Size(box.width > 0 ? box.width : widest, box.height > 0 ? box.height : textHeight);
    // Whole points keep glyph edges on pixel boundaries.
    float top = 0;
    // Text taller than the box gives a negative top: a box of 20 with 50 of text starts at -15, so
    // it sticks out equally above and below.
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
