/*
 * Loads BMFont descriptions, in text or XML form, into glyph, kerning and page tables. Both forms
 * are first flattened into the same list of Entry records; a Builder then checks them in file
 * order through Reader and fills the configuration. Page and glyph entries depend on the sizes
 * given by "common", so that entry has to come earlier. finish() compares the result with the
 * announced counts. cached() shares one loaded font per resolved path.
 */
#include "engine/render/BMFontConfiguration.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/storage/XmlNesting.h"

namespace engine {
namespace {

using Fields = std::map<std::string, std::string, std::less<>>;

// One "tag key=value ..." line (or XML element): where it stood and what it said.
struct Entry {
    std::string tag;
    Fields fields;
    size_t line = 0;
};

// Typed access to the fields of one entry. It keeps a reference, so the entry must outlive it.
// Error messages start with where(), which gives line and tag.
class Reader {
public:
    explicit Reader(const Entry& e) : _e(e) {}

    bool has(std::string_view key) const { return _e.fields.count(key) > 0; }

    // The bounds are inclusive. The fallback stands in only for a missing field and is not checked
    // against the bounds; a field that is present but malformed still fails.
    Result<long long> integer(std::string_view key, long long lo, long long hi, std::optional<long long> fallback = {}) const {
        auto found = _e.fields.find(key);
        if (found == _e.fields.end()) {
            if (fallback) return *fallback;
            return Result<long long>::failure(where() + std::string(key) + " is missing");
        }
        const std::string& text = found->second;
        long long v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The number must fill the whole field: for "12px" from_chars stops at the p, so end is
        // not the end of the text and the field is refused.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
            return Result<long long>::failure(where() + std::string(key) + " is not a whole number: \"" + text + "\"");
        }
        if (v < lo || v > hi) {
            return Result<long long>::failure(where() + std::string(key) + " = " + text + " is out of range");
        }
        return v;
    }
    // A missing field and an empty one both come back as an empty string.
    std::string text(std::string_view key) const {
        auto found = _e.fields.find(key);
        return found == _e.fields.end() ? std::string() : found->second;
    }
    std::string where() const { return "line " + std::to_string(_e.line) + ": " + _e.tag + ": "; }

private:
    const Entry& _e;
};

// Splits a line into its tag and key=value pairs: char id=65 letter="a b" gives the tag char, id
// 65 and letter a b. A blank line gives an empty tag, not an error.
Result<Entry> parseTextLine(std::string_view line, size_t number) {
    Entry e;
    e.line = number;
    size_t i = 0;
    auto skip = [&] { while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i; };
    skip();
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') e.tag.push_back(line[i++]);
    while (true) {
        skip();
        if (i >= line.size()) break;
        std::string key;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') key.push_back(line[i++]);
        // A key ends at a blank as well as at '=', so a line cut in the middle of a name fails
        // here, and so does "width =5".
        if (i >= line.size() || line[i] != '=') {
            return Result<Entry>::failure("line " + std::to_string(number) + ": \"" + key + "\" has no value");
        }
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            // There are no escapes: the value runs to the next quote, whatever stands between.
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                return Result<Entry>::failure("line " + std::to_string(number) + ": unclosed quote in " + key);
            }
            value = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value.push_back(line[i++]);
        }
        // A key given twice keeps its last value.
        e.fields[key] = value;
    }
    return e;
}

Result<std::vector<Entry>> textEntries(std::string_view text) {
    std::vector<Entry> entries;
    size_t number = 0;
    for (size_t start = 0; start <= text.size();) {
        // Without a further newline find() returns npos, and min() turns that into the end of the
        // text. For "a\nb" the lines are 0 to 1 and 2 to 3; start then becomes 4, past the size of
        // 3, and the loop ends.
        const size_t end = std::min(text.find('\n', start), text.size());
        ++number;
        auto entry = parseTextLine(text.substr(start, end - start), number);
        if (!entry.ok()) return Result<std::vector<Entry>>::failure(entry.error());
        // Blank lines are dropped after they were counted, so the line numbers in messages stay
        // right.
        if (!entry.value().tag.empty()) entries.push_back(std::move(entry.value()));
        start = end + 1;
    }
    return entries;
}

