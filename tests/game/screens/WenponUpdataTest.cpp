// The sword forge: figures per sword and level, single forges against the shared random
// source, ten-times forges with their guaranteed successes, and what gold allows.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/ResMgr.h"
#include "battle/GameLayer.h"
#include "engine/platform/sqlite/SqliteInventory.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/screens/ProgressionFixture.h"
#include "screens/WenponUpdata.h"

namespace {

// The tabs stand in sword order: 0 Reedfang, 1 Voltwing, 2 Duskhilt. The level items below use the
// same order, because a test case's sword number indexes both arrays.
const engine::Vec2 kTabAt[3] = {{135, 355}, {135, 255}, {135, 155}};
const engine::Vec2 kForgeAt{630, 217};
const engine::Vec2 kForgeTenAt{630, 140};
const char* const kLevelItems[3] = {kItemReedfangUpdata, kItemVoltwingUpdata, kItemDuskhiltUpdata};

// Builds an expected label from the same string table the screen uses, so the tests hold whatever
// the language. For a chance of 50 the number goes between the strings of "weapon_des_1" and
// "des_end".
std::string des(const char* first, int n, const char* second) {
    ResMgr* strings = ResMgr::getInstance();
    return strings->getString(first) + std::to_string(n) + strings->getString(second);
}

// A seed whose next `draws` values of GetRandomInt(0, 100) all satisfy `wanted`.
template <class Pred>
int64_t seedWhoseDraws(int draws, Pred wanted) {
    // Seeds are tried from 1 upwards until one fits. Checking a seed uses up its draws, so the
    // caller must lock the returned seed again to have them come up in the forge. The rarest
    // request here, four draws below 10, fits roughly one seed in ten thousand, well within the
    // limit.
    for (int64_t seed = 1; seed < 1000000; ++seed) {
        engine::Random::lockSeed(seed);
        bool all = true;
        // The first unwanted draw ends the inner loop, and the next seed starts afresh.
        for (int i = 0; i < draws && all; ++i) all = wanted(GetRandomInt(0, 100));
        if (all) return seed;
    }
    // An ASSERT cannot be used here, since its bare return does not compile in a function with a
    // return value. The failure is recorded and the test runs on with seed 0.
    ADD_FAILURE() << "no such seed";
    return 0;
}

// Shared base of the forge tests. A test first sets gold, levels and forge counts, then opens the
// screen, locks a seed if rolls matter, and taps. Results are read from the inventory, the profile
// and the screen's labels and badges.
class WenponUpdataTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The forge's own tutorial would take every touch; it has its own tests.
        finishUpgradeTutorial();
    }
    // The pointer comes from the screen's own static accessor, which gives null once the screen
    // has been left. It must not be used after the scene is popped.
    WenponUpdata* openForge() {
        open(WenponUpdata::scene());
        return WenponUpdata::getCurWeaponUpdataScene();
    }
    // Result badges of forges still on screen.
    int badges(WenponUpdata* forge, const char* frame) const {
        // A badge is recognised by its picture together with its z-order of -7, so that other
        // sprites on the screen are not counted. If the screen puts its badges at another order,
        // this number must follow: several tests expect a count of 0 and would not notice.
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance().spriteFrameByName(frame);
        int n = 0;
        for (engine::Node* child : forge->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && child->getZOrder() == -7 && sprite->isFrameDisplayed(wanted)) ++n;
        }
        return n;
    }
};

// The level is the stored one, counted from 0, and the chance is in percent.
struct ChanceCase {
    const char* name;
    int sword;
    int level;
    int chance;
};

class ForgeChanceTest : public WenponUpdataTest, public testing::WithParamInterface<ChanceCase> {};

TEST_P(ForgeChanceTest, ChanceFallsPerLevelDownToTheSwordsMinimum) {
    const ChanceCase& c = GetParam();
    setBalance(kLevelItems[c.sword], c.level);
    WenponUpdata* forge = openForge();
    ASSERT_NE(forge, nullptr);
    // The tab is tapped for sword 0 too, although the screen opens on it, so all cases take the
    // same path.
    runner.tap(kTabAt[c.sword]);
    ASSERT_EQ(forge->getSelectedWeapon(), c.sword);
    EXPECT_EQ(forge->getChanceText(), des("weapon_des_1", c.chance, "des_end"));
    // The label counts from 1: a stored level of 0 is shown as "1".
    EXPECT_EQ(forge->getLevelText(), std::to_string(c.level + 1));
}

