// Broken maps: every corruption gives one clear line naming the file, never a crash
// and never a half-loaded map.

#include <gtest/gtest.h>

#include <string>

#include "TileMapFixture.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "support/TempDir.h"

using engine::TMXMapInfo;

namespace {

// Damages well-formed TMX maps in several ways and expects the loader to refuse each with an error
// that names the file. Most tests edit a fixture's text in memory and hand it to TMXMapInfo::parse
// with a name, which prefixes the error and is the base for relative paths; this name needs no
// file behind it. The external tileset test works on real files in a temporary directory, and the
// last one goes on to build the map, where pictures are loaded.
const char* kName = "tmx/broken.tmx";

// The loader on its own: documents in memory, compressed layers through the inflater.
class TmxCorruption : public ::testing::Test {
protected:
    // This fixture starts no engine, so the inflater for zlib and gzip layers has to be installed
    // here.
    void SetUp() override { engine::installZlibInflater(); }
};

// One textual edit of the good map and the words its error must contain.
struct Corruption {
    const char* what;
    const char* from;
    const char* to;        // replaces the first occurrence of `from`
    const char* message;   // part of the expected error
};

// The map has 4 × 3 = 12 cells, so dropping one leaves 11. The flipped gid 2684354564 is
// 0xA0000004, tile 4 under two flip bits; ending it in 9 must fail like a plain 9, so the bits are
// masked off before the range check. The huge map has 65536 × 65536 = 2^32 cells, which would wrap
// to 0 in 32 bits. "layer without data" closes one layer and opens another, so the XML stays well
// formed and the layer check is what fails.
const Corruption kCorruptions[] = {
    {"zero width", "width=\"4\"", "width=\"0\"", "width"},
    {"width in words", "width=\"4\"", "width=\"four\"", "not a whole number"},
    {"no tile width", " tilewidth=\"8\"", "", "tilewidth"},
    {"isometric", "orientation=\"orthogonal\"", "orientation=\"isometric\"", "orientation"},
    {"infinite", "infinite=\"0\"", "infinite=\"1\"", "infinite"},
    {"missing cell", "0,3,4,0,", "0,3,4,", "holds 11 tiles"},
    {"extra cell", "0,3,4,0,", "0,3,4,0,0,", "or more"},
    {"gid past the tileset", "0,3,4,0,", "0,3,9,0,", "beyond the tiles"},
    {"flipped gid past the tileset", "2684354564", "2684354569", "beyond the tiles"},
    {"gid before every tileset", "firstgid=\"1\"", "firstgid=\"3\"", "belongs to no tileset"},
    {"gid zero tileset", "firstgid=\"1\"", "firstgid=\"0\"", "firstgid"},
    {"letters in CSV", "0,3,4,0,", "0,3,x,0,", "CSV"},
    {"not a map", "<map ", "<world ", "broken XML"},
    {"unclosed layer", " </layer>", "", "broken XML"},
    {"unknown encoding", "encoding=\"csv\"", "encoding=\"hex\"", "encoding"},
    {"compressed CSV", "encoding=\"csv\"", "encoding=\"csv\" compression=\"zlib\"", "cannot be compressed"},
    {"zstd", "encoding=\"csv\"", "encoding=\"base64\" compression=\"zstd\"", "zstd"},
    {"layer without data", "name=\"ground\" width=\"4\" height=\"3\">",
     "name=\"ground\" width=\"4\" height=\"3\"></layer><layer name=\"x\">", "has no <data>"},
    {"layer of another size", "name=\"ground\" width=\"4\"", "name=\"ground\" width=\"5\"", "the map 4 x 3"},
    {"picture without source", "source=\"tiles.png\"", "src=\"tiles.png\"", "no source"},
    {"tile width zero", "name=\"tiles\" tilewidth=\"8\"", "name=\"tiles\" tilewidth=\"0\"", "tilewidth"},
    {"opacity in words", "height=\"3\">\n  <data", "height=\"3\" opacity=\"half\">\n  <data", "opacity"},
    {"visible two", "height=\"3\">\n  <data", "height=\"3\" visible=\"2\">\n  <data", "visible"},
    {"endless chunks", "<data encoding=\"csv\">", "<data encoding=\"csv\"><chunk x=\"0\" y=\"0\"/>", "infinite"},
    {"huge map", "width=\"4\" height=\"3\" tilewidth", "width=\"65536\" height=\"65536\" tilewidth", "more cells"},
    {"picture above the asset root", "source=\"tiles.png\"", "source=\"../../tiles.png\"", "outside the asset root"},
    {"picture by an absolute name", "source=\"tiles.png\"", "source=\"/etc/hostname\"", "outside the asset root"},
    {"tileset file above the asset root", "<tileset firstgid=\"1\"", "<tileset firstgid=\"1\" source=\"../../../etc/x.tsx\"",
     "outside the asset root"},
};

TEST_F(TmxCorruption, EachCorruptionIsAClearErrorNamingTheFile) {
    const std::string good = readFixture("tmx/csv.tmx");
    const engine::FileUtils files(KAELUN_FIXTURES_DIR, {});
    // The untouched map has to parse, or the failures below would prove nothing about the edits.
    ASSERT_TRUE(TMXMapInfo::parse(good, kName, files).ok());
    for (const Corruption& c : kCorruptions) {
        std::string text = good;
        const size_t at = text.find(c.from);
        // If the fixture changes and the pattern is gone, the test stops here instead of parsing
        // an undamaged map.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, std::string(c.from).size(), c.to);
        auto r = TMXMapInfo::parse(text, kName, files);
        ASSERT_FALSE(r.ok()) << c.what;
        // rfind with position 0 can only match at the start, so this checks that the error begins
        // with the file name.
        EXPECT_EQ(r.error().rfind(std::string(kName) + ": ", 0), 0u) << c.what << ": " << r.error();
        EXPECT_NE(r.error().find(c.message), std::string::npos) << c.what << ": " << r.error();
    }
}

// Runs once per listed map, with the fixture's path as the parameter.
class EveryPrefix : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { engine::installZlibInflater(); }
};

