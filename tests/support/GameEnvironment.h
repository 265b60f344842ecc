#pragma once
// Points the game at its own assets and a fresh data directory, as the executable
// does at start: pictures decode, map layers inflate, the settings store lives in
// `dataDir` and the inventory in memory (tests that count gifts install their own
// afterwards).

#include <filesystem>
#include <memory>

#include "engine/platform/Platform.h"
#include "engine/platform/zlib/ZlibInflate.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Inventory.h"
#include "engine/storage/MemoryInventory.h"
#include "engine/storage/SettingsStore.h"

namespace testing_support {

inline void useGameAssets(const std::filesystem::path& dataDir) {
    engine::installImageDecoder();
    engine::installZlibInflater();
    engine::FileUtils::shared().setAssetRoot(KAELUN_ASSETS_DIR);
    engine::FileUtils::shared().setDataDirectory(dataDir);
    engine::SettingsStore::configureShared(dataDir);
    engine::Inventory::setShared(std::make_unique<engine::MemoryInventory>());
}

}  // namespace testing_support