// Each sword has a case at the level where its minimum is reached. Duskhilt has 40 at level 3 and
// 30 at level 4, and Voltwing still has 20 at level 5, which shows that the chance stops falling.
INSTANTIATE_TEST_SUITE_P(
    Swords, ForgeChanceTest,
    testing::Values(ChanceCase{"VoltwingLevel0", 1, 0, 60}, ChanceCase{"VoltwingLevel2AtMinimum", 1, 2, 20},
                    ChanceCase{"VoltwingLevel5", 1, 5, 20}, ChanceCase{"DuskhiltLevel3", 2, 3, 40},
                    ChanceCase{"DuskhiltLevel4AtMinimum", 2, 4, 30}, ChanceCase{"ReedfangLevel1", 0, 1, 30},
                    ChanceCase{"ReedfangLevel2AtMinimum", 0, 2, 10}),
    [](const testing::TestParamInfo<ChanceCase>& tp) { return tp.param.name; });

// The figures are kept as the text on the screen, so signs and percent marks are compared as well.
struct FiguresCase {
    const char* name;
    int sword;
    int level;
    const char* dodge;
    const char* dodgeGrow;
    const char* price;
    const char* tenTimesPrice;
};

class ForgeFiguresTest : public WenponUpdataTest, public testing::WithParamInterface<FiguresCase> {};

TEST_P(ForgeFiguresTest, DodgeStopsAt40AndPricesFollowTheSword) {
    const FiguresCase& c = GetParam();
    setBalance(kLevelItems[c.sword], c.level);
    WenponUpdata* forge = openForge();
    runner.tap(kTabAt[c.sword]);
    EXPECT_EQ(forge->getDodgeText(), c.dodge);
    EXPECT_EQ(forge->getDodgeGrowText(), c.dodgeGrow);
    EXPECT_EQ(forge->getSinglePriceText(), c.price);
    EXPECT_EQ(forge->getTenTimesPriceText(), c.tenTimesPrice);
}

// Voltwing gains 2 % dodge a level, so level 3 shows 6 %. Duskhilt gains 5 %: level 7 gives 35 %
// with one step left, level 8 gives 40 % and a growth of 0. Ten forges cost 8.5 times one, as in
// 200 and 1700 or 300 and 2550.
INSTANTIATE_TEST_SUITE_P(
    Swords, ForgeFiguresTest,
    testing::Values(FiguresCase{"Reedfang", 0, 4, "0%", "+0%", "200", "1700"},
                    FiguresCase{"VoltwingLevel3", 1, 3, "6%", "+2%", "300", "2550"},
                    FiguresCase{"DuskhiltLevel7", 2, 7, "35%", "+5%", "500", "4250"},
                    FiguresCase{"DuskhiltLevel8Capped", 2, 8, "40%", "+0%", "500", "4250"}),
    [](const testing::TestParamInfo<FiguresCase>& tp) { return tp.param.name; });

TEST_F(WenponUpdataTest, OpensOnReedfangNeverForged) {
    WenponUpdata* forge = openForge();
    ASSERT_NE(forge, nullptr);
    EXPECT_EQ(forge->getSelectedWeapon(), 0);
    EXPECT_EQ(forge->getLevelText(), "1");
    EXPECT_EQ(forge->getChanceText(), des("weapon_des_1", 50, "des_end"));
}

struct SingleForgeCase {
    const char* name;
    int draw;  // the value the forge's roll comes up with
    int levelAfter;
    const char* badge;
};

class SingleForgeTest : public WenponUpdataTest, public testing::WithParamInterface<SingleForgeCase> {};

