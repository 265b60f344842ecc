#pragma once
// Replaces a file so that a crash or power cut at any moment leaves either the old
// contents or the new ones, never a mix: write a temporary file beside it, sync it,
// rename it over the target, then sync the directory so the rename itself is durable.

#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/storage/Result.h"

namespace engine {

// Called once the temporary file is written and synced, before the rename. Returning
// false abandons the write there, exactly as a crash at that point would: tests use it
// to prove the old file survives.
using BeforeRenameHook = std::function<bool(const std::filesystem::path& tempFile)>;

// The temporary file is `target` + ".tmp"; a leftover one from a crash is overwritten.
Status writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           const BeforeRenameHook& beforeRename = {});

// Syncs a directory so that renames and creations inside it survive a power cut.
Status syncDirectory(const std::filesystem::path& dir);

}  // namespace engine
