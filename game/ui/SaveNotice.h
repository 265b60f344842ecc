#pragma once
// Tells the player, once, that progress could not be saved and why: a dark strip across
// the top of whatever screen is showing, for a few seconds. It takes no touches, so the
// game plays on (with the last good save) underneath.

#include <string>

namespace engine {
class Node;
}

class SaveNotice {
public:
    // Watches the stores' failures from now on (every frame, on the director's scheduler).
    static void watch();
    // The strip for `problem` (its paths cut to file names, its length to one line),
    // removing itself after `seconds`.
    static engine::Node* create(const std::string& problem, float seconds);
    static std::string shortReason(const std::string& problem);
};
