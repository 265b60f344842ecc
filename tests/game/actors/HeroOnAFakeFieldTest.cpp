// The hero on a small fake field, with no battle layer, HUD or battle scene: his
// full-screen skill effect, his HUD line and his black flame go through the field, and
// his timed hits wait at its gate.

#include <memory>
#include <string>
#include <vector>

#include "PlayerTestFixture.h"
#include "support/FakeBattlefield.h"

namespace {

using testing_support::FakeBattlefield;

class HeroOnAFakeFieldTest : public hero_test::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        ground = engine::Node::create();
        scene->addChild(ground);
        field = std::make_unique<FakeBattlefield>(ground);
        hero = Player::nodeWithTheGame(field.get());
        ASSERT_NE(hero, nullptr);
        ground->addChild(hero);
        hero->setPosition(engine::Vec2(400, 100));
        hero->idle();
    }
    // Spends magic down to `magic` (the hero starts full, and with no stones).
    void leaveMagic(float magic) { ASSERT_TRUE(hero->useMagicValue(hero->getMagicValue() - magic)); }
    void TearDown() override {
        HeroTest::TearDown();
        field.reset();
    }

    engine::Node* ground = nullptr;
    std::unique_ptr<FakeBattlefield> field;
};

TEST_F(HeroOnAFakeFieldTest, HisSkillEffectGoesOnTheFieldsFixedLayerAndHisHudLineToTheField) {
    EXPECT_EQ(hero->getSkillArmature()->getParent(), ground);
    leaveMagic(0);
    EXPECT_FALSE(hero->skillSolbrand());
    EXPECT_FALSE(hero->skillEmberorbshu());
    EXPECT_EQ(field->told, (std::vector<std::string>{"status status_nomagic", "status status_nomagic"}));
}

TEST_F(HeroOnAFakeFieldTest, TheBlackFlameWaitsAtAClosedGateAndTheHeroStaysInHisCast) {
    leaveMagic(100);
    field->gateOpen = false;
    ASSERT_TRUE(hero->skillSolbrand());
    runner.stepSeconds(0.25f);  // "solbrand-eye" is 0.2 s
    EXPECT_TRUE(field->told.empty());
    EXPECT_TRUE(hero->getLocked());

    field->openGate();
    EXPECT_EQ(field->told, (std::vector<std::string>{"black flame"}));
    EXPECT_EQ(hero->getActionState(), ActionStateIdle);
    EXPECT_FALSE(hero->getLocked());
}

}  // namespace
