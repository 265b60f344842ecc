#pragma once
// The game's constant content: record types and the tables built from them.
// Everything here is fixed at compile time and never written; read it through
// ParamManager, which bounds every index.

#include <array>

#include "engine/core/Geometry.h"

// One playable level. levelIndex is the record's position in g_gameLevleInfo.
struct _GameLevel {
    int scene = 0;         // 0 is the tutorial scene, 1 to 15 the story scenes
    int level = 1;         // within the scene, from 1
    int enemyNum = 0;      // enemies the level releases in all
    int maxEnemyNum = 0;   // opening batch: enemies on the field when the level starts
    int openStoryNum = 0;  // story items shown when the level opens
    int endStoryNum = 0;   // story items shown once the level is cleared
};

struct _SceneInfo {
    int scene = 0;     // equal to the record's index
    int levelNum = 0;  // levels of the scene
};

// One enemy kind; a spawn entry scales hp, damage and exp by its factors.
struct _EnemyParam {
    int type = 0;              // kind 0 to 7, selects the enemy class
    float hp = 0.f;
    float damage = 0.f;
    float bulletDamage = 0.f;  // second attack / projectiles; never scaled
    float walkSpeed = 0.f;     // points per second
    float exp = 0.f;           // experience the hero gets for the kill
    int lives = 1;             // kinds with more than one life rise again
    float riceRate = 0.f;      // chance 0..1 of a health-food drop
    float blueStoneRate = 0.f; // chance 0..1 of a magic-stone drop
    float goldCoinNum = 0.f;   // coins dropped when the coin roll succeeds
    const char* name = "";     // armature name: "armature/" + name + ".png/.plist/.xml"
};

// One enemy released by a level (or by the tutorial).
struct _EnemyConfig {
    int type = 0;  // index into g_EnemyInfo
    float hpFactor = 1.f;
    float damageFactor = 1.f;
    float expFactor = 1.f;  // 0 in the tutorial: tutorial kills give no experience
    engine::Color3B color;  // armature tint; white leaves it untinted
};

// One sword. Percent figures are whole percents.
struct _WenponInfo {
    int id = 0;
    int attack = 0;           // at upgrade level 0
    int crit = 0;             // critical bonus at upgrade level 0
    int attackGrow = 0;       // per upgrade level
    int critGrow = 0;         // per upgrade level
    int price = 0;            // gold per upgrade attempt
    int successRate = 0;      // upgrade chance at upgrade level 0
    int minSuccessRate = 0;   // the chance never drops below this
    int successRateStep = 0;  // chance lost per upgrade level reached
    int dodge = 0;            // at upgrade level 0
    int dodgeGrow = 0;        // per upgrade level; ParamManager::getSwordDodge caps the sum
};

// One skill at one level.
struct _SkillInfo {
    int type = 0;      // 1 fireball, 2 black flame, 3 guardian form
    int level = 1;     // from 1
    int maxLevel = 1;
    int damage = 0;    // damage bonus at this level
    int price = 0;     // gold for the upgrade that reaches this level
};

// One line of story dialogue.
struct _StoryInfo {
    const char* portrait = "";  // sprite frame of the speaker
    const char* textKey = "";   // key into the string table
};

// The hero's starting statistics, copied as a whole into the hero in this
// order. The hero recomputes every level-derived figure at once; only the walk
// speed survives, and the figures marked unread are carried but never used.
struct _PlayerInfo {
    float maxHP = 0.f;
    float aegorMaxHP = 0.f;  // guardian-form maximum health
    float walkSpeed = 0.f;
    float maxMagic = 0.f;
    float figure5 = 0.f;     // unread
    float expToNextLevel = 0.f;
    float damage = 0.f;
    float figure8 = 0.f;     // unread
    float figure9 = 0.f;     // unread
    float figure10 = 0.f;    // unread
    float figure11 = 0.f;    // unread
};

inline constexpr int kSceneCount = 16;
// Scene 0 is the battle tutorial: no rewards, no decisions of the enemies' own, no stick.
inline constexpr int kTutorialScene = 0;
inline constexpr int kGameLevelCount = 40;
inline constexpr int kEnemyKindCount = 8;
inline constexpr int kEnemyConfigCount = 814;
inline constexpr int kGuideEnemyConfigCount = 34;
inline constexpr int kStoryCount = 105;
inline constexpr int kWenponCount = 3;
// Dodge (percent) never exceeds this, however far a sword is forged.
inline constexpr int kDodgeCap = 40;
inline constexpr int kGuideStepCount = 8;
inline constexpr int kOutGuideStepCount = 6;

// The level and scene tables live in a header of their own so the spawn and
// story lists can be checked against them while compiling.
#include "data/CampaignLevels.h"

extern const std::array<_EnemyParam, kEnemyKindCount> g_EnemyInfo;

// The last kinds of the roster are the bosses (a bar with their name, a scene of their own).
inline constexpr int kFirstBossKind = 5;
inline constexpr bool isBossKind(int type) { return type >= kFirstBossKind && type < kEnemyKindCount; }

// Spawn entries of levels 1 to 39 in release order, each level a contiguous slice.
extern const std::array<_EnemyConfig, kEnemyConfigCount> g_EnemyConfig;
// The tutorial's own spawn list, taken one by one.
extern const std::array<_EnemyConfig, kGuideEnemyConfigCount> g_GuideEnemyConfig;

extern const std::array<_StoryInfo, kStoryCount> g_storyinfo;

extern const std::array<_WenponInfo, kWenponCount> g_wenponInfo;  // reedfang, voltwing, duskhilt

extern const std::array<_SkillInfo, 5> g_skill1Info;  // fireball
extern const std::array<_SkillInfo, 5> g_skill2Info;  // black flame
extern const std::array<_SkillInfo, 3> g_skill3Info;  // guardian form

extern const _PlayerInfo g_PlayerInfo;

// Tutorial spotlights, design coordinates. The radius is the touch target; the
// scale is that of the ring picture drawn around the centre.
extern const std::array<engine::Vec2, kGuideStepCount> mGuideCenters;  // in battle
extern const std::array<float, kGuideStepCount> mGuideRadius;
extern const std::array<float, kGuideStepCount> mGuideScale;
extern const std::array<engine::Vec2, kOutGuideStepCount> mOutGuideCenters;  // upgrade screens
extern const std::array<float, kOutGuideStepCount> mOutGuideRadius;
extern const std::array<float, kOutGuideStepCount> mOutGuideScale;
