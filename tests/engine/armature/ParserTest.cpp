// Reading armature XML: what a valid file means, and broken files refused with a message
// that names the file, the line and the problem.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/armature/ArmatureParser.h"

using namespace engine;

namespace {

// A small valid document; the malformed cases each break one thing of it.
std::string doc(const std::string& bones, const std::string& movements, const std::string& extra = "") {
    return "<skeleton name=\"s\" frameRate=\"30\" version=\"1\">\n"
           "  <armature name=\"s\">\n" + bones + movements + "  </armature>\n" + extra + "</skeleton>\n";
}

const std::string kBones =
    "    <bone name=\"root\" x=\"1\" y=\"2\" z=\"4\" opacity=\"200\">\n"
    "      <display type=\"image\" name=\"a.png\"/>\n"
    "      <display type=\"image\" name=\"b.png\"/>\n"
    "    </bone>\n"
    "    <bone name=\"tip\" parent=\"root\" x=\"10\"/>\n";

// The gaps are deliberate: the second key leaves out x, the third leaves out x, display and
// easing, and the events stand in reverse frame order. Many broken cases search for exact pieces
// of this text, so a changed attribute can stop them finding their place.
const std::string kMovement =
    "    <movement name=\"go\" duration=\"12\" loop=\"true\" easing=\"quadIn\">\n"
    "      <track bone=\"root\">\n"
    "        <key frame=\"0\" x=\"5\"/>\n"
    "        <key frame=\"6\" display=\"1\" easing=\"linear\"/>\n"
    "        <key frame=\"12\" rotation=\"30\" opacity=\"10\"/>\n"
    "      </track>\n"
    "      <event frame=\"6\" name=\"late\"/>\n"
    "      <event frame=\"2\" name=\"early\" bone=\"tip\"/>\n"
    "    </movement>\n";

TEST(ArmatureParser, KeysCarryOmittedValuesFromTheKeyBeforeAndTheFirstFromTheSetupPose) {
    auto parsed = parseSkeleton(doc(kBones, kMovement), "s.xml");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const SkeletonData& s = parsed.value();
    EXPECT_EQ(s.frameRate, 30.f);
    const ArmatureData& a = s.armatures.at(0);
    ASSERT_EQ(a.bones.size(), 2u);
    EXPECT_EQ(a.bones[1].parentIndex, 0);
    const MovementData& m = a.movements.at(0);
    EXPECT_TRUE(m.loop);
    // Indexed by bone, not by track: bone 0 (root) uses track 0, and bone 1 (tip) has no track in
    // this movement, marked by -1.
    ASSERT_EQ(m.trackOfBone, (std::vector<int>{0, -1}));
    const auto& keys = m.tracks[0].keys;
    ASSERT_EQ(keys.size(), 3u);
    // First key: setup opacity and display, the movement's easing.
    EXPECT_EQ(keys[0].opacity, 200);
    EXPECT_EQ(keys[0].display, 0);
    // No key mentions z, so this 4 can come only from the bone's setup pose.
    EXPECT_EQ(keys[0].z, 4);
    EXPECT_EQ(keys[0].easing, Easing::QuadIn);
    // Later keys keep what they leave out.
    EXPECT_EQ(keys[1].x, 5.f);
    EXPECT_EQ(keys[1].easing, Easing::Linear);
    // The 5 was written on the first key alone and has passed through the second key to the third.
    EXPECT_EQ(keys[2].x, 5.f);
    EXPECT_EQ(keys[2].display, 1);
    EXPECT_EQ(keys[2].opacity, 10);
    // Easing is the exception to carrying over: the key before is linear, yet a key without its
    // own easing goes back to the movement's quadIn.
    EXPECT_EQ(keys[2].easing, Easing::QuadIn);
    // Events in frame order, bone-less ones belonging to the movement.
    ASSERT_EQ(m.events.size(), 2u);
    // The file lists "late" (frame 6) before "early" (frame 2), so finding "early" first shows
    // that the parser sorted them.
    EXPECT_EQ(m.events[0].name, "early");
    EXPECT_EQ(m.events[0].bone, "tip");
    EXPECT_EQ(m.events[1].bone, "");
}

// The child is defined after the armature that shows it, so names must be resolved once every
// armature is known. The stored index is the position in the file: "s" is 0, "s-sword" is 1.
TEST(ArmatureParser, ChildArmaturesResolveWithinTheFile) {
    const std::string bones = "    <bone name=\"hand\"><display type=\"armature\" name=\"s-sword\"/></bone>\n";
    const std::string child = "  <armature name=\"s-sword\"><bone name=\"blade\"/></armature>\n";
    auto parsed = parseSkeleton(doc(bones, "", child), "s.xml");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed.value().armatures[0].bones[0].displays[0].armatureIndex, 1);
}

// `what` is also the source of the test's name, so two cases must still differ once their spaces
// and punctuation have become underscores.
struct BrokenCase {
    const char* what;
    std::string xml;
    const char* message;  // part of the expected message
};

// Changes the first occurrence and nothing else. If `from` is not in the text, replace throws
// std::out_of_range, so a case cannot quietly run on the unbroken document.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

// Globals of one source file are initialised from top to bottom, so this must stay below kBones
// and kMovement; above them it would be built from strings that do not exist yet.
const std::string kGood = doc(kBones, kMovement);

