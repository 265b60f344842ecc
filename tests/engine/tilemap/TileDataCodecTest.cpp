// Layer data decoding on its own: what each encoding accepts and what it refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/zlib/ZlibInflate.h"
#include "engine/tilemap/TileDataCodec.h"

using engine::Compression;

namespace {

// Expected bytes are C strings, so a result containing a zero byte cannot be listed here; the gid
// tests below cover binary data.
struct Base64Case {
    const char* text;
    const char* decoded;  // null: must fail
};

// Whitespace is skipped and padding may be left out, but a lone last character is refused: it
// carries 6 bits, less than one byte. Padding must end the text and may not exceed what the last
// group needs.
TEST(Base64, DecodesPaddedUnpaddedAndSpacedTextAndRefusesBrokenText) {
    const Base64Case cases[] = {
        {"TWFu", "Man"},     {"TWE=", "Ma"},         {"TWE", "Ma"},        {"TQ==", "M"},
        {" T W\nFu\t", "Man"}, {"", ""},             {"TWFu!", nullptr},   {"TW=Fu", nullptr},
        {"T", nullptr},      {"TWFuT", nullptr},     {"TQ===", nullptr},
    };
    for (const Base64Case& c : cases) {
        auto r = engine::decodeBase64(c.text);
        // Null and "" differ: the empty text must succeed with an empty result.
        if (c.decoded) {
            ASSERT_TRUE(r.ok()) << c.text << ": " << r.error();
            EXPECT_EQ(r.value(), c.decoded) << c.text;
        } else {
            EXPECT_FALSE(r.ok()) << c.text;
        }
    }
}

struct CsvCase {
    const char* text;
    size_t count;
    std::vector<uint32_t> gids;  // empty with count > 0: must fail
};

// 4294967295 is the largest 32-bit value and must pass, since flip bits sit at the top of a gid;
// one more overflows and is refused. Spaces may surround a number but do not separate two, so "1
// 2,3,4" fails.
TEST(CsvGids, ReadsTiledCsvAndRefusesWrongCountsAndJunk) {
    const CsvCase cases[] = {
        {"1,2,\n3,4", 4, {1, 2, 3, 4}},
        {"\n 0 , 7 ,\n 4294967295\n", 3, {0, 7, 4294967295u}},
        {"1,2,3,4,", 4, {1, 2, 3, 4}},  // the trailing comma Tiled writes in some versions
        {"1,2,3", 4, {}},
        {"1,2,3,4,5", 4, {}},
        {"1,,2,3", 4, {}},
        {"1,2,x,4", 4, {}},
        {"1,-2,3,4", 4, {}},
        {"1,2,3,4294967296", 4, {}},
        {"1 2,3,4", 4, {}},
        {"", 4, {}},
    };
    for (const CsvCase& c : cases) {
        auto r = engine::decodeCsvGids(c.text, c.count);
        if (!c.gids.empty()) {
            ASSERT_TRUE(r.ok()) << c.text << ": " << r.error();
            EXPECT_EQ(r.value(), c.gids) << c.text;
        } else {
            EXPECT_FALSE(r.ok()) << c.text;
        }
    }
}

TEST(Base64Gids, ReadsLittleEndianWordsAndNeedsExactlyTheLayerSize) {
    // 1, 0x80000002 as little-endian words
    const std::string words("\x01\0\0\0\x02\0\0\x80", 8);
    auto text = std::string("AQAAAAIAAIA=");
    auto r = engine::decodeBase64Gids(text, Compression::None, 2);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value(), (std::vector<uint32_t>{1u, 0x80000002u}));
    // The text holds 8 bytes, two words. Three cells would need 12 bytes and one cell 4, so data
    // that is too short and data that is too long both fail.
    EXPECT_FALSE(engine::decodeBase64Gids(text, Compression::None, 3).ok());
    EXPECT_FALSE(engine::decodeBase64Gids(text, Compression::None, 1).ok());
}

TEST(Base64Gids, CompressedDataWithoutAnInflaterIsAnErrorNotACrash) {
    // The inflater is shared by the whole process, so the last line of this test installs one
    // again for whatever runs later.
    engine::setInflater(nullptr);
    auto r = engine::decodeBase64Gids("eJxjZGBgAAAACAAC", Compression::Zlib, 1);
    ASSERT_FALSE(r.ok());
    // Damaged data would be an error too; the message shows that the absent inflater was the
    // cause.
    EXPECT_NE(r.error().find("decompressor"), std::string::npos) << r.error();
    engine::installZlibInflater();
}

TEST(Inflate, RefusesCorruptTruncatedOverlongAndTrailingData) {
    // zlib stream of the four bytes 01 00 00 00
    auto good = engine::decodeBase64("eJxjZGBgAAAACAAC");
    ASSERT_TRUE(good.ok());
    // 16 is the most output allowed, not the expected size; four bytes fit under it, while the
    // limit of 3 below is refused.
    auto whole = engine::inflateBytes(good.value(), Compression::Zlib, 16);
    ASSERT_TRUE(whole.ok()) << whole.error();
    EXPECT_EQ(whole.value(), std::string("\x01\0\0\0", 4));

    const std::string stream = good.value();
    // A zlib stream ends with a four-byte checksum, so this cut leaves the packed data whole and
    // damages only the check.
    EXPECT_FALSE(engine::inflateBytes(stream.substr(0, stream.size() - 3), Compression::Zlib, 16).ok());
    EXPECT_FALSE(engine::inflateBytes(stream.substr(0, 2), Compression::Zlib, 16).ok());
    EXPECT_FALSE(engine::inflateBytes(stream, Compression::Zlib, 3).ok());
    EXPECT_FALSE(engine::inflateBytes(stream + "xx", Compression::Zlib, 16).ok());
    EXPECT_FALSE(engine::inflateBytes(stream, Compression::Gzip, 16).ok());  // a zlib header is no gzip header
    std::string flipped = stream;
    // Byte 4 lies past the two-byte header, inside the packed data, and XOR with a non-zero value
    // is sure to change it.
    flipped[4] = static_cast<char>(flipped[4] ^ 0x55);
    EXPECT_FALSE(engine::inflateBytes(flipped, Compression::Zlib, 16).ok());
}

}  // namespace
