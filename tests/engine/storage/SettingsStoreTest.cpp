/*
 * Tests a key-value store that keeps its values in memory and writes them to settings.xml, in
 * plist form, when flush() is called. Constructing a SettingsStore reads whatever file is in its
 * directory, so the tests prepare or damage the file first and construct a second store to see
 * what was really saved. A flush writes settings.xml.tmp and then renames it over the real file,
 * and several tests stop or block that path halfway. Failed writes are also recorded in
 * SaveErrors, which outlives a single store, so tests that look at it clear it around their work.
 */
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/storage/Plist.h"
#include "engine/storage/SaveErrors.h"
#include "support/TempDir.h"

using engine::SettingsStore;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Test names from the case descriptions ("not a dict" -> not_a_dict).
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    std::string n = param.param.what;
    // GoogleTest accepts only letters, digits and underscores in generated names, and they must be
    // unique within a suite. A description with a hyphen or other punctuation would need more
    // handling here.
    for (char& c : n) if (c == ' ') c = '_';
    return n;
}

// GoogleTest builds a new fixture object for each test, so every test gets its own TempDir and no
// settings file carries over to the next.
class SettingsStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file() const { return dir / SettingsStore::kFileName; }
};

// One row of the round-trip table. The check function runs twice, on the store just written and on
// a reopened one, so it must only read; the const reference enforces that.
struct RoundTrip {
    const char* what;
    std::function<void(SettingsStore&)> write;
    std::function<void(const SettingsStore&)> check;
};

// Adds the parameter through WithParamInterface because SettingsStoreTest already derives from
// ::testing::Test; TestWithParam would bring in a second copy of that base.
class SettingsRoundTrip : public SettingsStoreTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(SettingsRoundTrip, ValuesSurviveFlushAndReopen) {
    {
        // The inner scope destroys this store before the file is opened again, so the second check
        // can rely only on what reached the disk.
        SettingsStore store(dir.path());
        GetParam().write(store);
        GetParam().check(store);  // visible before any flush
        ASSERT_TRUE(store.flush().ok());
    }
    SettingsStore reopened(dir.path());
    EXPECT_TRUE(reopened.openProblem().empty()) << reopened.openProblem();
    GetParam().check(reopened);
}

INSTANTIATE_TEST_SUITE_P(
    Types, SettingsRoundTrip,
    ::testing::Values(
        RoundTrip{"bools",
                  [](SettingsStore& s) { s.setBoolForKey("sound", false); s.setBoolForKey("music", true); },
                  [](const SettingsStore& s) {
                      // The defaults are the opposite of what was stored, so a key that got lost
                      // would fail the check instead of passing by luck.
                      EXPECT_FALSE(s.getBoolForKey("sound", true));
                      EXPECT_TRUE(s.getBoolForKey("music", false));
                  }},
        RoundTrip{"integers",
                  [](SettingsStore& s) {
                      // Both ends of the int range, to catch a sign or overflow slip when the
                      // numbers become text and are read again.
                      s.setIntegerForKey("min", INT_MIN); s.setIntegerForKey("max", INT_MAX);
                      s.setIntegerForKey("zero", 0);
                  },
                  [](const SettingsStore& s) {
                      EXPECT_EQ(s.getIntegerForKey("min", 1), INT_MIN);
                      EXPECT_EQ(s.getIntegerForKey("max", 1), INT_MAX);
                      EXPECT_EQ(s.getIntegerForKey("zero", 1), 0);
                  }},
        RoundTrip{"floats",
                  [](SettingsStore& s) {
                      s.setFloatForKey("third", 1.0f / 3.0f); s.setFloatForKey("neg", -123.456f);
                      s.setFloatForKey("tiny", 1e-30f);
                  },
                  [](const SettingsStore& s) {
                      // Compared with exact equality on purpose. One third has no finite decimal
                      // form, so the text in the file must carry enough digits to give back the
                      // very same float.
                      EXPECT_EQ(s.getFloatForKey("third", 0), 1.0f / 3.0f);
                      EXPECT_EQ(s.getFloatForKey("neg", 0), -123.456f);
                      EXPECT_EQ(s.getFloatForKey("tiny", 0), 1e-30f);
                  }},
        RoundTrip{"strings",
                  [](SettingsStore& s) {
                      // Mixes quotes, angle brackets, an entity that is already escaped and outer
                      // spaces. The &amp; has to come back as those five characters, not as a
                      // single &.
                      s.setStringForKey("xml", " <a href=\"x\">&amp;</a> ");
                      s.setStringForKey("empty", "");
                      s.setStringForKey("utf8", "\xe5\xbf\x8d\xe8\x80\x85");
                  },
                  [](const SettingsStore& s) {
                      EXPECT_EQ(s.getStringForKey("xml", "-"), " <a href=\"x\">&amp;</a> ");
                      EXPECT_EQ(s.getStringForKey("empty", "-"), "");
                      EXPECT_EQ(s.getStringForKey("utf8", "-"), "\xe5\xbf\x8d\xe8\x80\x85");
                  }},
        RoundTrip{"overwritten with another kind",
                  [](SettingsStore& s) { s.setIntegerForKey("k", 5); s.setStringForKey("k", "five"); },
                  [](const SettingsStore& s) {
                      EXPECT_EQ(s.getStringForKey("k", "-"), "five");
                      // Setting a key replaces its kind along with its value: the integer 5 is
                      // gone, and reading the string "five" as an integer gives the default.
                      EXPECT_EQ(s.getIntegerForKey("k", -1), -1);
                  }}),
    caseName<RoundTrip>);