TEST_P(SingleForgeTest, OneAttemptCostsThePriceAndSucceedsBelowTheChance) {
    const SingleForgeCase& c = GetParam();
    setBalance(kItemGoldCoin, 250);
    WenponUpdata* forge = openForge();
    // The search runs first, as the argument, and then the found seed is locked. This comes after
    // the screen is open and right before the tap, so that the forge's roll is the first draw.
    engine::Random::lockSeed(seedWhoseDraws(1, [&](int v) { return v == c.draw; }));

    runner.tap(kForgeAt);

    // The price is taken whether the roll succeeds or not: 250 - 200 leaves 50 in both cases.
    EXPECT_EQ(balance(kItemGoldCoin), 50);
    EXPECT_EQ(balance(kItemReedfangUpdata), c.levelAfter);
    EXPECT_EQ(forge->getLevelText(), std::to_string(c.levelAfter + 1));
    EXPECT_EQ(forge->getGoldText(), "50");
    EXPECT_EQ(badges(forge, c.badge), 1);
    runner.stepSeconds(1.3f);
    EXPECT_EQ(badges(forge, c.badge), 0) << "the badge rises, fades and goes";
}

// Reedfang at level 0 has a 50 % chance: a roll of 49 succeeds, 50 does not.
INSTANTIATE_TEST_SUITE_P(Rolls, SingleForgeTest,
                         testing::Values(SingleForgeCase{"RollBelowChance", 49, 1, "updata_succeed.png"},
                                         SingleForgeCase{"RollAtChance", 50, 0, "updata_failed.png"}),
                         [](const testing::TestParamInfo<SingleForgeCase>& tp) { return tp.param.name; });

TEST_F(WenponUpdataTest, ForgesWithoutEnoughGoldDoNothing) {
    // One coin less than Reedfang's single price of 200, and so too little for either button.
    setBalance(kItemGoldCoin, 199);
    WenponUpdata* forge = openForge();
    runner.tap(kForgeAt);
    runner.tap(kForgeTenAt);
    EXPECT_EQ(balance(kItemGoldCoin), 199);
    EXPECT_EQ(balance(kItemReedfangUpdata), 0);
    EXPECT_EQ(badges(forge, "updata_succeed.png") + badges(forge, "updata_failed.png"), 0);
}

TEST_F(WenponUpdataTest, TenTimesForgeOneGoldShortDoesNothing) {
    // Enough for eight single forges but one coin short of 1700. The button must not fall back to
    // fewer attempts, and the forge count must stay at 0 as well.
    setBalance(kItemGoldCoin, 1699);
    openForge();
    runner.tap(kForgeTenAt);
    EXPECT_EQ(balance(kItemGoldCoin), 1699);
    EXPECT_EQ(balance(kItemReedfangUpdata), 0);
    EXPECT_EQ(profile()->getItemReedfangTimesUpdata(), 0);
}

TEST_F(WenponUpdataTest, FirstTenTimesForgeOfReedfangGainsAtLeastSixLevels) {
    setBalance(kItemGoldCoin, 1700);
    WenponUpdata* forge = openForge();
    EXPECT_EQ(forge->getGuaranteeText(), des("weapon_des_3", 6, "weapon_des_3_end"));
    // Six of the ten attempts are guaranteed, which leaves four rolls. The guaranteed levels come
    // first and take Reedfang past level 2, where its chance is 10, so any roll of 10 or more
    // fails.
    engine::Random::lockSeed(seedWhoseDraws(4, [](int v) { return v >= 10; }));

    runner.tap(kForgeTenAt);

    EXPECT_EQ(balance(kItemGoldCoin), 0);
    EXPECT_EQ(balance(kItemReedfangUpdata), 6) << "every random attempt failed";
    EXPECT_EQ(badges(forge, "updata_succeed.png"), 6);
    // The forge count is on disk, not only in memory.
    profile()->setItemReedfangTimesUpdata(0);
    // The field in memory has just been set to 0, so the 1 expected below can only come from
    // stored data.
    profile()->loadUserData();
    EXPECT_EQ(profile()->getItemReedfangTimesUpdata(), 1);
}