// Flattens the tree in document order, each element ahead of its children. The nesting is lost on
// purpose: Builder sees a <char> inside <chars> just as it sees a char line after a chars line.
void collectXml(const pugi::xml_node& node, LineCounter& lines, std::vector<Entry>& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        Entry e;
        e.tag = child.name();
        e.line = lines.lineAt(child.offset_debug());
        for (pugi::xml_attribute a : child.attributes()) e.fields[a.name()] = a.value();
        out.push_back(std::move(e));
        collectXml(child, lines, out);
    }
}

Result<std::vector<Entry>> xmlEntries(std::string_view text) {
    using R = Result<std::vector<Entry>>;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        return R::failure("line " + std::to_string(LineCounter(text).lineAt(parsed.offset)) + ": broken XML (" +
                          parsed.description() + ")");
    }
    // Has to run before collectXml(), which calls itself once per level of nesting.
    if (Status nesting = checkXmlNesting(doc, text); !nesting.ok()) return R::failure(nesting.error());
    if (std::string_view(doc.document_element().name()) != "font") return R::failure("the root element is not <font>");
    std::vector<Entry> entries;
    LineCounter lines(text);
    // Starts at the children of <font>, so the root itself does not become an entry.
    collectXml(doc.document_element(), lines, entries);
    return entries;
}

// Reads the entries into a font; the counts it announces are kept for the end check.
class Builder {
public:
    Builder(BMFontConfiguration& font, bool xml, const FileUtils& files) : _font(font), _xml(xml), _files(files) {}

    Status add(const Entry& e) {
        if (e.tag == "info") return info(e);
        if (e.tag == "common") return common(e);
        if (e.tag == "page") return page(e);
        if (e.tag == "chars" || e.tag == "kernings") return count(e);
        if (e.tag == "char") return glyph(e);
        if (e.tag == "kerning") return kerning(e);
        // The XML form wraps pages and glyphs in elements of their own; a text line
        // of any other kind is a damaged (often cut) line.
        if (_xml) return success();
        return Status::failure("line " + std::to_string(e.line) + ": unknown line \"" + e.tag + "\"");
    }

    // Runs after the last entry, for what no single entry can show: a missing "common", pages
    // without a name, and counts that do not match.
    Status finish() const {
        if (!_sawCommon) return Status::failure("no \"common\" line");
        for (size_t i = 0; i < _font.pages.size(); ++i) {
            if (_font.pages[i].empty()) return Status::failure("page " + std::to_string(i) + " is not named");
        }
        // A count below 0 was not announced and is not compared. The map size serves as the number
        // of characters because glyph() refuses duplicates.
        if (_charCount >= 0 && static_cast<size_t>(_charCount) != _font.glyphs.size()) {
            return Status::failure("announces " + std::to_string(_charCount) + " characters but holds " +
                                   std::to_string(_font.glyphs.size()));
        }
        // Pairs are counted as they are read, not by map size: two entries for the same pair leave
        // one map element but still match an announced count of 2.
        if (_kerningCount >= 0 && static_cast<size_t>(_kerningCount) != _kerningsSeen) {
            return Status::failure("announces " + std::to_string(_kerningCount) + " kerning pairs but holds " +
                                   std::to_string(_kerningsSeen));
        }
        if (_font.glyphs.empty()) return Status::failure("holds no characters");
        return success();
    }

private:
    Status info(const Entry& e) {
        Reader r(e);
        _font.face = r.text("face");
        auto size = r.integer("size", -10000, 10000, 0);
        if (!size.ok()) return Status::failure(size.error());
        // BMFont writes a negative size when it was matched to the character height; only the
        // magnitude is kept, so -32 becomes 32.
        _font.fontSize = static_cast<int>(std::abs(size.value()));
        return success();
    }

    Status common(const Entry& e) {
        Reader r(e);
        auto lh = r.integer("lineHeight", 1, 8192);
        auto base = r.integer("base", 0, 8192, 0);
        auto w = r.integer("scaleW", 1, 16384);
        auto h = r.integer("scaleH", 1, 16384);
        auto pages = r.integer("pages", 1, 256);
        // All fields are read first, and the first failure in this order is the one reported.
        // Nothing is stored in the font until each of them is valid.
        for (const auto* v : {&lh, &base, &w, &h, &pages}) {
            if (!v->ok()) return Status::failure(v->error());
        }
        _font.lineHeight = static_cast<int>(lh.value());
        _font.base = static_cast<int>(base.value());
        _font.pageWidth = static_cast<int>(w.value());
        _font.pageHeight = static_cast<int>(h.value());
        // Makes one empty name per page; an empty name means "not named yet" to page() and
        // finish().
        _font.pages.assign(static_cast<size_t>(pages.value()), std::string());
        _sawCommon = true;
        return success();
    }