TEST_P(EveryPrefix, ATruncatedFileIsAnError) {
    const std::string whole = readFixture(GetParam());
    const engine::FileUtils files(KAELUN_FIXTURES_DIR, {});
    ASSERT_TRUE(TMXMapInfo::parse(whole, GetParam(), files).ok());
    // Ends just past the last '>', because a cut that loses only trailing whitespace still leaves
    // a complete document.
    const size_t complete = whole.rfind('>') + 1;
    // Tries each length from the empty text up to one byte short of complete, so cuts inside tags,
    // attributes and layer data are all covered.
    for (size_t n = 0; n < complete; ++n) {
        auto r = TMXMapInfo::parse(whole.substr(0, n), GetParam(), files);
        ASSERT_FALSE(r.ok()) << GetParam() << " cut at " << n;
        ASSERT_EQ(r.error().rfind(std::string(GetParam()) + ": ", 0), 0u) << r.error();
    }
}

// Each path serves both to read the fixture and as the name given to parse, so a relative tileset
// reference resolves from the map's own directory.
INSTANTIATE_TEST_SUITE_P(Tmx, EveryPrefix,
                         ::testing::Values("tmx/xml.tmx", "tmx/csv.tmx", "tmx/base64.tmx", "tmx/zlib.tmx",
                                           "tmx/gzip.tmx", "tmx/external.tmx", "tmx/layers.tmx",
                                           "real/tiled/mapobject.tmx", "real/tiled/forest/forest.tmx"));

// Describes damage to the text inside the first data element; the XML around it stays intact.
struct DataDamage {
    const char* file;
    const char* what;
    size_t cut;           // characters taken off the end of the base64 text
    const char* insert;   // inserted in the middle of the base64 text
};