// SIGKILL in the save that follows a ten-times forge (the settings' temporary file
// written, not yet renamed): the inventory has committed the forge, the settings file
// still holds the count from before. The count committed with the forge holds, so the
// next ten-times forge guarantees what the table allows for a third forge, not a second.
TEST_F(WenponUpdataTest, AKillInTheSaveAfterATenTimesForgeKeepsItsCount) {
    // Two earlier forges still guarantee six successes and three guarantee five, so the guarantee
    // at the end tells the old count from the new one.
    profile()->setItemReedfangTimesUpdata(2);
    profile()->saveUserData();
    const std::filesystem::path dir = data.path();
    // The kill has to hit a process of its own, or it would end the test run. The child shares
    // only files with the parent; its changes in memory are lost with it.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child opens the database after the fork, because an SQLite connection must not be
        // carried across one. It leaves through _exit, so that it neither runs the parent's exit
        // handlers nor goes on with the remaining tests.
        if (!engine::SqliteInventory::installShared(dir).ok()) _exit(1);
        setBalance(kItemGoldCoin, 1700);
        openForge();
        // The hook is set only after the gold is given and the screen is open, so that the save it
        // interrupts is the forge's own. The return value merely satisfies the signature, since
        // SIGKILL does not let the call return.
        engine::SettingsStore::shared().setBeforeRenameHook([](const std::filesystem::path&) {
            raise(SIGKILL);
            return true;
        });
        runner.tap(kForgeTenAt);
        _exit(0);  // not killed: the forge made no save
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // WTERMSIG means something only when WIFSIGNALED is true, hence the order. A child that left
    // with 0 or 1 fails here as well.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed in the save";

    // The next start, on what the kill left.
    engine::SettingsStore::configureShared(dir);
    ASSERT_TRUE(engine::SqliteInventory::installShared(dir).ok());
    ASSERT_EQ(balance(kItemGoldCoin), 0) << "the forge was committed";
    // No seed is locked in the child, so the four random attempts may add levels to the six
    // guaranteed ones.
    ASSERT_GE(balance(kItemReedfangUpdata), 6);
    ASSERT_EQ(engine::SettingsStore::shared().getIntegerForKey("timesupdatareedfang", 0), 2) << "and not saved";
    profile()->loadUserData();
    // The settings say 2 and the inventory says 3, and loading has to take the inventory's count.
    EXPECT_EQ(profile()->getItemReedfangTimesUpdata(), 3);
    WenponUpdata* forge = openForge();
    EXPECT_EQ(forge->getSucceedTime(), 5);
    profile()->saveUserData();
    EXPECT_EQ(engine::SettingsStore::shared().getIntegerForKey("timesupdatareedfang", 0), 3)
        << "the next save brings the key up to date";
}

// A write failing inside a forge keeps the gold and the level as they were, and shows
// no result badge for a forge that did not happen.
TEST_F(WenponUpdataTest, AWriteFailingInsideAForgeKeepsGoldAndLevel) {
    struct Case {
        const char* what;
        engine::Vec2 button;
        int gold;
        // How many writes still go through after the tap before one fails. For a single forge, 0
        // stops the price itself, while 1 lets the price through and stops the level, so the gold
        // already taken has to come back.
        int writesLeft;
    };
    const Case cases[] = {
        {"single, the price", kForgeAt, 250, 0},
        {"single, the level after the price", kForgeAt, 250, 1},
        {"ten times, the guaranteed levels", kForgeTenAt, 1700, 0},
        {"ten times, the price after the levels", kForgeTenAt, 1700, 1},
        // The guaranteed give, four successful attempts and the price: then the count.
        {"ten times, the count after the price", kForgeTenAt, 1700, 6},
    };
    for (const auto& c : cases) {
        // The budget of 1000 writes leaves room for opening the screen. It is cut to the case's
        // number just before the tap, so only the forge meets the failure.
        auto& inventory = failingAfter(1000, c.gold);
        WenponUpdata* forge = openForge();
        // Reedfang's chance does not fall below 10, so rolls under 10 succeed at any level. This
        // fixes the number of level writes, on which the budgets rely.
        engine::Random::lockSeed(seedWhoseDraws(4, [](int v) { return v < 10; }));  // every roll succeeds
        inventory.writesLeft = c.writesLeft;
        runner.tap(c.button);
        EXPECT_EQ(balance(kItemGoldCoin), c.gold) << c.what;
        EXPECT_EQ(balance(kItemReedfangUpdata), 0) << c.what;
        EXPECT_EQ(profile()->getItemReedfangTimesUpdata(), 0) << c.what;
        EXPECT_EQ(badges(forge, "updata_succeed.png") + badges(forge, "updata_failed.png"), 0) << c.what;
        // The screen is closed and a frame stepped, so that the next case opens a new one on its
        // own inventory.
        engine::Director::getInstance()->popScene();
        runner.step(1);
    }
    engine::SaveErrors::clear();
}

struct TenTimesCase {
    const char* name;
    bool randomSucceeds;  // all random attempts succeed, or all fail
    int gained;
};

