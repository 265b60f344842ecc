#pragma once
// The skill screen. Three tabs pick the fireball (emberorb), the black flame
// (solbrand) or the guardian form (aegor); a row of level buttons shows the skill's
// levels. The player taps a level above the current one, sees its description and
// price, and buys every level up to it at once. The hero demonstrates the selected
// skill at the selected level.
//
// Levels and gold change in the inventory at once. Building the screen saves the
// profile and loads it again, so nothing changed elsewhere in memory (a sword just
// equipped on the character screen) is lost.

#include <string>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Signal.h"
#include "engine/core/Layer.h"

namespace engine {
class Armature;
class LabelTTF;
class Menu;
class Scene;
}
class KVButton;

class SkillsUpdata : public engine::Layer, public engine::EventReceiver {
public:
    static constexpr int kLevelButtons = 5;
    static constexpr int kLevelTagBase = 500;

    static engine::Scene* scene();
    static SkillsUpdata* create();
    // The skill screen on screen, or null.
    static SkillsUpdata* getCurSkillUpdata() { return s_curSkillUpdata; }

    // Highest level index of a skill (1 emberorb, 2 solbrand, 3 aegor).
    static int levelCap(int skill);
    // Gold for buying level indices from + 1 .. to of a skill.
    static int priceOfLevels(int skill, int from, int to);
    static std::string getDesString(const char* firstKey, int number, const char* secondKey);

    bool init() override;
    void onEnter() override;

    void menuOnSkill1(engine::Ref* sender);
    void menuOnSkill2(engine::Ref* sender);
    void menuOnSkill3(engine::Ref* sender);
    void menuOnUpdata(engine::Ref* sender);
    void menuOnBuyUpdata(engine::Ref* sender);
    void menuOnBack(engine::Ref* sender);
    void setTargetSkillLever(int level) { targetLevel = level; }

    void updataInfo();
    void showCostInfo();
    void showSkillDisplay();
    void OnAnimationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
    // Also forgets the children it kept, so nothing points at a removed node.
    void removeAllChildrenWithCleanup(bool cleanup = true) override;

    int getSelectedSkill() const { return selectedSkill; }
    int getCurLevel() const { return curLevel; }
    int getTargetLevel() const { return targetLevel; }
    int getPrice() const { return price; }
    int getDamageFigure() const { return damage; }
    std::string getDescription() const;
    std::string getGoldText() const;
    KVButton* getBuyButton() const { return buyButton; }
    KVButton* getLevelButton(int i) const { return i >= 0 && i < kLevelButtons ? levelButtons[i] : nullptr; }
    engine::Armature* getHeroArmature() const { return heroArmature; }
    engine::Armature* getFireArmature() const { return fireArmature; }

    SkillsUpdata();
    ~SkillsUpdata() override;

private:
    void chooseSkill(int skill);
    void readCurLevel();
    void addDecorations();
    void addTabs();
    void addLevelButtons();
    void addBuyAndBack();
    void addArmatures();
    void addGoldCounter();
    void showDescription();
    void showLevelButtons();
    bool buyLevels(int cost);
    void spinBoughtButtons(int from, int to);

    int selectedSkill = 1;
    int curLevel = 0;     // C: the skill's level index in the inventory
    int targetLevel = 0;  // T: the level index on offer
    int expLevel = 1;
    int damage = 0;
    int price = 0;
    KVButton* tabs[3] = {};
    KVButton* levelButtons[kLevelButtons] = {};
    KVButton* buyButton = nullptr;
    engine::LabelTTF* desLabel = nullptr;
    engine::LabelTTF* goldLabel = nullptr;
    engine::Armature* heroArmature = nullptr;
    engine::Armature* fireArmature = nullptr;

    static SkillsUpdata* s_curSkillUpdata;
};