// Armature i shows armature i + 1: checking and building such a chain recurses along it.
std::string armatureChain(int length) {
    // The skeleton takes the name of the first link, a0, because a file without an armature of its
    // own name is refused.
    std::string xml = "<skeleton name=\"a0\" version=\"1\">";
    for (int i = 0; i < length; ++i) {
        xml += "<armature name=\"a" + std::to_string(i) + "\"><bone name=\"b\">";
        // The last link shows nothing, so every name in the chain is defined and its length is the
        // one thing that can be wrong with it.
        if (i + 1 < length) xml += "<display type=\"armature\" name=\"a" + std::to_string(i + 1) + "\"/>";
        xml += "</bone></armature>";
    }
    return xml + "</skeleton>";
}

// The accepting side of the limit: a0 to a255 load. The refusing side is the chain of ten thousand
// among the broken cases, which must end in a message and not in exhausted stack.
TEST(ArmatureParser, AChainAsLongAsTheBoundLoads) {
    auto parsed = parseSkeleton(armatureChain(256), "chain.xml");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed.value().armatures.size(), 256u);
}

class BrokenArmature : public ::testing::TestWithParam<BrokenCase> {};

// "broken.xml" is just a label for messages; the text itself is handed over in memory. ASSERT ends
// the test when parsing succeeds, since there is then no error to search.
TEST_P(BrokenArmature, IsRefusedWithAMessageNamingFileAndProblem) {
    const BrokenCase& c = GetParam();
    auto parsed = parseSkeleton(c.xml, "broken.xml");
    ASSERT_FALSE(parsed.ok()) << c.what;
    EXPECT_NE(parsed.error().find("broken.xml"), std::string::npos) << parsed.error();
    EXPECT_NE(parsed.error().find(c.message), std::string::npos) << parsed.error();
}

// Most cases change one value of kGood to just past what is allowed. Root has displays 0 and 1, so
// display 2 is refused; the movement lasts 12 frames and kGood has a key on frame 12, so the range
// includes its end and 13 is the first frame outside. Expected texts are fragments, so the wording
// around them may change freely.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenArmature,
    ::testing::Values(
        BrokenCase{"truncated", kGood.substr(0, kGood.size() / 2), "not well-formed XML"},
        BrokenCase{"empty", "", "not well-formed XML"},
        BrokenCase{"wrong root", "<plist/>", "not <skeleton>"},
        BrokenCase{"unknown bone in a track", replaced(kGood, "track bone=\"root\"", "track bone=\"elbow\""),
                   "\"elbow\", which the armature does not have"},
        BrokenCase{"bad number", replaced(kGood, "x=\"10\"", "x=\"ten\""), "line 7: <bone> x=\"ten\" is not a number"},
        BrokenCase{"number with trailing text", replaced(kGood, "x=\"5\"", "x=\"5px\""), "is not a number"},
        BrokenCase{"infinite number", replaced(kGood, "x=\"5\"", "x=\"inf\""), "is not a number"},
        BrokenCase{"fractional z", replaced(kGood, "z=\"4\"", "z=\"4.5\""), "is not a whole number"},
        BrokenCase{"opacity out of range", replaced(kGood, "opacity=\"10\"", "opacity=\"300\""), "outside 0..255"},
        BrokenCase{"display past the bone's displays", replaced(kGood, "display=\"1\"", "display=\"2\""),
                   "is not one of the bone's displays"},
        BrokenCase{"parent listed later", replaced(kGood, "parent=\"root\"", "parent=\"later\""),
                   "is not a bone listed before it"},
        BrokenCase{"repeated bone", replaced(kGood, "name=\"tip\"", "name=\"root\""), "used by an earlier bone"},
        BrokenCase{"keys out of order", replaced(kGood, "frame=\"6\" display", "frame=\"0\" display"),
                   "does not come after the key before it"},
        BrokenCase{"key past the end", replaced(kGood, "frame=\"12\"", "frame=\"13\""), "lies outside the movement (0..12)"},
        BrokenCase{"zero duration", replaced(kGood, "duration=\"12\"", "duration=\"0\""), "more than 0 frames"},
        BrokenCase{"unknown easing", replaced(kGood, "easing=\"linear\"", "easing=\"bounce\""), "not a known easing"},
        BrokenCase{"loop neither true nor false", replaced(kGood, "loop=\"true\"", "loop=\"yes\""),
                   "neither true nor false"},
        BrokenCase{"unknown display type", replaced(kGood, "type=\"image\"", "type=\"mesh\""), "neither image nor armature"},
        BrokenCase{"event on an unknown bone", replaced(kGood, "bone=\"tip\"", "bone=\"toe\""), "\"toe\""},
        BrokenCase{"track without keys",
                   replaced(kGood, "<event frame=\"6\"", "<track bone=\"tip\"/><event frame=\"6\""), "has no keys"},
        BrokenCase{"child armature not in the file",
                   replaced(kGood, "type=\"image\" name=\"a.png\"", "type=\"armature\" name=\"nowhere\""),
                   "which this file does not define"},
        BrokenCase{"armature showing itself",
                   replaced(kGood, "type=\"image\" name=\"a.png\"", "type=\"armature\" name=\"s\""),
                   "shows itself"},
        BrokenCase{"no main armature", replaced(kGood, "armature name=\"s\"", "armature name=\"t\""),
                   "no armature named \"s\""},
        BrokenCase{"unsupported version", replaced(kGood, "version=\"1\"", "version=\"2\""), "not supported"},
        BrokenCase{"a chain of ten thousand child armatures", armatureChain(10000), "one armature too many"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "bad number"
        // becomes "bad_number". The cast is needed because isalnum is undefined for negative char
        // values.
        std::string n = param.param.what;
        for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

}  // namespace