class SixthDuskhiltForgeTest : public WenponUpdataTest, public testing::WithParamInterface<TenTimesCase> {};

TEST_P(SixthDuskhiltForgeTest, FiveGuaranteedAndFiveRandomAttempts) {
    const TenTimesCase& c = GetParam();
    // Five forges are already counted, so the tap below makes the sixth, for which Duskhilt
    // guarantees five successes.
    profile()->setItemDuskhiltTimesUpdata(5);
    profile()->saveUserData();
    setBalance(kItemDuskhiltUpdata, 4);
    setBalance(kItemGoldCoin, 5000);
    WenponUpdata* forge = openForge();
    runner.tap(kTabAt[2]);
    EXPECT_EQ(forge->getGuaranteeText(), des("weapon_des_3", 5, "weapon_des_3_end"));
    // From level 4 on duskhilt's chance is its minimum, 30 %.
    engine::Random::lockSeed(seedWhoseDraws(5, [&](int v) { return (v < 30) == c.randomSucceeds; }));

    runner.tap(kForgeTenAt);

    EXPECT_EQ(balance(kItemDuskhiltUpdata), 4 + c.gained);
    // 5000 - 4250 leaves 750, however many attempts succeed.
    EXPECT_EQ(balance(kItemGoldCoin), 750);
    EXPECT_EQ(profile()->getItemDuskhiltTimesUpdata(), 6);
    // The wait grows with the number of badges: five gains take 2.2 seconds, ten take 3.7.
    runner.stepSeconds(0.3f * static_cast<float>(c.gained) + 0.7f);
    EXPECT_EQ(badges(forge, "updata_succeed.png"), 0) << "each badge goes after its rise";
}

INSTANTIATE_TEST_SUITE_P(Rolls, SixthDuskhiltForgeTest,
                         testing::Values(TenTimesCase{"RandomAttemptsAllFail", false, 5},
                                         TenTimesCase{"RandomAttemptsAllSucceed", true, 10}),
                         [](const testing::TestParamInfo<TenTimesCase>& tp) { return tp.param.name; });

// The forges are the ten-times forges already made with the sword, not single ones.
struct GuaranteeCase {
    int sword;
    int forges;
    int guaranteed;
};

class GuaranteeTest : public WenponUpdataTest, public testing::WithParamInterface<GuaranteeCase> {};

TEST_P(GuaranteeTest, GuaranteeShrinksWithTheForgeCount) {
    const GuaranteeCase& c = GetParam();
    // All three counts are set alike, so a case needs no setter of its own. The swords still
    // differ: after two forges Reedfang guarantees 6 and Duskhilt 7.
    profile()->setItemReedfangTimesUpdata(c.forges);
    profile()->setItemVoltwingTimesUpdata(c.forges);
    profile()->setItemDuskhiltTimesUpdata(c.forges);
    profile()->saveUserData();
    WenponUpdata* forge = openForge();
    runner.tap(kTabAt[c.sword]);
    EXPECT_EQ(forge->getSucceedTime(), c.guaranteed);
    EXPECT_EQ(forge->getGuaranteeText(), des("weapon_des_3", c.guaranteed, "weapon_des_3_end"));
}

// The cases stand on both sides of a step: Reedfang goes from 6 to 5 between two and three forges,
// Voltwing from 5 to 4 between four and five, Duskhilt from 7 to 6 between two and three.
INSTANTIATE_TEST_SUITE_P(ForgeCounts, GuaranteeTest,
                         testing::Values(GuaranteeCase{0, 2, 6}, GuaranteeCase{0, 3, 5}, GuaranteeCase{1, 4, 5},
                                         GuaranteeCase{1, 5, 4}, GuaranteeCase{2, 2, 7}, GuaranteeCase{2, 3, 6},
                                         GuaranteeCase{2, 9, 5}));

TEST_F(WenponUpdataTest, BackButtonReturnsToTheScreenBelow) {
    openForge();
    runner.tap({40, 438});
    runner.step(1);
    EXPECT_EQ(running(), scene);
    // The static pointer must be cleared on leaving, or later callers would get a screen that is
    // gone.
    EXPECT_EQ(WenponUpdata::getCurWeaponUpdataScene(), nullptr);
}

}  // namespace
