/*
 * Writes new contents to a temporary file and swaps it in by rename, starting each step only after
 * the one before it succeeded. Failures come back as a Status with the path, the step and the
 * system's reason. A failed write or rename removes the temporary file, while a hook that returns
 * false leaves it in place.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {

namespace fs = std::filesystem;

namespace {

Status failure(const fs::path& p, const char* what, int err) {
    return Status::failure(p.string() + ": " + what + ": " + std::strerror(err));
}

// Writes every byte, riding out short writes and signals.
bool writeAll(int fd, std::string_view bytes) {
    // write() may take fewer bytes than asked: with 10 given and 4 taken, the loop goes on with
    // the last 6.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

Status writeSynced(const fs::path& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure(path, "cannot create", errno);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        // errno is saved first because close() and unlink() may overwrite it.
        int err = errno;
        ::close(fd);
        ::unlink(path.c_str());
        return failure(path, "cannot write", err);
    }
    if (::close(fd) != 0) return failure(path, "cannot close", errno);
    return success();
}

}  // namespace

Status syncDirectory(const fs::path& dir) {
    // A target such as "save.dat" has an empty parent path, which stands for the current
    // directory.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failure(dir, "cannot open directory", errno);
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    // Some file systems cannot sync a directory; the rename is as durable as they allow.
    if (rc != 0 && err != EINVAL && err != EROFS) return failure(dir, "cannot sync directory", err);
    return success();
}

Status writeFileAtomically(const fs::path& target, std::string_view bytes,
                           const BeforeRenameHook& beforeRename) {
    fs::path temp = target;
    // Staying beside the target keeps the temporary file on the same file system, which rename()
    // needs.
    temp += ".tmp";
    if (auto written = writeSynced(temp, bytes); !written) return written;
    if (beforeRename && !beforeRename(temp)) {
        return Status::failure(target.string() + ": write interrupted before rename");
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return failure(target, "cannot replace", err);
    }
    return syncDirectory(target.parent_path());
}

}  // namespace engine
