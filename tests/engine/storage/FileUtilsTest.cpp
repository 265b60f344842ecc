/*
 * Checks how FileUtils turns names into paths and bytes, using one temporary directory as the
 * asset root and another as the parent of the data directory. Reading resolves relative names
 * under the asset root and takes absolute paths as given, while referencedName is stricter and
 * refuses names in data files that leave the permitted folder. The data directory is created on
 * request, by ensureDataDirectory. Failures come back as results whose text the tests search for
 * the file or the reason.
 */
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

using engine::FileUtils;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    TempDir assets;
    TempDir data;
    // Declared after both directories because its initialiser uses their paths. The save folder is
    // only named here and does not exist yet.
    FileUtils files{assets.path(), data.path() / "save"};
};

// Neither file is created: turning a name into a path does not require the file to exist.
TEST_F(FileUtilsTest, RelativeNamesResolveUnderTheAssetRootAndAbsoluteOnesStay) {
    EXPECT_EQ(files.fullPathForFilename("maps/level1-1-1.tmx"), assets.path() / "maps/level1-1-1.tmx");
    EXPECT_EQ(files.fullPathForFilename("/etc/hostname"), std::filesystem::path("/etc/hostname"));
}

TEST_F(FileUtilsTest, ReadFileReturnsTheExactBytes) {
    // The length is passed because the literal holds a NUL, at which a plain C string would end: 4
    // + 2 + 4 + 1 + 3 + 1 = 15 bytes. The carriage return would show up a text-mode conversion.
    const std::string bytes("line\r\nwith\0nul\xff", 15);
    writeFile(assets / "fonts/raw.bin", bytes);
    auto read = files.readFile("fonts/raw.bin");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), bytes);
    EXPECT_TRUE(files.isFileExist("fonts/raw.bin"));
}

TEST_F(FileUtilsTest, AbsolutePathsAreReadAsGiven) {
    writeFile(data / "elsewhere.txt", "here");
    auto read = files.readFile((data / "elsewhere.txt").string());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), "here");
}

TEST_F(FileUtilsTest, MissingFileErrorNamesTheFile) {
    auto read = files.readFile("maps/level9-9-9.tmx");
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("maps/level9-9-9.tmx"), std::string::npos) << read.error();
    EXPECT_NE(read.error().find("not found"), std::string::npos) << read.error();
    EXPECT_FALSE(files.isFileExist("maps/level9-9-9.tmx"));
}

TEST_F(FileUtilsTest, DirectoriesAndOddNamesAreNotFiles) {
    std::filesystem::create_directories(assets / "maps");
    EXPECT_FALSE(files.isFileExist("maps"));
    EXPECT_FALSE(files.readFile("maps").ok());
    EXPECT_FALSE(files.readFile("").ok());
    // Seven bytes with a NUL after "maps". The name has to be refused as a whole, not cut at the
    // NUL and looked up as the part before it.
    EXPECT_FALSE(files.readFile(std::string("maps\0/x", 7)).ok());
}

// Shell syntax in a name is just part of the name: the file is read, nothing is run.
TEST_F(FileUtilsTest, ShellSyntaxInANameIsOnlyAName) {
    const std::string names[] = {"a; touch ran-a", "$(touch ran-b)", "`touch ran-c`", "x | touch ran-d"};
    for (const auto& name : names) {
        writeFile(assets / name, name);
        auto read = files.readFile(name);
        ASSERT_TRUE(read.ok()) << name << ": " << read.error();
        EXPECT_EQ(read.value(), name);
    }
    for (const char* marker : {"ran-a", "ran-b", "ran-c", "ran-d"}) {
        // A command run by a shell would leave its marker in the working directory, so that is
        // searched as well as the asset root.
        EXPECT_FALSE(std::filesystem::exists(marker));
        EXPECT_FALSE(std::filesystem::exists(assets / marker));
    }
}

TEST_F(FileUtilsTest, DataDirectoryIsCreatedWhenFirstNeeded) {
    EXPECT_FALSE(std::filesystem::exists(data / "save"));
    auto dir = files.ensureDataDirectory();
    ASSERT_TRUE(dir.ok()) << dir.error();
    EXPECT_TRUE(std::filesystem::is_directory(data / "save"));
    EXPECT_EQ(files.dataPath("settings.xml"), data / "save/settings.xml");
}