TEST_F(SettingsStoreTest, AbsentKeysAndOtherKindsReadAsTheDefault) {
    SettingsStore store(dir.path());
    store.setStringForKey("name", "kaelun");
    store.setFloatForKey("ratio", 2.75f);
    EXPECT_TRUE(store.getBoolForKey("never", true));
    EXPECT_EQ(store.getIntegerForKey("never", 7), 7);
    EXPECT_EQ(store.getStringForKey("never", "d"), "d");
    EXPECT_EQ(store.getIntegerForKey("name", 9), 9);
    EXPECT_TRUE(store.getBoolForKey("ratio", true));
    // The fraction is cut off rather than rounded: 2.75 gives 2, where rounding would give 3.
    EXPECT_EQ(store.getIntegerForKey("ratio", 0), 2);  // numbers read each other
}

TEST_F(SettingsStoreTest, NothingReachesTheFileUntilFlush) {
    {
        // This store goes out of scope with an unsaved change. Its destructor must not write, so a
        // caller that wants the value kept has to call flush().
        SettingsStore store(dir.path());
        store.setIntegerForKey("winlevel", 4);
    }
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(SettingsStore(dir.path()).getIntegerForKey("winlevel", 0), 0);
}

// The file is replaced through a synced temporary; a crash after writing that temporary
// but before the rename must leave the previous save intact.
TEST_F(SettingsStoreTest, CrashBeforeRenameKeepsTheOldValue) {
    SettingsStore store(dir.path());
    store.setIntegerForKey("winlevel", 1);
    ASSERT_TRUE(store.flush().ok());

    store.setIntegerForKey("winlevel", 2);
    std::filesystem::path abandoned;
    // The hook runs once the temporary file is written and receives its path. Returning false
    // makes flush() stop before the rename and report failure, leaving both files on disk as a
    // crash would.
    store.setBeforeRenameHook([&](const std::filesystem::path& temp) {
        abandoned = temp;
        return false;  // the process dies here
    });
    EXPECT_FALSE(store.flush().ok());

    ASSERT_FALSE(abandoned.empty());
    auto half = engine::Plist::parse(readFile(abandoned));
    ASSERT_TRUE(half.ok()) << half.error();
    EXPECT_EQ(half.value()["winlevel"].asInt(), 2);  // the new state was fully written...
    // Opening looks only at settings.xml. The leftover temporary, complete as it is, is neither
    // loaded nor reported as a problem.
    SettingsStore afterCrash(dir.path());
    EXPECT_EQ(afterCrash.getIntegerForKey("winlevel", 0), 1);  // ...yet the old one is what loads
    EXPECT_TRUE(afterCrash.openProblem().empty());

    // An empty hook lets the rename go ahead. No value is set again, so the flush succeeds with 2
    // only because the failed attempt left the change marked as unsaved.
    store.setBeforeRenameHook({});
    ASSERT_TRUE(store.flush().ok());  // still unsaved, so the next flush writes it
    EXPECT_EQ(SettingsStore(dir.path()).getIntegerForKey("winlevel", 0), 2);
    // The abandoned temporary is gone as well, since the later flush uses it up or replaces it
    // instead of leaving strays behind.
    EXPECT_FALSE(std::filesystem::exists(abandoned));
}

