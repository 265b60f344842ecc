#pragma once
// The one entry through which the game reads its constant tables.
//
// Every look-up returns a pointer into a constant table that lives for the
// whole process; copy what you keep, never change or free it.
//
// Arguments are bounded, never trusted: indices, kinds, scenes, levels and
// skill levels outside their range are clamped to the nearest valid value, so
// a stale or corrupt number read back from a save always lands on a real
// record instead of reading past a table. In detail:
//   kind 0..7, spawn entry 0..813, tutorial entry 0..33, story item 0..104,
//   sword 0..2, scene 0..15, level 1..that scene's levelNum (after the scene
//   is clamped), skill type 1..3, skill level 1..that skill's maxLevel.

#include "data/GameData.h"

class ParamManager {
public:
    // Created on first use and kept for the life of the process. The look-ups
    // below are static and need no instance; it exists for callers that like
    // to hold one.
    static ParamManager* getInstance();

    ParamManager(const ParamManager&) = delete;
    ParamManager& operator=(const ParamManager&) = delete;

    static const _EnemyParam* getEnemyBase(int type);
    static const _EnemyConfig* getEnemyConfig(int index);
    static const _EnemyConfig* getGuideEnemyConfig(int index);
    static const _PlayerInfo* getPlayerBase();

    // Position of the level in g_gameLevleInfo (0 is the tutorial, 39 the last).
    static int getLevelIndex(int scene, int level);
    static const _SceneInfo* getGameScene(int scene);
    static const _GameLevel* getGameLevel(int scene, int level);

    // First entry of the level's slice of g_EnemyConfig. The tutorial has a
    // list of its own, so scene 0 gives 0.
    static int getEnemyStartPos(int scene, int level);
    // First item of the level's opening story (isEnd == 0) or closing story
    // (isEnd != 0) in g_storyinfo. The tutorial has no story and gives 0.
    static int getStoryStartPos(int scene, int level, int isEnd);
    static const _StoryInfo* getStoryItem(int index);

    static const _WenponInfo* getWenponBaseInfo(int index);
    // A sword's dodge (percent) at an upgrade level: its base plus its growth per level,
    // capped at kDodgeCap. The hero, the character screen and the forge all read it here.
    static int getSwordDodge(int index, int level);
    static const _SkillInfo* getSkillInfoByTypeAndLever(int type, int level);

    static int getSceneCount() { return kSceneCount; }
    static int getLevelCount() { return kGameLevelCount; }
    static int getEnemyConfigCount() { return kEnemyConfigCount; }
    static int getGuideEnemyConfigCount() { return kGuideEnemyConfigCount; }
    static int getStoryCount() { return kStoryCount; }

private:
    ParamManager() = default;
};
