// The hero's sound effects, in one place so the audio dependency stays small.

#include "actors/Player.h"
#include "app/Config.h"

void Player::playSound(const char* file) const {
    if (!Config::isSoundOn()) return;
    // The audio engine is not in the tree yet; effects stay silent until it lands.
    (void)file;
}
