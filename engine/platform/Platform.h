#pragma once
// Platform services that need no window: the picture decoder and PNG writing.
// Tools and tests call installImageDecoder() before loading pictures; runApplication
// does it by itself.

#include <string>

#include "engine/render/ImageDecoder.h"
#include "engine/storage/Result.h"

namespace engine {

// Installs the SDL2_image decoder into the texture cache (idempotent).
void installImageDecoder();
// Writes the pixels as a PNG file; the message names the file on failure.
Status savePng(const Image& image, const std::string& path);
// Whether other processes may open the files this run opens (a desktop's files may be;
// a web page's in-memory file system belongs to its run alone). Each runner answers.
bool filesAreSharedWithOtherProcesses();
// Whether the command line holds a web page's address (read leniently: links carry tags
// of their own) rather than options someone typed.
bool commandLineIsAnAddress();
// Whether the game's window itself can switch to fullscreen (a page has its own button).
bool windowCanGoFullscreen();
// Whether the run may start threads of its own (a page built without them may not).
bool runnerHasThreads();

}  // namespace engine
