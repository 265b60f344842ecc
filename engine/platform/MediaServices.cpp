/*
 * Installs the zlib inflater and the SDL text rasteriser on each call, but SDL audio only when
 * asked.
 */
#include "engine/platform/MediaServices.h"

#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlTextRasteriser.h"
#include "engine/platform/zlib/ZlibInflate.h"

namespace engine {

void installMediaServices(bool withAudioDevice) {
    installZlibInflater();
    installSdlTextRasteriser();
    if (withAudioDevice) installSdlAudio();
}

}  // namespace engine