struct Damage {
    const char* what;
    std::string bytes;
};

class SettingsDamagedFile : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SettingsDamagedFile, ReadsAsEmptyAndIsKeptAside) {
    // The bytes must be in place before the store is constructed, because the constructor is what
    // reads the file and moves a damaged one aside.
    writeFile(file(), GetParam().bytes);
    SettingsStore store(dir.path());
    EXPECT_TRUE(store.getBoolForKey("sound", true));
    EXPECT_EQ(store.getIntegerForKey("winlevel", 0), 0);
    EXPECT_NE(store.openProblem().find("settings.xml.corrupt-1"), std::string::npos)
        << store.openProblem();
    // The copy is compared byte for byte, so whatever could still be recovered from the damaged
    // file stays available.
    EXPECT_EQ(readFile(dir / "settings.xml.corrupt-1"), GetParam().bytes);

    // The store stays usable after damage: a new value can be saved and read back, and that save
    // leaves the copy set aside untouched.
    store.setBoolForKey("sound", false);
    ASSERT_TRUE(store.flush().ok());
    EXPECT_FALSE(SettingsStore(dir.path()).getBoolForKey("sound", true));
    EXPECT_EQ(readFile(dir / "settings.xml.corrupt-1"), GetParam().bytes);
}

// The garbage bytes are given with an explicit length of 9 because they begin with a zero byte,
// where a plain C string would end. The "not a dict" case is well-formed plist, yet it counts as
// damage because settings need a dictionary at the root.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsDamagedFile,
    ::testing::Values(Damage{"garbage", std::string("\x00\x01garbage", 9)},
                      Damage{"empty", ""},
                      Damage{"truncated",
                             "<?xml version=\"1.0\"?><plist><dict><key>sound</key><fal"},
                      Damage{"not a dict", "<plist><array><true/></array></plist>"}),
    caseName<Damage>);

// Unreadable is not damaged: a directory where the file should be (which not even
// root can read as a file) is left in place, never written over, and said.
TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsLeftAloneAndNotWrittenOver) {
    std::filesystem::create_directory(file());
    // The file inside serves as a witness: if the store removed or replaced the directory, the
    // read at the end of the test would fail.
    testing_support::writeFile(file() / "inside", "kept");
    SettingsStore store(dir.path());
    EXPECT_TRUE(store.unreadable());
    EXPECT_NE(store.openProblem().find("settings.xml"), std::string::npos) << store.openProblem();
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.xml.corrupt-1"));
    store.setBoolForKey("firstrun", false);
    EXPECT_FALSE(store.flush().ok());
    EXPECT_EQ(readFile(file() / "inside"), "kept");
    // SaveErrors is shared by all tests in this process, so anything the refused flush recorded is
    // dropped here before the next one runs.
    engine::SaveErrors::clear();

    EXPECT_FALSE(SettingsStore(dir / "missing").unreadable()) << "a missing file is a new install";
}