TEST_F(TmxCorruption, DamagedBase64AndCompressedDataIsAnError) {
    // Cuts and "AAAA" are multiples of four characters, so the base64 length stays plausible and
    // the alphabet legal. The fault then has to be noticed by the size check or the decompressor.
    // The "*" lies outside the alphabet and tests the decoder itself.
    const DataDamage cases[] = {
        {"tmx/base64.tmx", "shorter", 4, ""},   {"tmx/base64.tmx", "junk", 0, "*"},
        {"tmx/zlib.tmx", "shorter", 4, ""},     {"tmx/zlib.tmx", "bit rot", 0, "AAAA"},
        {"tmx/gzip.tmx", "shorter", 8, ""},     {"tmx/gzip.tmx", "bit rot", 0, "AAAA"},
        {"real/tiled/mapobject.tmx", "shorter", 12, ""},
    };
    const engine::FileUtils files(KAELUN_FIXTURES_DIR, {});
    for (const DataDamage& c : cases) {
        std::string text = readFixture(c.file);
        // The first character after the opening data tag, found by way of that tag's own '>'.
        const size_t open = text.find('>', text.find("<data")) + 1;
        // Moved back over whitespace by the loop below, so that the cut removes base64 characters
        // and not just indentation.
        size_t close = text.find("</data>");
        while (close > open && std::isspace(static_cast<unsigned char>(text[close - 1]))) --close;
        text.erase(close - c.cut, c.cut);
        // Inserts halfway into what is left after the cut. With open at 100, close at 140 and a
        // cut of 4, 36 characters remain and the insertion goes to 118. An empty insert changes
        // nothing.
        text.insert(open + (close - c.cut - open) / 2, c.insert);
        auto r = TMXMapInfo::parse(text, c.file, files);
        EXPECT_FALSE(r.ok()) << c.file << " " << c.what;
        // The check above does not stop the test, so the error is read only when there is one.
        if (!r.ok()) {
            EXPECT_NE(r.error().find("layer"), std::string::npos) << r.error();
        }
    }
}

TEST_F(TmxCorruption, AMissingOrBrokenExternalTilesetNamesBothFiles) {
    testing_support::TempDir dir;
    const engine::FileUtils files(dir.path(), {});
    const std::string map = readFixture("tmx/external.tmx");
    const std::string tsx = readFixture("tmx/sub/tiles.tsx");
    // The map is written without its tileset, so the first load meets a missing file.
    testing_support::writeFile(dir / "m.tmx", map);

    auto missing = TMXMapInfo::load("m.tmx", files);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("m.tmx: "), std::string::npos) << missing.error();
    EXPECT_NE(missing.error().find("sub/tiles.tsx"), std::string::npos) << missing.error();

    const size_t complete = tsx.rfind('>') + 1;
    // Samples every seventh length, starting with an empty file. Each pass overwrites the tileset
    // on disk, so load has to read it afresh.
    for (size_t n = 0; n < complete; n += 7) {
        testing_support::writeFile(dir / "sub/tiles.tsx", tsx.substr(0, n));
        auto r = TMXMapInfo::load("m.tmx", files);
        ASSERT_FALSE(r.ok()) << "tsx cut at " << n;
        EXPECT_NE(r.error().find("sub/tiles.tsx"), std::string::npos) << r.error();
    }
    testing_support::writeFile(dir / "sub/tiles.tsx", tsx);
    // Loading the whole tileset under the same paths shows that the cuts caused the failures.
    EXPECT_TRUE(TMXMapInfo::load("m.tmx", files).ok());
}

TEST_F(TileMapTest, AMissingTilesetPictureFailsTheMapAndSaysWhichPicture) {
    std::string text = readFixture("tmx/csv.tmx");
    // The 9 is the length of "tiles.png". Were the name not in the fixture, find would return npos
    // and replace would throw.
    text.replace(text.find("tiles.png"), 9, "lost.png");
    auto info = TMXMapInfo::parse(text, "tmx/lost.tmx");
    // Parsing records the picture's name without opening it, so the missing file shows only when
    // the map is built.
    ASSERT_TRUE(info.ok()) << info.error();
    auto map = engine::TMXTiledMap::createWithInfo(info.value());
    ASSERT_FALSE(map.ok());
    EXPECT_NE(map.error().find("tmx/lost.tmx"), std::string::npos) << map.error();
    EXPECT_NE(map.error().find("lost.png"), std::string::npos) << map.error();
    // create reports failure as a null pointer, where createWithInfo returns the error text.
    EXPECT_EQ(engine::TMXTiledMap::create("tmx/none-such.tmx"), nullptr);
}

}  // namespace
