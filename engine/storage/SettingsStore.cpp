#include "engine/storage/SettingsStore.h"

#include <system_error>

#include "engine/storage/FileUtils.h"
#include "engine/storage/MoveAside.h"
#include "engine/storage/Plist.h"
#include "engine/storage/SaveErrors.h"
#include "engine/storage/StorageQueue.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<SettingsStore>& sharedSlot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

SettingsStore::SettingsStore(fs::path dataDirectory)
    : _directory(std::move(dataDirectory)), _file(_directory / kFileName) {
    load();
}

SettingsStore& SettingsStore::shared() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_unique<SettingsStore>(FileUtils::shared().dataDirectory());
    return *slot;
}

SettingsStore& SettingsStore::configureShared(const fs::path& dataDirectory) {
    // Assigning destroys the previous store, so references obtained earlier from shared() dangle
    // and changes not yet flushed are gone.
    sharedSlot() = std::make_unique<SettingsStore>(dataDirectory);
    return *sharedSlot();
}

void SettingsStore::load() {
    std::error_code ec;
    // Only a definite "not there" counts as a fresh start. If the existence check itself fails,
    // the read below goes ahead and its error decides.
    if (!fs::exists(_file, ec) && !ec) return;
    auto bytes = readWholeFile(_file, _file.string());
    if (!bytes) return refuseUnreadable(bytes.error());
    auto parsed = Plist::parse(bytes.value(), _file.string());
    if (!parsed) return moveAside(parsed.error());
    if (!parsed.value().isDict()) {
        return moveAside(_file.string() + ": holds a " + parsed.value().typeName() +
                         ", expected a dict of settings");
    }
    _values = std::move(parsed.value().dict());
}

void SettingsStore::moveAside(const std::string& why) {
    if (auto aside = engine::moveAside(_file)) {
        syncDirectory(_directory);
        _openProblem = why + "; kept as " + aside->filename().string() + ", starting empty";
        return;
    }
    _openProblem = why + "; could not be moved aside, so it will not be overwritten";
    _flushRefusal = _file.string() + ": not saved, the damaged file could not be moved aside";
}

// A file that cannot be read (permissions, a directory in its place, an I/O error) may
// hold good progress: it is neither moved nor written over, and the game must not start
// on an empty store as if it were a new install.
void SettingsStore::refuseUnreadable(const std::string& why) {
    _unreadable = true;
    _openProblem = why + "; it is left as it is";
    _flushRefusal = _file.string() + ": not saved, the file could not be read and is left as it is";
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* v = _values.find(key);
    return v ? v->asBool(defaultValue) : defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* v = _values.find(key);
    return v ? v->asInt(defaultValue) : defaultValue;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) const {
    const Value* v = _values.find(key);
    return v ? v->asFloat(defaultValue) : defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) const {
    const Value* v = _values.find(key);
    return v ? v->asString(defaultValue) : defaultValue;
}

void SettingsStore::set(const std::string& key, Value value) {
    // An equal value leaves _dirty alone, so the next flush can skip the disk. Equality includes
    // the kind: integer 1 set over real 1.0 is a change.
    if (const Value* old = _values.find(key); old && *old == value) return;
    _values.set(key, std::move(value));
    _dirty = true;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) { set(key, Value(value)); }
void SettingsStore::setIntegerForKey(const std::string& key, int value) { set(key, Value(value)); }
// Widening float to double is exact, so getFloatForKey() narrows the stored real back to the same
// number.
void SettingsStore::setFloatForKey(const std::string& key, float value) {
    set(key, Value(static_cast<double>(value)));
}
void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Value(value));
}

namespace {

Status writeInto(const fs::path& directory, const fs::path& file, const std::string& bytes,
                 const BeforeRenameHook& beforeRename) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) {
        return Status::failure("data directory '" + directory.string() + "': cannot create: " + ec.message());
    }
    return writeFileAtomically(file, bytes, beforeRename);
}

}  // namespace

Status SettingsStore::flush() {
    if (_flushRefusal.empty() && StorageQueue::shared().running()) return flushLater();
    Status written = write();
    // The file on disk stays the last good one; what changed stays in memory and the
    // next flush tries again.
    if (!written) SaveErrors::report(written.error());
    return written;
}

Status SettingsStore::write() {
    if (!_flushRefusal.empty()) return Status::failure(_flushRefusal);
    if (!_dirty) return success();
    Status written = writeInto(_directory, _file, Plist::serialize(Value(_values)), _beforeRename);
    if (written) _dirty = false;
    return written;
}

// The file as it stands now goes to the storage thread. A write that fails there is
// reported there, and the next flush writes again, as a failed flush here would.
Status SettingsStore::flushLater() {
    if (_laterFailed->exchange(false)) _dirty = true;
    if (!_dirty) return success();
    _dirty = false;
    StorageQueue::shared().submit([directory = _directory, file = _file, bytes = Plist::serialize(Value(_values)),
                                   hook = _beforeRename, failed = _laterFailed] {
        Status written = writeInto(directory, file, bytes, hook);
        if (written) return;
        SaveErrors::report(written.error());
        failed->store(true);
    });
    return success();
}

}  // namespace engine
