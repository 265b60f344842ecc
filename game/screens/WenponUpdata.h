#pragma once
// The sword forge. Three tabs pick a sword; the screen shows its figures with their
// growth per level, its level and success chance, and forges it with gold: a single
// forge (one attempt that may fail) or a ten-times forge at 85 % of ten single prices,
// part of whose attempts always succeed.
//
// Gold and sword levels change in the inventory at once; every refresh saves the
// profile and loads it again, so the forge counts are on disk after each forge.

#include <string>

#include "data/GameData.h"
#include "engine/core/Layer.h"
#include "ui/LabelRow.h"

namespace engine {
class Armature;
class LabelTTF;
class Scene;
}
class KVButton;

class WenponUpdata : public engine::Layer {
public:
    static engine::Scene* scene();
    static WenponUpdata* create();
    // The forge on screen, or null.
    static WenponUpdata* getCurWeaponUpdataScene() { return s_curWeaponUpdata; }

    // The chance in percent of one attempt on `sword` at upgrade level `level`.
    static int successChance(const _WenponInfo& sword, int level);
    // The gold a ten-times forge of `sword` costs (85 % of ten single forges).
    static int tenTimesPrice(const _WenponInfo& sword);
    // Text of `firstKey`, the number in decimal, text of `secondKey`.
    static std::string getDesString(const char* firstKey, int number, const char* secondKey);

    bool init() override;
    void onEnter() override;

    void menuOnReedfang(engine::Ref* sender);
    void menuOnVoltwing(engine::Ref* sender);
    void menuOnDuskhilt(engine::Ref* sender);
    void menuOnUpdataByGold(engine::Ref* sender);
    void menuOnUpdata(engine::Ref* sender);
    void menuOnBack(engine::Ref* sender);
    // Also forgets the children it kept, so nothing points at a removed node.
    void removeAllChildrenWithCleanup(bool cleanup = true) override;
    void updateByTimes();
    int getSucceedTime();

    void showWenponInfo();
    void updateWenponInfo();
    void showUpdataSucceed();
    void showUpdataFailed();
    void showFiySucceed(int n);

    int getSelectedWeapon() const { return selectedWeapon; }
    // Only the index: the tutorial's guided forge is always on the first sword.
    void setSelectedWeapon(int index);
    // The selected sword's upgrade level, from the inventory.
    int getSelectedLevel() const;

    // What the screen shows (for the screen's checks and tests).
    std::string getChanceText() const;
    std::string getGuaranteeText() const;
    std::string getDodgeText() const;
    std::string getDodgeGrowText() const;
    std::string getLevelText() const;
    std::string getTenTimesPriceText() const;
    std::string getSinglePriceText() const;
    std::string getGoldText() const;

    WenponUpdata();
    ~WenponUpdata() override;

private:
    void chooseSword(int index);
    void addBackground();
    void addButtons();
    void addSwordArmature();
    void addGoldCounter();
    void addPriceIcons();
    engine::LabelTTF* addLabel(float size, const engine::Vec2& at, bool red = false, bool leftAligned = false);
    void showResultBadge(const char* frame);
    int forgeCount() const;
    void setForgeCount(int times);

    int selectedWeapon = 0;
    _WenponInfo wenponInfo;
    KVButton* tabs[kWenponCount] = {};
    KVButton* forgeButton = nullptr;
    KVButton* forgeTenButton = nullptr;
    KVButton* levelBadge = nullptr;
    engine::Armature* swordArmature = nullptr;
    engine::LabelTTF* attackLabel = nullptr;
    engine::LabelTTF* attackGrowLabel = nullptr;
    engine::LabelTTF* critLabel = nullptr;
    engine::LabelTTF* critGrowLabel = nullptr;
    engine::LabelTTF* dodgeCaption = nullptr;
    engine::LabelTTF* dodgeLabel = nullptr;
    engine::LabelTTF* dodgeGrowLabel = nullptr;
    LabelRow figures;  // the row of the labels above, kept apart whatever their language
    engine::LabelTTF* chanceLabel = nullptr;
    engine::LabelTTF* guaranteeLabel = nullptr;
    engine::LabelTTF* priceLabel = nullptr;
    engine::LabelTTF* priceTenLabel = nullptr;
    engine::LabelTTF* goldLabel = nullptr;

    static WenponUpdata* s_curWeaponUpdata;
};
