/*
 * Checks that property-list XML turns into Value trees and back without losing key order, kind or
 * content, and that bad input comes back as an error result. Small document bodies are wrapped by
 * plist() into a whole file and handed to Plist::parse, and ok() is asserted before value() or
 * error() is read. Two parameterised suites hold the tables of accepted scalars and malformed
 * documents, so a new case there is one more row. The last test goes through Plist::loadFile with
 * real files in a temporary directory.
 */
#include "engine/storage/Plist.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

using engine::Plist;
using engine::Value;
using engine::ValueArray;
using engine::ValueDict;

namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body +
           "\n</plist>\n";
}

// Opens all the arrays before closing them, so depth 2 gives <array><array></array></array>. The
// tags balance, which leaves the depth itself as the only thing to reject.
std::string nestedArrays(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<array>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    return s;
}

// Collects the keys in the order the dictionary iterates them, without sorting, so that a
// comparison with a list also checks order. The value passed in has to be a dictionary.
std::vector<std::string> keysOf(const Value& v) {
    std::vector<std::string> keys;
    for (const auto& entry : v.dict()) keys.push_back(entry.first);
    return keys;
}

TEST(PlistOrder, DictionaryEntriesKeepFileOrder) {
    auto parsed = Plist::parse(plist("<dict><key>zeta</key><string>1</string>"
                                     "<key>alpha</key><string>2</string>"
                                     "<key>mid</key><integer>3</integer>"
                                     "<key>beta</key><dict/></dict>"));
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(keysOf(parsed.value()), (std::vector<std::string>{"zeta", "alpha", "mid", "beta"}));
    EXPECT_EQ(parsed.value()["alpha"].asString(), "2");
    EXPECT_EQ(parsed.value()["mid"].asInt(), 3);
}

TEST(PlistOrder, SerializeThenParseGivesTheSameValueInTheSameOrder) {
    ValueDict inner;
    inner.set("z", Value(true));
    // "z" goes in before "a" so that a container sorting its keys would be caught by the order
    // check at the end.
    inner.set("a", Value(-7));
    ValueDict root;
    // Covers leading and trailing spaces, the characters XML must escape, quotes and a two-byte
    // UTF-8 character in one string.
    root.set("text", Value(std::string(" spaced <&> \"quoted\" \xc3\xa9 ")));
    root.set("empty", Value(std::string()));
    root.set("real", Value(0.1));
    // This is 2^53 + 1, which a double cannot hold; passing through one would turn it into
    // 9007199254740992.
    root.set("big", Value(int64_t{9007199254740993}));
    root.set("list", Value(ValueArray{Value(1), Value("two"), Value(false)}));
    root.set("inner", Value(inner));
    auto back = Plist::parse(Plist::serialize(Value(root)));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(back.value() == Value(root));
    // Key order is checked on its own, at both levels, so the test does not depend on whether ==
    // takes order into account.
    EXPECT_EQ(keysOf(back.value()), (std::vector<std::string>{"text", "empty", "real", "big", "list", "inner"}));
    EXPECT_EQ(keysOf(back.value()["inner"]), (std::vector<std::string>{"z", "a"}));
}

struct ScalarCase {
    const char* xml;
    Value expected;
};

class PlistScalars : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(PlistScalars, ReadAsTheirKind) {
    auto parsed = Plist::parse(plist(GetParam().xml));
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_TRUE(parsed.value() == GetParam().expected) << GetParam().xml;
}

// The pairs mark where kinds differ: spaces around an integer are dropped while a string of one
// space keeps it, and 7 inside <real> becomes 7.0 rather than an integer. -2147483649 is one below
// the smallest 32-bit integer, so it only passes if 64 bits are kept.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PlistScalars,
    ::testing::Values(ScalarCase{"<integer> 42 </integer>", Value(42)},
                      ScalarCase{"<integer>-2147483649</integer>", Value(int64_t{-2147483649})},
                      ScalarCase{"<integer>+5</integer>", Value(5)},
                      ScalarCase{"<real>2.5</real>", Value(2.5)},
                      ScalarCase{"<real>1e3</real>", Value(1000.0)},
                      ScalarCase{"<real>7</real>", Value(7.0)},
                      ScalarCase{"<true/>", Value(true)},
                      ScalarCase{"<false/>", Value(false)},
                      ScalarCase{"<string>a &amp; b</string>", Value("a & b")},
                      ScalarCase{"<string> </string>", Value(" ")},
                      ScalarCase{"<string/>", Value("")},
                      ScalarCase{"<string><![CDATA[<raw>]]></string>", Value("<raw>")},
                      ScalarCase{"<array><integer>1</integer><string>x</string></array>",
                                 Value(ValueArray{Value(1), Value("x")})}));

