// The hero's make-up: statistics from his level and the profile, his body and boxes
// from the armature, and the health and magic he brings into a level and keeps there.

#include "PlayerTestFixture.h"
#include "data/ParamManager.h"

namespace hero_test {
namespace {

using engine::Rect;
using engine::Vec2;

// ---- on his own ----

TEST_F(HeroTest, StatisticsFollowTheExperienceLevel) {
    // One saved level and the statistics a new hero must derive from it.
    struct Case {
        int savedLevel;
        int level;  // a stored level below 1 reads as 1
        float maxHP, maxMagic, damage, expToNext;
    };
    // With L as the level that is read, the rows fit 100 + 100 L health, 100 + 10 L magic, 10 + L
    // damage and 200 L squared experience. For level 5 that is 600, 150, 15 and 5000.
    const Case cases[] = {
        {0, 1, 200, 110, 11, 200}, {1, 1, 200, 110, 11, 200}, {2, 2, 300, 120, 12, 800}, {5, 5, 600, 150, 15, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedLevel);
        // The hero takes his level from the profile when he is made, so storing it later would not
        // change him.
        profile()->setExpLevel(c.savedLevel);
        ASSERT_NE(makeHero(), nullptr);
        EXPECT_EQ(hero->getExpLevel(), c.level);
        EXPECT_FLOAT_EQ(hero->getMaxHP(), c.maxHP);
        EXPECT_FLOAT_EQ(hero->getInitHP(), c.maxHP);
        EXPECT_FLOAT_EQ(hero->getCurHP(), c.maxHP);
        EXPECT_FLOAT_EQ(hero->getMaxMagic(), c.maxMagic);
        EXPECT_FLOAT_EQ(hero->getMagicValue(), c.maxMagic);
        EXPECT_FLOAT_EQ(hero->getDamage(), c.damage);
        EXPECT_FLOAT_EQ(hero->getExpToNextLevel(), c.expToNext);
        EXPECT_FLOAT_EQ(hero->getWalkSpeed(), 400);
        // The guardian's health is twice the hero's.
        hero->setCurAegorHP(c.maxHP);
        // Setting the guardian's health to the hero's maximum reads as half: 200 of 400 at level
        // 1.
        EXPECT_FLOAT_EQ(hero->getAegorHPPercent(), 50);
        hero->removeFromParent();
    }
}

TEST_F(HeroTest, BodyAndBoxesComeFromTheArmature) {
    ASSERT_NE(makeHero(), nullptr);
    EXPECT_FLOAT_EQ(hero->getCenterToSides(), kBodyWidth / 2);
    EXPECT_FLOAT_EQ(hero->getCenterToBottom(), kBodyHeight / 2);
    EXPECT_EQ(hero->getHitbox().relative, Rect(-40, -60, 80, 120));
    // The actual box is the relative one moved by the hero's position of (400, 100): -40 + 400 =
    // 360 and -60 + 100 = 40.
    EXPECT_EQ(hero->getHitbox().actual, Rect(360, 40, 80, 120));
    // The attack box begins at x 40, where the hitbox ends, so it covers the space just in front
    // of the body.
    EXPECT_EQ(hero->getAttackBox().relative, Rect(40, 0, 80, 30));

    engine::Armature* body = hero->getBodyArmature();
    EXPECT_EQ(body->getParent(), hero);
    EXPECT_EQ(body->getZOrder(), 1);
    EXPECT_EQ(body->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(body->getAnimation()->getSpeedScale(), 0.5f);

    engine::Armature* skill = hero->getSkillArmature();
    EXPECT_FALSE(skill->isVisible());
    EXPECT_EQ(skill->getPosition(), Vec2(400, 240));
    EXPECT_FLOAT_EQ(skill->getAnimation()->getSpeedScale(), 0.5f);
    EXPECT_EQ(Player::getCurPlayer(), hero);
}

TEST_F(HeroTest, CarriedThingsAndSwordComeFromTheProfile) {
    profile()->setriceNum(3);
    profile()->setBlueStone(4);
    profile()->setWeaponIndex(2);
    ASSERT_NE(makeHero(), nullptr);
    EXPECT_EQ(hero->getRiceNum(), 3);
    EXPECT_EQ(hero->getBlueStoneNum(), 4);
    EXPECT_EQ(hero->getWeaponIndex(), 2);
}

TEST_F(HeroTest, DamageFollowsSwordUpgradeAndLevel) {
    giveItem(kItemReedfangUpdata, 2);
    giveItem(kItemVoltwingUpdata, 3);
    giveItem(kItemDuskhiltUpdata, 1);
    profile()->setExpLevel(4);
    struct Case {
        int sword;
        float normal, crit;
        int dodge;
    };
    // Upgrades add 10, 15 and 30 to the damage of swords 0, 1 and 2. Voltwing with three: 30 + 45,
    // then level 4 and a fixed 10, make 89. Its critical damage is 50 + 45 plus twice the hero's
    // own damage of 14, so 123. Dodge is 2 percent for each voltwing upgrade and 5 for each
    // duskhilt one.
    const Case cases[] = {
        {0, 20 + 20 + 4 + 10, 30 + 20 + 2 * 14, 0},
        {1, 30 + 45 + 4 + 10, 50 + 45 + 2 * 14, 6},
        {2, 100 + 30 + 4 + 10, 200 + 30 + 2 * 14, 5},
    };
    ASSERT_NE(makeHero(), nullptr);
    for (const Case& c : cases) {
        hero->switchWeapon(c.sword, false);
        EXPECT_FLOAT_EQ(hero->getDamageNormal(0), c.normal) << c.sword;
        EXPECT_FLOAT_EQ(hero->getDamageCrit(0), c.crit) << c.sword;
        EXPECT_EQ(hero->getDodge(), c.dodge) << c.sword;
        // A dodge in percent becomes a chance, not an integer quotient of 0.
        EXPECT_FLOAT_EQ(hero->getBlockRate(), float(c.dodge) / 100.f) << c.sword;
    }
    // Damage kinds without a formula give 0: kind 1 has no normal damage, and kind 2, the
    // fireball, has no critical damage.
    EXPECT_FLOAT_EQ(hero->getDamageNormal(1), 0);
    EXPECT_FLOAT_EQ(hero->getDamageCrit(2), 0);
}

TEST_F(HeroTest, DodgeIsCappedAtForty) {
    // Without the cap these would give 25 * 2 = 50 and 9 * 5 = 45 percent, so both swords go over
    // it.
    giveItem(kItemVoltwingUpdata, 25);
    giveItem(kItemDuskhiltUpdata, 9);
    ASSERT_NE(makeHero(), nullptr);
    for (int sword : {1, 2}) {
        hero->switchWeapon(sword, false);
        EXPECT_EQ(hero->getDodge(), 40);
        EXPECT_FLOAT_EQ(hero->getBlockRate(), 0.4f);
    }
}

TEST_F(HeroTest, FireballDamageUsesTheSkillLevelAndTheHeroLevel) {
    giveItem(kItemEmberorbUpdata, 2);
    profile()->setExpLevel(3);
    ASSERT_NE(makeHero(), nullptr);
    // Two upgrades mean skill level 3, as the first level needs none.
    const int skillDamage = ParamManager::getSkillInfoByTypeAndLever(1, 3)->damage;
    // Twice the hero's level and 30 come with the skill, and 3 + 10 is the hero's own damage; at
    // level 3 they add 49 to the skill's damage.
    EXPECT_FLOAT_EQ(hero->getDamageNormal(2), float(skillDamage + 2 * 3 + 30 + 3 + 10));
}

TEST_F(HeroTest, EveryFrameSavesHealthAndMagic) {
    ASSERT_NE(makeHero(), nullptr);
    hero->hurtWithDamage(0, 45, false, false, 2);
    hero->useMagicValue(20);
    // One frame step is enough to write both values: 200 - 45 = 155 health and 110 - 20 = 90
    // magic.
    hero->update(1.f / 60);
    EXPECT_FLOAT_EQ(profile()->getHealthValue(), 155);
    EXPECT_FLOAT_EQ(profile()->getMagicValue(), 90);
}

// ---- in a real battle ----

TEST_F(BattleTest, TheHeroStandsOnTheBattlefieldWithHisEffectsOnTheSkillLayer) {
    startBattle();
    EXPECT_EQ(hero->getTheGame(), game);
    // In a battle the skill armature hangs on the battlefield's skill layer and not on the hero,
    // unlike his body.
    EXPECT_EQ(hero->getSkillArmature()->getParent(), battle->getSkillLayer());
    EXPECT_EQ(hero->getSkillArmature()->getZOrder(), 1);
    EXPECT_FALSE(hero->getSkillArmature()->isVisible());
    EXPECT_GT(hero->getCenterToSides(), 0);
    EXPECT_GT(hero->getCenterToBottom(), 0);
}

TEST_F(BattleTest, VitalsCarryOverFromTheLevelBeforeButNotIntoAScene) {
    struct Case {
        int level;
        float hp, magic;
    };
    // The first level ignores the stored 123 and 45 and starts him full; the second takes them
    // over.
    const Case cases[] = {{1, 200, 110}, {2, 123, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Stored again for every row, because a living hero writes his own health and magic to the
        // profile each frame and would replace them.
        profile()->setHealthValue(123);
        profile()->setMagicValue(45);
        startBattle(1, c.level, 0.f);
        EXPECT_FLOAT_EQ(hero->getCurHP(), c.hp);
        EXPECT_FLOAT_EQ(hero->getMagicValue(), c.magic);
    }
}

}  // namespace
}  // namespace hero_test
