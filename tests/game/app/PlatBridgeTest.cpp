/*
 * Checks what the two bridges do on the desktop by calling them and looking at what they leave
 * behind. Analytics events end up in analytics.jsonl inside a temporary data directory, and the
 * tests read that log back with a small JSON reader of their own, so writer and reader share no
 * code. Vibration is observed through a rumble callback that collects the requested milliseconds.
 * The last test installs a recording host instead and compares the raw calls. Data directory,
 * rumble callback and host are shared by the whole process, so the tests put them back afterwards.
 */
#include "app/AnalyticsBridge.h"
#include "app/HostCalls.h"
#include "app/PlatBridge.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <chrono>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/input/Haptics.h"
#include "engine/storage/FileUtils.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

// A strict reader for the flat objects of the analytics log: string and
// integer members only, every JSON escape decoded, raw control characters
// refused. Any deviation from JSON makes it answer nothing.
class FlatJson {
public:
    static std::optional<std::map<std::string, std::string>> parse(const std::string& text)
    {
        FlatJson p(text);
        std::map<std::string, std::string> members;
        if (!p.take('{')) {
            return std::nullopt;
        }
        // Each pass reads one key, a colon and a value. A comma must be followed by another key,
        // so a trailing comma is refused. Blanks are not skipped: {"a": 1} fails because integer()
        // finds no digit at the blank.
        do {
            std::optional<std::string> key = p.string();
            if (!key || !p.take(':')) {
                return std::nullopt;
            }
            std::optional<std::string> value = p.peek() == '"' ? p.string() : p.integer();
            if (!value) {
                return std::nullopt;
            }
            members[*key] = *value;
        } while (p.take(','));
        // The closing brace has to be the last character, so a second object on the same line is a
        // failure.
        if (!p.take('}') || p.pos_ != text.size()) {
            return std::nullopt;
        }
        return members;
    }

private:
    explicit FlatJson(const std::string& text) : s_(text) {}

    // Answers '\0' at the end of the text, so callers need no bounds check: a digit test or a
    // take() of a real character simply fails there.
    char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
    bool take(char c)
    {
        if (peek() != c) {
            return false;
        }
        ++pos_;
        return true;
    }

