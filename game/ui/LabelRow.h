#pragma once
// Centred labels standing in one row at fixed places (the forge's figures). Longer
// texts, as some languages have, push their right-hand neighbours along instead of
// running into them; a row that would then pass its right end takes a smaller size,
// step by step, until it fits. Texts that already stand apart keep their places.

#include <vector>

#include "engine/render/LabelTTF.h"

struct LabelRow {
    std::vector<engine::LabelTTF*> labels;  // left to right; null entries are skipped
    std::vector<float> xs;                  // each label's own centre
    float fontSize = 24.f;
    float smallestSize = 16.f;
    float gap = 4.f;                        // two texts closer than this are pushed apart ...
    float pushedGap = 10.f;                 // ... to stand this far apart
    float rightEnd = 796.f;

    // Places the row for the texts it holds now.
    void arrange() const;
};
