#include "ui/LabelRow.h"

#include <string>

namespace {

// Places the labels from their own centres, pushed right where they would overlap;
// returns the right edge of the last one.
float place(const LabelRow& row) {
    float previousRight = -1e9f;
    for (size_t i = 0; i < row.labels.size() && i < row.xs.size(); ++i) {
        engine::LabelTTF* l = row.labels[i];
        if (!l) continue;
        const float half = l->getContentSize().width / 2;
        float x = row.xs[i];
        if (!l->getString().empty()) {
            // A caption's trailing space is room already, not letters.
            const std::string& text = l->getString();
            const float trailing = l->measureText(text) - l->measureText(text.substr(0, text.find_last_not_of(' ') + 1));
            if (x - half < previousRight + row.gap) x = previousRight + row.pushedGap + half;
            previousRight = x + half - trailing;
        }
        l->setPosition(x, l->getPosition().y);
    }
    return previousRight;
}

}  // namespace

void LabelRow::arrange() const {
    for (float size = fontSize;; size -= 2.f) {
        for (engine::LabelTTF* l : labels)
            if (l && l->getFontSize() != size) l->setFontSize(size);
        if (place(*this) <= rightEnd || size - 2.f < smallestSize) return;
    }
}
