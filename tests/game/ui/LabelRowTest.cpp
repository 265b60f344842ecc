// A row of centred labels at fixed places: texts that stand apart keep their places,
// longer ones push their neighbours along, and a row past its end takes a smaller size.
// Without a rasteriser a label is half an em wide per character (12 points at 24).

#include "ui/LabelRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/FontRasteriser.h"
#include "support/EngineFixture.h"

namespace {

class LabelRowTest : public EngineTest {
protected:
    LabelRow rowOf(const std::vector<std::string>& texts, const std::vector<float>& xs) {
        LabelRow row;
        for (const std::string& t : texts) {
            engine::LabelTTF* l = engine::LabelTTF::create(t, "Marker Felt", 24);
            l->setPosition(0.f, 270.f);
            scene->addChild(l);
            row.labels.push_back(l);
        }
        row.xs = xs;
        return row;
    }
    static float left(const engine::LabelTTF* l) { return l->getPosition().x - l->getContentSize().width / 2; }
    static float right(const engine::LabelTTF* l) { return l->getPosition().x + l->getContentSize().width / 2; }
};

TEST_F(LabelRowTest, TextsThatStandApartKeepTheirPlaces) {
    ASSERT_EQ(engine::installedFontRasteriser(), nullptr);
    LabelRow row = rowOf({"ab", "cd", "ef"}, {100, 200, 300});
    row.arrange();
    EXPECT_FLOAT_EQ(row.labels[0]->getPosition().x, 100);
    EXPECT_FLOAT_EQ(row.labels[1]->getPosition().x, 200);
    EXPECT_FLOAT_EQ(row.labels[2]->getPosition().x, 300);
    EXPECT_FLOAT_EQ(row.labels[0]->getFontSize(), 24);
}

TEST_F(LabelRowTest, ALongerTextPushesItsRightHandNeighboursAlong) {
    LabelRow row = rowOf({"abcdefghij", "cd", "ef"}, {100, 160, 300});  // 120 wide: 40..160
    row.arrange();
    EXPECT_FLOAT_EQ(row.labels[0]->getPosition().x, 100);
    EXPECT_FLOAT_EQ(left(row.labels[1]), right(row.labels[0]) + row.pushedGap);
    EXPECT_FLOAT_EQ(row.labels[2]->getPosition().x, 300);  // still clear of the pushed one
    EXPECT_FLOAT_EQ(row.labels[1]->getPositionY(), 270);
}

TEST_F(LabelRowTest, ARowPastItsEndTakesASmallerSizeUntilItFits) {
    LabelRow row = rowOf({"abcdefghijklmnop", "abcdefghijklmnop", "abcdefghijklmnop"}, {300, 400, 500});
    row.rightEnd = 796;
    row.arrange();
    EXPECT_LT(row.labels[0]->getFontSize(), 24);
    EXPECT_GE(row.labels[0]->getFontSize(), row.smallestSize);
    EXPECT_LE(right(row.labels[2]), row.rightEnd);
    for (int i = 1; i < 3; ++i) EXPECT_GE(left(row.labels[i]), right(row.labels[i - 1]));
}

}  // namespace