TEST_F(FileUtilsTest, UnusableDataDirectoryIsAnErrorNamingIt) {
    // A regular file in the middle of the path makes creating the directory below it fail.
    // setDataDirectory reports nothing, so the error surfaces in ensureDataDirectory.
    writeFile(data / "blocker", "a file where a directory should be");
    files.setDataDirectory(data / "blocker/kaelun");
    auto dir = files.ensureDataDirectory();
    ASSERT_FALSE(dir.ok());
    EXPECT_NE(dir.error().find("blocker/kaelun"), std::string::npos) << dir.error();
}



struct ReferenceCase {
    std::string referencingFile;  // the data file the name stands in
    std::string name;             // as written there
    std::string resolved;         // the asset name it becomes; empty: refused
    // The reason the error must contain; it is read for refused names only, and the NUL case
    // replaces the default.
    std::string why = "lies outside";
};

// Names inside data files stay under the asset root however they are spelt; a file that
// lies outside the root (named by a path) may only name files in its own folder tree.
TEST_F(FileUtilsTest, NamesInsideDataFilesStayUnderTheAssetRoot) {
    const std::string root = assets.path().string();
    const std::string loose = (data.path() / "work/map.tmx").string();
    // Names count from the folder of the file they stand in: from maps/, one ".." reaches the root
    // and a second leaves it. The "-other" folder begins with the root's own name, so comparing
    // path text by prefix would let it through. The NUL case passes its full 26 bytes, so the part
    // behind the NUL is seen too.
    const ReferenceCase cases[] = {
        {"maps/level1.tmx", "tiles.tsx", "maps/tiles.tsx"},
        {"maps/level1.tmx", "../tiles/road.png", "tiles/road.png"},  // a sibling folder of the root
        {"maps/sub/a.tsx", "../../ui/x.png", "ui/x.png"},
        {"maps/level1.tmx", "./a/../b.png", "maps/b.png"},
        {"maps/level1.tmx", root + "/ui/x.png", root + "/ui/x.png"},
        {root + "/maps/level1.tmx", "tiles.png", root + "/maps/tiles.png"},
        {"maps/level1.tmx", "../../etc/passwd", ""},
        {"maps/level1.tmx", "../../" + assets.path().filename().string() + "-other/x.png", ""},
        {"level1.tmx", "../x.png", ""},
        {"maps/level1.tmx", "a/../../../x.png", ""},
        {"maps/level1.tmx", "/etc/passwd", ""},
        {"maps/level1.tmx", std::string("x.png\0/../../../etc/passwd", 26), "", "NUL"},
        {loose, "tiles.png", (data.path() / "work/tiles.png").string()},
        {loose, "sub/tiles.png", (data.path() / "work/sub/tiles.png").string()},
        {loose, "../secret.png", ""},
        {loose, root + "/ui/x.png", ""},
    };
    for (const ReferenceCase& c : cases) {
        auto named = files.referencedName(c.referencingFile, c.name);
        if (c.resolved.empty()) {
            // The message calls value(), which is evaluated only when the assertion fails, and
            // then the result does hold a value.
            ASSERT_FALSE(named.ok()) << c.referencingFile << " -> " << c.name << " gave " << named.value();
            EXPECT_NE(named.error().find(c.why), std::string::npos) << named.error();
        } else {
            ASSERT_TRUE(named.ok()) << c.referencingFile << " -> " << c.name << ": " << named.error();
            EXPECT_EQ(named.value(), c.resolved) << c.referencingFile << " -> " << c.name;
        }
    }
}

TEST_F(FileUtilsTest, AnAssetRootSpeltWithATrailingSlashConfinesTheSame) {
    // In std::filesystem a trailing slash adds an empty last element, so the two spellings of the
    // root do not compare equal element by element. The empty data directory plays no part here.
    FileUtils slashed{assets.path().string() + "/", {}};
    EXPECT_TRUE(slashed.referencedName("maps/a.tmx", "../ui/x.png").ok());
    EXPECT_FALSE(slashed.referencedName("maps/a.tmx", "../../x.png").ok());
}

}  // namespace
