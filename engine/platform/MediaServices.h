#pragma once
// The platform halves of the engine's media: layer decompression for tile maps, text
// pixels for TTF labels and, with a device, the audio mixer. The application loop,
// tools and tests call it once at start; without it maps with compressed layers fail
// to load, TTF labels draw nothing and the game is silent.

namespace engine {

// `withAudioDevice` false (headless) keeps the silent audio backend.
void installMediaServices(bool withAudioDevice);

}  // namespace engine