    Status page(const Entry& e) {
        Reader r(e);
        if (!_sawCommon) return Status::failure(r.where() + "comes before \"common\"");
        // "common" demands at least one page, so the upper bound is never below 0. With 2 pages
        // the ids are 0 and 1.
        auto id = r.integer("id", 0, static_cast<long long>(_font.pages.size()) - 1);
        if (!id.ok()) return Status::failure(id.error());
        const std::string file = r.text("file");
        // An empty name must be refused here, since an empty slot stands for a page that has not
        // been named.
        if (file.empty()) return Status::failure(r.where() + "file is missing");
        std::string& slot = _font.pages[static_cast<size_t>(id.value())];
        if (!slot.empty()) return Status::failure(r.where() + "page " + std::to_string(id.value()) + " is named twice");
        auto named = _files.referencedName(_font.filename, file);
        if (!named.ok()) return Status::failure(r.where() + "file " + named.error());
        // The slot holds what referencedName() made of the font's filename and the field, not the
        // raw field.
        slot = std::move(named.value());
        return success();
    }

    // The XML form may leave the count out; the fallback of -1 then equals the initial value, and
    // finish() skips the comparison.
    Status count(const Entry& e) {
        // The text form always states its counts; they are how a cut file shows.
        auto n = _xml ? Reader(e).integer("count", 0, 1 << 22, -1) : Reader(e).integer("count", 0, 1 << 22);
        if (!n.ok()) return Status::failure(n.error());
        (e.tag == "chars" ? _charCount : _kerningCount) = n.value();
        return success();
    }

    // Checks each field against the page size from "common", then the rectangle as a whole, and
    // stores the glyph only if its id is new.
    Status glyph(const Entry& e) {
        Reader r(e);
        if (!_sawCommon) return Status::failure(r.where() + "comes before \"common\"");
        auto id = r.integer("id", 0, 0x10FFFF);
        // x may equal the page width, and y the page height, which the rectangle check below
        // allows only for a glyph of no width or height there.
        auto x = r.integer("x", 0, _font.pageWidth);
        auto y = r.integer("y", 0, _font.pageHeight);
        auto w = r.integer("width", 0, _font.pageWidth);
        auto h = r.integer("height", 0, _font.pageHeight);
        auto xo = r.integer("xoffset", -8192, 8192);
        auto yo = r.integer("yoffset", -8192, 8192);
        auto adv = r.integer("xadvance", -8192, 8192);
        // Generators write every field of the text form, so a missing one means a cut line.
        const std::optional<long long> optional = _xml ? std::optional<long long>(0) : std::nullopt;
        auto page = r.integer("page", 0, static_cast<long long>(_font.pages.size()) - 1, optional);
        // The channel is checked for range but not kept in the glyph.
        auto channel = r.integer("chnl", 0, 15, _xml ? std::optional<long long>(15) : std::nullopt);
        for (const auto* v : {&id, &x, &y, &w, &h, &xo, &yo, &adv, &page, &channel}) {
            if (!v->ok()) return Status::failure(v->error());
        }
        // Each field can be in range while the rectangle is not: on a page 256 wide, x = 250 and
        // width = 10 both pass, but 260 lies outside.
        if (x.value() + w.value() > _font.pageWidth || y.value() + h.value() > _font.pageHeight) {
            return Status::failure(r.where() + "character " + std::to_string(id.value()) + " lies outside its page");
        }
        BMFontGlyph g;
        g.id = static_cast<uint32_t>(id.value());
        g.rect = Rect(static_cast<float>(x.value()), static_cast<float>(y.value()), static_cast<float>(w.value()),
                      static_cast<float>(h.value()));
        g.xOffset = static_cast<int>(xo.value());
        g.yOffset = static_cast<int>(yo.value());
        g.xAdvance = static_cast<int>(adv.value());
        g.page = static_cast<int>(page.value());
        // emplace() leaves an existing glyph alone and reports false, which is how a second
        // definition is noticed.
        if (!_font.glyphs.emplace(g.id, g).second) {
            return Status::failure(r.where() + "character " + std::to_string(g.id) + " is defined twice");
        }
        return success();
    }

