/*
 * Resolves names to paths, reads whole files and decides which files a data file may name.
 * Relative asset names become paths in fullPathForFilename(), which the existence check,
 * readFile() and the containment tests all go through; dataPath() does the same for the data
 * directory. The two folders are the only state, and the methods here read them afresh, so a
 * changed root applies from the next call. Filesystem queries take an error_code, so an OS failure
 * becomes a false or a Result message, not an exception.
 */
#include "engine/storage/FileUtils.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A NUL inside a name would silently cut it short when the name reaches the OS.
bool holdsNul(std::string_view name) { return name.find('\0') != std::string_view::npos; }

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// By spelling alone: symbolic links inside the folder are the installer's to choose.
bool liesUnder(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    fs::path base = fs::absolute(folder, ec).lexically_normal();
    if (!base.has_filename()) base = base.parent_path();  // "assets/" compares as "assets"
    // The comparison goes by whole path components, so "assets2/x" relative to "assets" is
    // "../assets2/x" and is refused, though the text starts alike. The folder itself gives "." and
    // counts as inside.
    const fs::path inside = fs::absolute(path, ec).lexically_normal().lexically_relative(base);
    return !ec && !inside.empty() && *inside.begin() != "..";
}

}  // namespace

FileUtils::FileUtils(fs::path assetRoot, fs::path dataDirectory)
    : _assetRoot(std::move(assetRoot)), _dataDirectory(std::move(dataDirectory)) {}

FileUtils& FileUtils::shared() {
    // Built on the first call, so the environment is read once; later changes to it have no effect
    // here.
    static FileUtils instance("assets", defaultDataDirectory());
    return instance;
}

fs::path FileUtils::defaultDataDirectory() {
    // Testing the first character also rejects a variable that is set but empty, which then falls
    // through to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return fs::path(xdg) / "kaelun";
    }
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        return fs::path(home) / ".local" / "share" / "kaelun";
    }
    return {};
}

Result<fs::path> FileUtils::ensureDataDirectory() const {
    if (_dataDirectory.empty()) {
        return Result<fs::path>::failure("data directory: not set");
    }
    std::error_code ec;
    fs::create_directories(_dataDirectory, ec);
    // An existing directory is no error, so the outcome is judged by `ec`, not by the returned
    // bool.
    if (ec) {
        return Result<fs::path>::failure("data directory " + quoted(_dataDirectory) +
                                         ": cannot create: " + ec.message());
    }
    if (!fs::is_directory(_dataDirectory, ec)) {
        return Result<fs::path>::failure("data directory " + quoted(_dataDirectory) +
                                         ": not a directory");
    }
    // Creating an entry in a directory takes both write and search permission.
    if (::access(_dataDirectory.c_str(), W_OK | X_OK) != 0) {
        return Result<fs::path>::failure("data directory " + quoted(_dataDirectory) +
                                         ": not writable: " + std::strerror(errno));
    }
    return _dataDirectory;
}

// With no data directory set, a relative name stays relative to the working directory.
fs::path FileUtils::dataPath(std::string_view name) const {
    fs::path p(name);
    return p.is_absolute() ? p : _dataDirectory / p;
}

fs::path FileUtils::fullPathForFilename(std::string_view name) const {
    fs::path p(name);
    // An empty name stays empty; joined to the root it would name the root folder itself.
    if (p.empty() || p.is_absolute()) return p;
    return _assetRoot / p;
}

Result<std::string> FileUtils::referencedName(std::string_view referencingFile, std::string_view name) const {
    using R = Result<std::string>;
    if (holdsNul(name)) return R::failure("'" + std::string(name.substr(0, name.find('\0'))) + "' holds a NUL byte");
    const fs::path written{std::string(name)};
    // "../tiles/a.png" written in "maps/one.tmx" becomes "tiles/a.png". Normalising comes before
    // the checks, so they judge where the name leads.
    const fs::path resolved = written.is_absolute()
                                  ? written.lexically_normal()
                                  : (fs::path(std::string(referencingFile)).parent_path() / written).lexically_normal();
    const fs::path full = fullPathForFilename(resolved.generic_string());
    if (isUnderAssetRoot(referencingFile)) {
        if (!liesUnder(full, _assetRoot)) {
            return R::failure("'" + std::string(name) + "' lies outside the asset root " + quoted(_assetRoot));
        }
    } else {
        // For "/mods/a/map.tmx", "pic.png" passes, while "../b.png" leads to "/mods/b.png" and is
        // refused.
        const fs::path folder = fullPathForFilename(referencingFile).parent_path();
        if (!liesUnder(full, folder)) {
            return R::failure("'" + std::string(name) + "' lies outside the folder of " + std::string(referencingFile));
        }
    }
    // Returns an asset name, not `full`: readFile() adds the root itself, and a relative root
    // would otherwise be prefixed twice.
    return resolved.generic_string();
}

bool FileUtils::isUnderAssetRoot(std::string_view name) const { return liesUnder(fullPathForFilename(name), _assetRoot); }

bool FileUtils::isFileExist(std::string_view name) const {
    if (name.empty() || holdsNul(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(fullPathForFilename(name), ec);
}

Result<std::string> FileUtils::readFile(std::string_view name) const {
    if (name.empty()) return Result<std::string>::failure("(empty file name): no file named");
    if (holdsNul(name)) {
        return Result<std::string>::failure(std::string(name.substr(0, name.find('\0'))) +
                                            ": file name holds a NUL byte");
    }
    return readWholeFile(fullPathForFilename(name), name);
}

Result<std::string> readWholeFile(const fs::path& path, std::string_view shownName) {
    std::string shown(shownName);
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        return Result<std::string>::failure(shown + ": file not found (looked for " +
                                            quoted(path) + ")");
    }
    // Opening a directory for reading can succeed on Linux, so it is ruled out before the stream
    // is made.
    if (fs::is_directory(path, ec)) {
        return Result<std::string>::failure(shown + ": is a directory, not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Result<std::string>::failure(shown + ": cannot open: " + std::strerror(errno));
    }
    std::ostringstream bytes;
    // An empty file inserts nothing and sets the fail bit on `bytes`, not on `in`, so it comes
    // back as a successful empty string.
    bytes << in.rdbuf();
    if (in.bad()) {
        return Result<std::string>::failure(shown + ": read error");
    }
    return std::move(bytes).str();
}

}  // namespace engine
