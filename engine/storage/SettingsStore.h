#pragma once
// The settings store: typed values by key, kept in memory and written as one property
// list, "settings.xml", in the data directory (format in docs/formats.md).
//
// flush() replaces the file atomically, so a kill at any moment leaves the previous
// flush or the new one. A file that does not parse is moved aside as
// "settings.xml.corrupt-N" and the store starts empty (every getter gives its
// default); if it cannot be moved aside the store refuses to flush rather than
// overwrite it. A file that cannot be read at all is left alone: the store starts
// empty, refuses to flush, and says so (unreadable()), since it may be good progress.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Value.h"

namespace engine {

class SettingsStore final : public KeyValueStore {
public:
    static constexpr const char* kFileName = "settings.xml";

    // Reads the store's file in `dataDirectory` (absent: starts empty).
    explicit SettingsStore(std::filesystem::path dataDirectory);

    // The store the game uses. Until configureShared() is called it opens on the path
    // resolver's data directory.
    static SettingsStore& shared();
    // Opens the shared store on `dataDirectory`, replacing the one open before.
    static SettingsStore& configureShared(const std::filesystem::path& dataDirectory);

    bool getBoolForKey(const std::string& key, bool defaultValue) const override;
    int getIntegerForKey(const std::string& key, int defaultValue) const override;
    float getFloatForKey(const std::string& key, float defaultValue) const override;
    std::string getStringForKey(const std::string& key,
                                const std::string& defaultValue) const override;
    bool hasKey(const std::string& key) const override { return _values.contains(key); }

    void setBoolForKey(const std::string& key, bool value) override;
    void setIntegerForKey(const std::string& key, int value) override;
    void setFloatForKey(const std::string& key, float value) override;
    void setStringForKey(const std::string& key, const std::string& value) override;

    // Writes the file if anything changed since the last successful flush. A failure is
    // also reported to SaveErrors. Once the storage thread runs (StorageQueue), the write
    // is handed to it and this returns at once; a failure there is reported there and
    // the next flush writes again.
    Status flush() override;

    const std::filesystem::path& filePath() const { return _file; }
    // Empty when the file read cleanly or did not exist; otherwise what was wrong with
    // it and where it was put.
    const std::string& openProblem() const { return _openProblem; }
    // The file exists but could not be read: starting on this store would reset progress.
    bool unreadable() const { return _unreadable; }

    // Runs between writing the temporary file and renaming it (see BeforeRenameHook).
    void setBeforeRenameHook(BeforeRenameHook hook) { _beforeRename = std::move(hook); }

private:
    void load();
    Status write();
    Status flushLater();
    void moveAside(const std::string& why);
    void refuseUnreadable(const std::string& why);
    void set(const std::string& key, Value value);

    std::filesystem::path _directory;
    std::filesystem::path _file;
    ValueDict _values;
    bool _dirty = false;
    std::string _openProblem;
    // Set when a damaged file could not be moved aside: flushing would destroy it.
    std::string _flushRefusal;
    bool _unreadable = false;
    BeforeRenameHook _beforeRename;
    // Set by the storage thread when a write handed to it failed.
    std::shared_ptr<std::atomic<bool>> _laterFailed = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace engine
