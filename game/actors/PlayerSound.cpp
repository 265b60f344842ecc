// The hero's sound effects, played only while the player has sound switched on.

#include "actors/Player.h"
#include "app/Config.h"
#include "engine/audio/AudioEngine.h"

void Player::playSound(const char* file) const {
    if (!Config::isSoundOn()) return;
    engine::AudioEngine::getInstance().playEffect(file, false, stereoPlace());
}