TEST(PlistAccess, MissingEntriesAndWrongKindsReadAsFallbacks) {
    auto parsed = Plist::parse(plist("<dict><key>n</key><integer>3</integer>"
                                     "<key>list</key><array><real>1.5</real></array></dict>"));
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const Value& root = parsed.value();
    EXPECT_TRUE(root["absent"].isNull());
    // Indexing a missing entry gives a null value that can be indexed again, so a whole chain of
    // lookups needs just one fallback at its end.
    EXPECT_EQ(root["absent"]["deeper"].asInt(-1), -1);
    EXPECT_EQ(root["n"].asString("none"), "none");
    EXPECT_FLOAT_EQ(root["n"].asFloat(), 3.0f);
    // The real 1.5 reads as 1 because the fraction is dropped. The index is written as size_t{0}
    // since a bare 0 can also convert to a null pointer.
    EXPECT_EQ(root["list"][size_t{0}].asInt(), 1);
    EXPECT_TRUE(root["list"][size_t{5}].isNull());
    EXPECT_EQ(root["list"].size(), 1u);
}

struct BadCase {
    const char* what;
    std::string xml;
    const char* mentions;  // part of the message that says what is wrong
};

class PlistMalformed : public ::testing::TestWithParam<BadCase> {};

TEST_P(PlistMalformed, GivesAnErrorNamingTheDocumentAndTheProblem) {
    auto parsed = Plist::parse(GetParam().xml, "fonts/strings.xml");
    ASSERT_FALSE(parsed.ok()) << GetParam().what;
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // test for the document name.
    EXPECT_EQ(parsed.error().rfind("fonts/strings.xml: ", 0), 0u) << parsed.error();
    EXPECT_NE(parsed.error().find(GetParam().mentions), std::string::npos) << parsed.error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlistMalformed,
    ::testing::Values(
        BadCase{"truncated", "<plist><dict><key>a</key><string>b</str", "well-formed"},
        BadCase{"empty", "", "well-formed"},
        BadCase{"not xml", "hello", "well-formed"},
        BadCase{"integer text", plist("<dict><key>n</key><integer>ten</integer></dict>"), "'ten'"},
        BadCase{"integer too big", plist("<integer>99999999999999999999</integer>"), "integer"},
        BadCase{"integer fraction", plist("<integer>1.5</integer>"), "'1.5'"},
        BadCase{"real text", plist("<real>1.5x</real>"), "'1.5x'"},
        BadCase{"real infinite", plist("<real>inf</real>"), "real"},
        BadCase{"key without value", plist("<dict><key>a</key></dict>"), "'a' has no value"},
        BadCase{"two keys", plist("<dict><key>a</key><key>b</key><true/></dict>"), "'a' has no value"},
        BadCase{"value without key", plist("<dict><string>x</string></dict>"), "expects <key>"},
        BadCase{"repeated key", plist("<dict><key>a</key><true/><key>a</key><false/></dict>"), "twice"},
        BadCase{"unknown element", plist("<date>2020</date>"), "<date>"},
        BadCase{"two roots", plist("<true/><false/>"), "exactly one"},
        BadCase{"nothing inside", plist(""), "no value"},
        BadCase{"element in string", plist("<string>a<b/></string>"), "<b>"},
        BadCase{"text in dict", plist("<dict>loose</dict>"), "text inside"},
        BadCase{"line number", plist("<dict>\n<key>a</key>\n<integer>x</integer></dict>"), "line 5"},
        BadCase{"deep nesting", plist(nestedArrays(500)), "nested too deeply"}));

// A file cut short anywhere - a crashed copy, a partial download - is an error, never
// a crash and never a quietly shorter table.
TEST(PlistTruncation, EveryPrefixOfADocumentIsRejected) {
    const std::string full = plist(
        "<dict><key>talk-1</key><string>Hello\\nthere</string>"
        "<key>n</key><integer>12</integer><key>list</key><array><real>0.5</real><true/></array></dict>");
    // The uncut document has to parse first, otherwise the rejections below would prove nothing
    // about the cuts.
    ASSERT_TRUE(Plist::parse(full).ok());
    // Stops at the end of the closing tag, because a cut after it loses only the final newline and
    // leaves a complete document. The longest prefix tried lacks just the last '>'.
    const size_t end = full.find("</plist>") + std::string("</plist>").size();
    for (size_t cut = 0; cut < end; ++cut) {
        EXPECT_FALSE(Plist::parse(full.substr(0, cut)).ok()) << "accepted a cut at " << cut;
    }
}

TEST(PlistFiles, LoadsThroughThePathResolverAndNamesAMissingFile) {
    testing_support::TempDir assets;
    testing_support::writeFile(assets / "fonts/strings.xml",
                               plist("<dict><key>ok</key><string>fine</string></dict>"));
    engine::FileUtils files(assets.path(), assets.path());
    auto loaded = Plist::loadFile("fonts/strings.xml", files);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value()["ok"].asString(), "fine");

    auto missing = Plist::loadFile("armature/none.plist", files);
    ASSERT_FALSE(missing.ok());
    // The error has to carry the name as it was asked for, so that a caller can tell which asset
    // is absent.
    EXPECT_NE(missing.error().find("armature/none.plist"), std::string::npos) << missing.error();
}

}  // namespace
