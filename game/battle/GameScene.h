#pragma once
// The screen of one level: the battlefield (z 1), the HUD (3), the skill-effect layer
// (4), story dialogues (5), the game-completed box (6) and, in the tutorial level, the
// in-battle tutorial (7). Leaving the screen saves the profile.

#include <memory>

#include "data/GameData.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

struct CustomLevel;
class GameLayer;
class GuideLayer;
class HudLayer;

// An empty screen-fixed layer for full-screen skill effects (it does not move with the camera).
class SkillLayer : public engine::Layer {
public:
    static SkillLayer* nodeWithTheGame();
};

class GameScene : public engine::Scene {
public:
    static GameScene* scene(const _GameLevel* level);
    // A level made outside the code (a level folder that has been read and checked). Its
    // progress never touches the campaign's unlocks.
    static GameScene* scene(std::shared_ptr<const CustomLevel> level);
    bool init() override;
    bool showStoryBoardIfNeeded(int isEnd);
    void onExit() override;

    virtual SkillLayer* getSkillLayer() const { return skillLayer; }
    virtual void setSkillLayer(SkillLayer* l) { skillLayer = l; }
    virtual GameLayer* getGameLayer() const { return gameLayer; }
    virtual void setGameLayer(GameLayer* l) { gameLayer = l; }
    virtual HudLayer* getHudLayer() const { return hudLayer; }
    virtual void setHudLayer(HudLayer* l) { hudLayer = l; }
    virtual GuideLayer* getGuideLayer() const { return guideLayer; }
    virtual void setGuideLayer(GuideLayer* l) { guideLayer = l; }
    virtual const _GameLevel* getGameLevelInfo() const { return gameLevelInfo; }
    virtual void setGameLevelInfo(const _GameLevel* l) { gameLevelInfo = l; }
    // Null for a campaign level.
    const CustomLevel* getCustomLevel() const { return customLevel.get(); }
    const std::shared_ptr<const CustomLevel>& getCustomLevelHandle() const { return customLevel; }

private:
    void startMusic();
    void addHud();
    void addTutorial();

    SkillLayer* skillLayer = nullptr;
    GameLayer* gameLayer = nullptr;
    HudLayer* hudLayer = nullptr;
    GuideLayer* guideLayer = nullptr;
    const _GameLevel* gameLevelInfo = nullptr;
    std::shared_ptr<const CustomLevel> customLevel;
};