TEST_F(SettingsStoreTest, EarlierDamagedCopiesAreNeverOverwritten) {
    writeFile(file(), "first damage");
    { SettingsStore store(dir.path()); }
    // By now the first store has moved the original file to corrupt-1, so this creates a new
    // settings.xml. The next store finds number 1 taken and has to use 2.
    writeFile(file(), "second damage");
    SettingsStore store(dir.path());
    EXPECT_EQ(readFile(dir / "settings.xml.corrupt-1"), "first damage");
    EXPECT_EQ(readFile(dir / "settings.xml.corrupt-2"), "second damage");
}

TEST_F(SettingsStoreTest, FlushCreatesTheDataDirectoryAndReportsAnUnusableOne) {
    // Neither "a" nor "a/b" exists yet, so flush() has to create both levels before it can write.
    SettingsStore nested(dir / "a/b");
    nested.setBoolForKey("firstrun", false);
    EXPECT_TRUE(nested.flush().ok());
    EXPECT_TRUE(std::filesystem::exists(dir / "a/b" / SettingsStore::kFileName));

    // A regular file stands where a parent directory is needed, so the directory cannot be created
    // whatever rights the user running the test has.
    writeFile(dir / "plain-file", "x");
    SettingsStore blocked(dir / "plain-file/kaelun");
    blocked.setBoolForKey("firstrun", false);
    auto flushed = blocked.flush();
    ASSERT_FALSE(flushed.ok());
    EXPECT_NE(flushed.error().find("plain-file"), std::string::npos) << flushed.error();
}

// A write that cannot happen (here: a directory where the temporary file must go, which
// not even root can write over) is reported, keeps the last good file, and is tried
// again by the next flush.
TEST_F(SettingsStoreTest, AFailedFlushIsReportedAndKeepsTheLastGoodFile) {
    SettingsStore store(dir.path());
    store.setIntegerForKey("winlevel", 1);
    ASSERT_TRUE(store.flush().ok());
    const std::string good = readFile(file());

    // Cleared first so that first() below can only return the failure caused by this test.
    engine::SaveErrors::clear();
    std::filesystem::create_directory(dir / "settings.xml.tmp");
    store.setIntegerForKey("winlevel", 2);
    auto flushed = store.flush();
    ASSERT_FALSE(flushed.ok());
    EXPECT_TRUE(engine::SaveErrors::any());
    EXPECT_EQ(engine::SaveErrors::first(), flushed.error());
    EXPECT_NE(flushed.error().find("settings.xml.tmp"), std::string::npos) << flushed.error();
    EXPECT_EQ(readFile(file()), good);
    EXPECT_EQ(SettingsStore(dir.path()).getIntegerForKey("winlevel", 0), 1);

    // Works only while the directory is empty, which holds because the failed flush could put
    // nothing in it. With the obstacle gone, the next flush saves the pending 2 without another
    // set call.
    std::filesystem::remove(dir / "settings.xml.tmp");
    ASSERT_TRUE(store.flush().ok());
    EXPECT_EQ(SettingsStore(dir.path()).getIntegerForKey("winlevel", 0), 2);
    engine::SaveErrors::clear();
}

TEST_F(SettingsStoreTest, SharedStoreFollowsConfiguration) {
    // configureShared returns the store it has just set up, and shared() on the next line reaches
    // that same store, so the value set here is the one flushed.
    SettingsStore::configureShared(dir.path()).setIntegerForKey("winlevel", 3);
    ASSERT_TRUE(SettingsStore::shared().flush().ok());
    EXPECT_EQ(SettingsStore(dir.path()).getIntegerForKey("winlevel", 0), 3);
    TempDir other;
    SettingsStore::configureShared(other.path());
    // Configuring again with another directory starts from that directory's contents; the 3 saved
    // under the first one must not show through.
    EXPECT_EQ(SettingsStore::shared().getIntegerForKey("winlevel", 0), 0);
}

}  // namespace
