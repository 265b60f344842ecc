#pragma once
// The game's one path resolver.
//
// Asset names ("maps/level1-1-1.tmx") resolve against the asset root set at start;
// absolute paths are taken as they stand. Everything the game writes (settings,
// inventory, reports) lives in the data directory, which is created when first needed.
// Names are only ever opened as files: nothing here hands a name to a shell. Names written
// inside data files go through referencedName(), which keeps them under the asset root.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/Result.h"

namespace engine {

class FileUtils {
public:
    FileUtils() = default;
    FileUtils(std::filesystem::path assetRoot, std::filesystem::path dataDirectory);

    // The instance the game uses; the start code sets its asset root and data directory.
    static FileUtils& shared();
    // $XDG_DATA_HOME/kaelun, else $HOME/.local/share/kaelun (each only when absolute);
    // empty when there is neither: the caller must ask for a directory rather than
    // scatter saves over whatever folder the program was started in.
    static std::filesystem::path defaultDataDirectory();

    void setAssetRoot(std::filesystem::path root) { _assetRoot = std::move(root); }
    const std::filesystem::path& assetRoot() const { return _assetRoot; }

    // Only remembers the directory; ensureDataDirectory() creates and checks it.
    void setDataDirectory(std::filesystem::path dir) { _dataDirectory = std::move(dir); }
    const std::filesystem::path& dataDirectory() const { return _dataDirectory; }
    // Creates the data directory if needed; fails with a message when it cannot be
    // created or written.
    Result<std::filesystem::path> ensureDataDirectory() const;
    // `name` inside the data directory (absolute names stay as they are).
    std::filesystem::path dataPath(std::string_view name) const;

    // Where an asset name lives: absolute names unchanged, others under the asset root.
    std::filesystem::path fullPathForFilename(std::string_view name) const;
    bool isFileExist(std::string_view name) const;
    // A file named inside the data file `referencingFile` (a map's tileset, a tileset's
    // picture, a font's page, a sheet's texture), taken from that file's folder. Data files
    // under the asset root may only name files under it: a name that climbs out with "../",
    // or an absolute one elsewhere, is refused, so a replaced data file cannot make the game
    // read any other file of the machine. A file outside the root (named by a path, not by
    // the game's data) may only name files in its own folder and below. The message quotes
    // the name and where it had to stay.
    Result<std::string> referencedName(std::string_view referencingFile, std::string_view name) const;
    // Whether the asset `name` (or absolute path) lies under the asset root, by its
    // spelling: "../" and absolute names count where they lead.
    bool isUnderAssetRoot(std::string_view name) const;
    // The whole file as bytes, or an error naming the file and the reason.
    Result<std::string> readFile(std::string_view name) const;

private:
    std::filesystem::path _assetRoot;
    std::filesystem::path _dataDirectory;
};

// Reads a file by full path; the message names `shownName` (what the caller asked for).
Result<std::string> readWholeFile(const std::filesystem::path& path, std::string_view shownName);

}  // namespace engine