    // Needs nothing from "common", so its place in the file is free. The ids are not looked up
    // among the glyphs, and a later entry for the same pair replaces the earlier amount.
    Status kerning(const Entry& e) {
        Reader r(e);
        auto first = r.integer("first", 0, 0x10FFFF);
        auto second = r.integer("second", 0, 0x10FFFF);
        auto amount = r.integer("amount", -8192, 8192);
        for (const auto* v : {&first, &second, &amount}) {
            if (!v->ok()) return Status::failure(v->error());
        }
        _font.kernings[{static_cast<uint32_t>(first.value()), static_cast<uint32_t>(second.value())}] =
            static_cast<int>(amount.value());
        ++_kerningsSeen;
        return success();
    }

    BMFontConfiguration& _font;
    bool _xml = false;
    const FileUtils& _files;
    bool _sawCommon = false;
    // -1 means that no count was announced; 0 is a real count that must match.
    long long _charCount = -1;
    long long _kerningCount = -1;
    size_t _kerningsSeen = 0;
};

// A static inside a function is built on first use, so the cache is ready even for a call made
// during static initialisation.
std::map<std::string, std::shared_ptr<const BMFontConfiguration>>& cache() {
    static std::map<std::string, std::shared_ptr<const BMFontConfiguration>> fonts;
    return fonts;
}

}  // namespace

// Chooses the form by content, not by file extension, and puts the filename before each error. A
// font is returned only if every entry and the final check pass.
Result<BMFontConfiguration> BMFontConfiguration::parse(std::string_view text, std::string_view filename,
                                                      const FileUtils& files) {
    using R = Result<BMFontConfiguration>;
    const std::string prefix = std::string(filename) + ": ";
    // Looked for first, because a binary file would otherwise go to the text parser and fail with
    // a misleading message.
    if (text.substr(0, 3) == "BMF") return R::failure(prefix + "binary BMFont files are not supported (save as text or XML)");
    // The set includes the three bytes of a UTF-8 byte order mark, so a mark ahead of '<' does not
    // hide an XML file.
    const size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first == std::string_view::npos) return R::failure(prefix + "the file is empty");
    const bool xml = text[first] == '<';
    auto entries = xml ? xmlEntries(text) : textEntries(text);
    if (!entries.ok()) return R::failure(prefix + entries.error());
    BMFontConfiguration font;
    // Set before any entry is added, as page() needs it to resolve the names of the page files.
    font.filename = std::string(filename);
    Builder builder(font, xml, files);
    for (const Entry& e : entries.value()) {
        if (Status s = builder.add(e); !s.ok()) return R::failure(prefix + s.error());
    }
    if (Status s = builder.finish(); !s.ok()) return R::failure(prefix + s.error());
    return font;
}

Result<BMFontConfiguration> BMFontConfiguration::loadFile(std::string_view filename, const FileUtils& files) {
    auto bytes = files.readFile(filename);
    if (!bytes.ok()) return Result<BMFontConfiguration>::failure(bytes.error());
    return parse(bytes.value(), filename, files);
}

// Keyed by the normalised full path, so different spellings of one file, such as a/../a/f.fnt and
// a/f.fnt, share one font. Failures are not stored, and the next call tries the file again.
Result<std::shared_ptr<const BMFontConfiguration>> BMFontConfiguration::cached(std::string_view filename) {
    using R = Result<std::shared_ptr<const BMFontConfiguration>>;
    const std::string key = FileUtils::shared().fullPathForFilename(filename).lexically_normal().string();
    if (auto found = cache().find(key); found != cache().end()) return found->second;
    auto loaded = loadFile(filename);
    if (!loaded.ok()) return R::failure(loaded.error());
    auto font = std::make_shared<const BMFontConfiguration>(std::move(loaded.value()));
    cache()[key] = font;
    return font;
}

// Fonts already handed out stay alive through their shared pointers; the next cached() call loads
// a new copy.
void BMFontConfiguration::purgeCache() { cache().clear(); }

// Null when the font lacks the character. The pointer leads into glyphs, so it must not outlive
// this configuration.
const BMFontGlyph* BMFontConfiguration::glyph(uint32_t id) const {
    auto found = glyphs.find(id);
    return found == glyphs.end() ? nullptr : &found->second;
}

// The order of the pair matters: first and second swapped is another key. A pair without an entry
// needs no adjustment and gives 0.
int BMFontConfiguration::kerning(uint32_t first, uint32_t second) const {
    if (kernings.empty()) return 0;
    auto found = kernings.find({first, second});
    return found == kernings.end() ? 0 : found->second;
}

}  // namespace engine