    // Takes digits alone, without sign, fraction or exponent, and returns them as text. For 17} it
    // returns "17" and leaves pos_ on the brace.
    std::optional<std::string> integer()
    {
        const std::size_t start = pos_;
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            ++pos_;
        }
        return pos_ > start ? std::optional(s_.substr(start, pos_ - start)) : std::nullopt;
    }

    // Reads exactly four hex digits. Setting bit 0x20 turns an upper-case letter into lower case,
    // so E and e both give 14; 00e9 becomes 14 * 16 + 9 = 233.
    std::optional<unsigned> hex4()
    {
        if (pos_ + 4 > s_.size()) {
            return std::nullopt;
        }
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = s_[pos_++];
            if (!std::isxdigit(static_cast<unsigned char>(c))) {
                return std::nullopt;
            }
            value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                                                  : (c | 0x20) - 'a' + 10);
        }
        return value;
    }

    // The lead byte holds the top bits and each following byte carries six more. U+00E9 takes the
    // second branch: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits 0x29 give 0xA9.
    static void appendUtf8(std::string& out, unsigned cp)
    {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    std::optional<unsigned> escapedCodePoint()
    {
        std::optional<unsigned> cp = hex4();
        if (cp && *cp >= 0xD800 && *cp <= 0xDBFF) {
            if (!take('\\') || !take('u')) {
                return std::nullopt;
            }
            std::optional<unsigned> low = hex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) {
                return std::nullopt;
            }
            return 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
        }
        return cp;
    }

    std::optional<std::string> string()
    {
        if (!take('"')) {
            return std::nullopt;
        }
        std::string out;
        static const std::map<char, char> kSimple = {{'"', '"'},  {'\\', '\\'}, {'/', '/'}, {'b', '\b'},
                                                     {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'}};
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            if (c == '"') {
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return std::nullopt;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // If the backslash was the last character, this reads the terminating '\0', which is
            // no known escape, so the string is refused.
            const char e = s_[pos_++];
            if (e == 'u') {
                std::optional<unsigned> cp = escapedCodePoint();
                if (!cp) {
                    return std::nullopt;
                }
                appendUtf8(out, *cp);
            } else if (auto it = kSimple.find(e); it != kSimple.end()) {
                out += it->second;
            } else {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // A reference, not a copy: the text has to outlive the reader, which holds because parse()
    // uses both within one call.
    const std::string& s_;
    std::size_t pos_ = 0;
};

// getline drops the line break, and a final break adds no empty entry. "a\nb\n" and "a\nb" both
// give two lines, so the final break needs a check of its own.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

long long nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The desktop host, writing into a data directory of the test's own.
class DesktopHost : public ::testing::Test {
protected:
    // dataDir() is virtual and called here rather than in a constructor, so a derived fixture's
    // override decides the directory.
    void SetUp() override
    {
        savedDataDir_ = engine::FileUtils::shared().dataDirectory();
        engine::FileUtils::shared().setDataDirectory(dataDir());
    }
    void TearDown() override
    {
        engine::FileUtils::shared().setDataDirectory(savedDataDir_);
        // The tests' callbacks capture a local vector by reference, so they must not stay
        // installed once the test body has ended.
        engine::Haptics::setRumble({});
    }

    virtual std::filesystem::path dataDir() const { return dir_.path(); }
    std::filesystem::path logPath() const { return dataDir() / "analytics.jsonl"; }
    std::string log() const { return testing_support::readFile(logPath()); }

    TempDir dir_;

private:
    std::filesystem::path savedDataDir_;
};

struct EventCase {
    const char* name;
    std::string eventId;
    std::string label;
    // What a JSON reader must get back; the texts themselves unless noted.
    std::optional<std::string> readEventId = std::nullopt;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

// The control-character text is given its length, 4 + 1 + 3 + 1 + 3 = 12, because it holds a zero
// byte at which a plain literal would be cut short. In the malformed case each of the bytes FF, C0
// and AF comes back as its own U+FFFD, written EF BF BD.
const EventCase kEvents[] = {
    {"level_start", "play_level_3_2", "play_level_3_2"},
    {"skill_use", "use_skill_solbrand", "use_skill_solbrand"},
    {"quotes_and_backslashes", "say \"hi\" \\o/", "C:\\path\\\"x\""},
    {"line_breaks_and_tabs", "one\ntwo\r\nthree\tfour", "\n"},
    {"other_control_characters", std::string("bell\x07nul\0end", 12), "\x1F\x01"},
    {"non_ascii", "caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\xA5\xB7 \xF0\x9F\x98\x80"},
    {"empty", "", ""},
    {"malformed_utf8_is_replaced", "bad\xFF\xC0\xAF", "ok", "bad\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
};

class DesktopAnalytics : public DesktopHost, public ::testing::WithParamInterface<EventCase> {};

TEST_P(DesktopAnalytics, EachEventIsOneValidJsonLine)
{
    const EventCase& c = GetParam();
    // The clock is read on both sides of the call, so the logged time can be checked without a
    // tolerance.
    const long long before = nowMs();
    AnalyticsBridge::addCustomEvent(c.eventId, c.label);
    const long long after = nowMs();

    const std::string text = log();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string> all = lines(text);
    // A raw line break in an event text would split the record, so a single line shows that such
    // breaks were escaped. It also guards the access to all[0].
    ASSERT_EQ(all.size(), 1u) << text;
    const auto event = FlatJson::parse(all[0]);
    ASSERT_TRUE(event) << "not JSON: " << all[0];
    EXPECT_EQ(event->size(), 3u);
    EXPECT_EQ(event->at("event"), c.readEventId.value_or(c.eventId));
    EXPECT_EQ(event->at("label"), c.label);
    const long long time = std::stoll(event->at("time_ms"));
    EXPECT_GE(time, before);
    EXPECT_LE(time, after);
}

INSTANTIATE_TEST_SUITE_P(Events, DesktopAnalytics, ::testing::ValuesIn(kEvents),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(DesktopHost, EventsAreAppendedAfterEarlierRuns)
{
    const std::string earlier = "{\"event\":\"play_level_1_1\",\"label\":\"play_level_1_1\",\"time_ms\":1}\n";
    testing_support::writeFile(logPath(), earlier);

    AnalyticsBridge::addCustomEvent("play_level_1_2", "play_level_1_2");
    AnalyticsBridge::addCustomEvent("use_skill_solbrand", "use_skill_solbrand");

    const std::vector<std::string> all = lines(log());
    ASSERT_EQ(all.size(), 3u);
    // lines() took the break off, so it is put back; the earlier record must stay the same byte
    // for byte.
    EXPECT_EQ(all[0] + "\n", earlier);
    EXPECT_EQ(FlatJson::parse(all[1]).value().at("event"), "play_level_1_2");
    EXPECT_EQ(FlatJson::parse(all[2]).value().at("event"), "use_skill_solbrand");
}

class DesktopHostFreshInstall : public DesktopHost {
protected:
    std::filesystem::path dataDir() const override { return dir_.path() / "not" / "yet" / "there"; }
};

TEST_F(DesktopHostFreshInstall, FirstEventCreatesTheDataDirectory)
{
    AnalyticsBridge::addCustomEvent("play_level_1_1", "play_level_1_1");
    ASSERT_EQ(lines(log()).size(), 1u);
}

class DesktopHostUnusableDataDir : public DesktopHost {
protected:
    std::filesystem::path dataDir() const override { return dir_.path() / "a-file"; }
};

TEST_F(DesktopHostUnusableDataDir, EventIsDroppedQuietly)
{
    // A regular file sits where the directory should be, so no log can be opened below it. The
    // call must return normally and leave the file's contents alone.
    testing_support::writeFile(dataDir(), "not a directory");
    AnalyticsBridge::addCustomEvent("play_level_1_1", "play_level_1_1");
    EXPECT_EQ(testing_support::readFile(dataDir()), "not a directory");
}

TEST_F(DesktopHost, VersionNameIsTheGamesVersion)
{
    // regex_match tests the whole string: "1.2.3" and "1.2.3-beta" pass, "v1.2.3" and "1.2" do
    // not.
    EXPECT_TRUE(std::regex_match(PlatBridge::getVersionName(), std::regex(R"(\d+\.\d+\.\d+.*)")))
        << PlatBridge::getVersionName();
}

TEST_F(DesktopHost, VibrationBecomesARumbleRequest)
{
    std::vector<int> requests;
    engine::Haptics::setRumble([&requests](int ms) { requests.push_back(ms); });
    PlatBridge::vibrate(100);
    PlatBridge::vibrate(0);
    // The zero duration must not reach the callback. The braces build a vector with the single
    // element 100, not one hundred zeros.
    EXPECT_EQ(requests, std::vector<int>{100});
}

// The desktop stands in for the helper class alone, method by method; any
// other call is one the host lacks.
TEST_F(DesktopHost, CallsOutsideTheHelpersMethodsDoNothing)
{
    std::vector<int> requests;
    engine::Haptics::setRumble([&requests](int ms) { requests.push_back(ms); });
    // Each call misses a supported one in a single respect: the class, the case of the method
    // name, the number of arguments or the method itself. A host that ignored the difference would
    // rumble or log, which the last two checks would see.
    HostCalls::jniCommonVoidCall("Vibrate", "com/other/Helper", 100);
    HostCalls::jniCommonVoidCall("vibrate", HostCalls::kHelperClass, 100);
    HostCalls::jniCommonVoidCall("addCustomEvent", "com/other/Helper", "a", "b");
    HostCalls::jniCommonVoidCall("Vibrate", HostCalls::kHelperClass);
    EXPECT_EQ(HostCalls::jniCommonStringCall("getVersionName", "com/other/Helper"), "");
    EXPECT_EQ(HostCalls::jniCommonStringCall("getVersionName", HostCalls::kHelperClass, "x"), "");
    EXPECT_EQ(HostCalls::jniCommonStringCall("getPackageName", HostCalls::kHelperClass), "");
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(std::filesystem::exists(logPath()));
}

// What the bridges ask of whichever host is installed.
class RecordingHost final : public HostCalls::Host {
public:
    std::vector<std::string> calls;
    std::string answer = "answer";

    void callVoid(const std::string& m, const std::string& c) override { calls.push_back(m + "|" + c); }
    void callVoid(const std::string& m, const std::string& c, int v) override
    {
        calls.push_back(m + "|" + c + "|" + std::to_string(v));
    }
    void callVoid(const std::string& m, const std::string& c, const std::string& a, const std::string& b) override
    {
        calls.push_back(m + "|" + c + "|" + a + "|" + b);
    }
    std::string callString(const std::string& m, const std::string& c) override
    {
        calls.push_back(m + "|" + c);
        return answer;
    }
    std::string callString(const std::string& m, const std::string& c, const std::string& a) override
    {
        calls.push_back(m + "|" + c + "|" + a);
        return answer;
    }
};

TEST(BridgeCalls, BridgesCallTheHelpersMethodsWithTheirArguments)
{
    RecordingHost host;
    HostCalls::setHost(&host);
    PlatBridge::vibrate(100);
    const std::string version = PlatBridge::getVersionName();
    PlatBridge::openMoreGameWeb();
    AnalyticsBridge::addCustomEvent("play_level_2_3", "label");
    // The recorder is a local object, so it is uninstalled before it goes out of scope. The
    // comparisons below need only what it stored.
    HostCalls::setHost(nullptr);

    const std::string helper = HostCalls::kHelperClass;
    // The whole list is compared, so order counts and an extra call fails. openMoreGameWeb() was
    // called too but has no entry: it must make no host call.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Vibrate|" + helper + "|100", "getVersionName|" + helper,
                                                    "addCustomEvent|" + helper + "|play_level_2_3|label"}));
    EXPECT_EQ(version, "answer");
}

} // namespace
