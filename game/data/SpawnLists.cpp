// The enemies every level releases, in release order.

#include "data/SpawnRuns.h"

namespace {

// Enemy kinds (index into g_EnemyInfo).
constexpr int fenwa = 0;
// These numbers must follow the row order of g_EnemyInfo, because an entry stores only the number.
// Base health is 200 and damage 30, so the 0.3 factors of 1-2 give 60 and 9.
constexpr int falwood = 1;
// Base health 300 and damage 50: the grey ones of 2-2, at factor 2, have 600 and 100.
constexpr int sishi = 2;
// Base health 500 and damage 80, so the 0.6 factors in 4-3 give 300 and 48.
constexpr int gravik = 3;
// The factors leave bulletDamage alone: at 0.15 and 0.3 in the tutorial, health falls from 1000 to
// 150 and damage to 30, but bulletDamage stays 200.
constexpr int nocta = 4;
// Appears once in the campaign, as the sixteenth and last entry of 8-1, with unscaled figures.
constexpr int serkath = 5;
// The only entry of 12-1, so that level's enemyNum and opening batch are both 1.
constexpr int ruvel = 6;
// The highest kind. ParamManager::getEnemyBase clamps larger numbers to this one, so a mistyped
// kind would bring up this boss instead of an error.
constexpr int dolmir = 7;

// Armature tints.
constexpr engine::Color3B plain{255, 255, 255};
// A tint carries no strength of its own: grey and plain are equal in 1-1, while grey has twice the
// factors of plain in 2-2.
constexpr engine::Color3B grey{150, 150, 150};
// In 2-1 the yellow half has the same factors as the plain half; only the look changes.
constexpr engine::Color3B yellow{255, 255, 0};
// Worn by the entry with the highest health factor, the fenwa of 14-3: 150 × 2.5 = 375 health.
constexpr engine::Color3B orange{255, 153, 0};
// Not a mark of strength either: violet sishi deal half damage in 5-3 but 1.2 times the base in
// 14-3.
constexpr engine::Color3B violet{202, 148, 214};

// Row order is release order, and a level may use several runs of one kind to mix its enemies.
// Rows of a level must stay together, because the game finds them by offset: 1-3 starts at entry
// 20, after the ten each of 1-1 and 1-2, and its runs 2 + 3 + 7 single falwood + 1 fill its 13.
// Adding an enemy means raising that level's enemyNum and kEnemyConfigCount too, or compilation
// fails.
constexpr auto kCampaignRuns = std::to_array<SpawnRun>({
    // level, count, kind, hp/damage/exp factors, tint
    // 1-1
    {1, 5, fenwa, 0.6, 0.5, 1, grey},
    {1, 5, fenwa, 0.6, 0.5, 1, plain},
    // 1-2: grey and plain in turn
    {2, 1, falwood, 0.3, 0.3, 1, grey},
    {2, 1, falwood, 0.3, 0.3, 1, plain},
    {2, 1, falwood, 0.3, 0.3, 1, grey},
    {2, 1, falwood, 0.3, 0.3, 1, plain},
    {2, 1, falwood, 0.3, 0.3, 1, grey},
    {2, 1, falwood, 0.3, 0.3, 1, plain},
    {2, 1, falwood, 0.3, 0.3, 1, grey},
    {2, 1, falwood, 0.3, 0.3, 1, plain},
    {2, 1, falwood, 0.3, 0.3, 1, grey},
    {2, 1, falwood, 0.3, 0.3, 1, plain},
    // 1-3
    {3, 2, fenwa, 0.8, 0.5, 1, grey},
    {3, 3, fenwa, 0.8, 0.5, 1, plain},
    {3, 1, fenwa, 0.8, 0.8, 1, grey},
    {3, 1, falwood, 0.5, 0.3, 1, grey},
    {3, 1, falwood, 0.2, 0.2, 1, plain},
    {3, 1, falwood, 1, 0.4, 1, plain},
    {3, 1, falwood, 0.5, 0.3, 1, plain},
    {3, 1, falwood, 0.2, 0.2, 1, plain},
    {3, 1, falwood, 0.5, 0.3, 1, plain},
    {3, 1, falwood, 0.3, 0.3, 1, plain},
    // 2-1
    {4, 10, sishi, 0.8, 0.8, 1, plain},
    {4, 10, sishi, 0.8, 0.8, 1, yellow},
    // 2-2
    {5, 10, sishi, 1, 1, 1, plain},
    {5, 10, sishi, 2, 2, 1, grey},
    // 2-3
    {6, 10, sishi, 1, 1, 1, yellow},
    {6, 10, sishi, 1, 1, 1, plain},
    {6, 10, sishi, 2, 2, 1, grey},
    // 3-1
    {7, 10, falwood, 1, 1, 1, plain},
    {7, 10, falwood, 1, 1, 1, yellow},
    // 3-2
    {8, 10, falwood, 1, 1, 1, yellow},
    {8, 10, fenwa, 2, 2, 1, plain},
    // 3-3
    {9, 10, falwood, 1, 1, 1, orange},
    {9, 10, falwood, 1, 2, 1, plain},
    {9, 1, nocta, 0.8, 0.8, 1, plain},
    // 4-1
    {10, 10, falwood, 1, 2, 1, plain},
    {10, 1, nocta, 0.8, 0.8, 1, plain},
    {10, 10, fenwa, 1, 1, 1, orange},
    // 4-2
    {11, 10, falwood, 1, 2, 1, plain},
    {11, 10, fenwa, 2, 2, 1, plain},
    // 4-3
    {12, 5, nocta, 1, 1, 1, grey},
    {12, 4, falwood, 1, 2, 1, plain},
    {12, 5, nocta, 1, 1, 1, grey},
    {12, 6, falwood, 1, 2, 1, plain},
    {12, 10, gravik, 0.6, 0.6, 1, plain},
    // 5-1
    {13, 10, sishi, 2, 2, 1, grey},
    {13, 10, sishi, 1, 1, 1, plain},
    // 5-2
    {14, 10, sishi, 1, 1, 1, plain},
    {14, 10, sishi, 1, 1, 1, orange},
    // 5-3
    {15, 10, sishi, 1, 1, 1, plain},
    {15, 10, sishi, 1, 1, 1, orange},
    {15, 10, sishi, 1, 0.5, 1, violet},
    // 6-1
    {16, 10, fenwa, 2, 2, 1, yellow},
    {16, 10, falwood, 2, 2, 1, yellow},
    // 6-2
    {17, 10, falwood, 2, 2, 1, yellow},
    {17, 10, gravik, 1, 1, 1, yellow},
    // 6-3
    {18, 10, fenwa, 2, 2, 1, orange},
    {18, 10, falwood, 1, 2, 1, violet},
    {18, 10, gravik, 2, 2, 1, grey},
    // 7-1
    {19, 10, sishi, 2, 2, 1, grey},
    {19, 10, sishi, 1, 1, 1, yellow},
    // 7-2
    {20, 5, sishi, 1, 1, 1, plain},
    {20, 5, sishi, 1, 1, 1, violet},
    {20, 10, sishi, 1, 1, 1, orange},
    // 7-3
    {21, 5, sishi, 1, 1, 1, plain},
    {21, 5, sishi, 1, 1, 1, yellow},
    {21, 5, sishi, 1, 1, 1, orange},
    {21, 5, sishi, 1, 2, 1, grey},
    {21, 10, sishi, 1, 1, 1, violet},
    // 8-1: the first boss comes last
    {22, 5, sishi, 1, 1, 1, orange},
    {22, 5, sishi, 1, 2, 1, grey},
    {22, 5, sishi, 1, 1, 1, violet},
    {22, 1, serkath, 1, 1, 1, plain},
    // 9-1
    {23, 10, fenwa, 2, 3, 1, plain},
    {23, 10, falwood, 2, 3, 1, plain},
    // 9-2
    {24, 10, falwood, 2, 3, 1, plain},
    {24, 10, gravik, 1, 2, 1, plain},
    // 9-3
    {25, 10, fenwa, 2, 3, 1, plain},
    {25, 10, falwood, 1, 3, 1, plain},
    {25, 10, gravik, 2, 2, 1, plain},
    // 10-1
    {26, 10, falwood, 1, 2, 1, plain},
    {26, 1, nocta, 0.8, 0.8, 1, plain},
    {26, 1, nocta, 1, 1, 1, plain},
    {26, 3, nocta, 1, 1, 1, yellow},
    {26, 5, fenwa, 1, 2, 1, orange},
    // 10-2
    {27, 1, fenwa, 1, 2, 1, orange},
    {27, 10, falwood, 1, 2, 1, plain},
    {27, 5, nocta, 2, 1, 1, orange},
    {27, 5, fenwa, 2, 2, 1, plain},
    // 10-3
    {28, 10, nocta, 2, 2, 1, grey},
    {28, 10, falwood, 1, 2, 1, plain},
    {28, 10, gravik, 2, 1, 1, plain},
    // 11-1
    {29, 5, falwood, 1, 2, 1, plain},
    {29, 5, sishi, 1, 1.2, 1, plain},
    {29, 10, gravik, 2, 1, 1, yellow},
    // 11-2
    {30, 5, sishi, 1, 2, 1, grey},
    {30, 5, sishi, 1, 1, 1, violet},
    {30, 5, gravik, 2, 1, 1, plain},
    {30, 5, falwood, 2, 4, 1, plain},
    // 11-3
    {31, 5, sishi, 1, 2, 1, grey},
    {31, 5, sishi, 1, 1.2, 1, violet},
    {31, 5, gravik, 2, 1.2, 1, plain},
    {31, 5, falwood, 2, 4, 1, plain},
    {31, 5, gravik, 2, 1.2, 1, plain},
    {31, 5, nocta, 1.5, 1, 1, plain},
    // 12-1: the second boss alone
    {32, 1, ruvel, 1, 1, 1, plain},
    // 13-1
    {33, 5, gravik, 2, 1.2, 1, plain},
    {33, 5, nocta, 1.5, 1, 1, yellow},
    {33, 5, gravik, 2, 1.2, 1, plain},
    {33, 5, nocta, 1.5, 1, 1, plain},
    // 13-2
    {34, 6, fenwa, 1, 3, 1, plain},
    {34, 5, falwood, 1, 3, 1, plain},
    {34, 6, fenwa, 1, 2, 1, yellow},
    {34, 5, falwood, 1, 2, 1, violet},
    // 13-3
    {35, 6, fenwa, 1, 2, 1, violet},
    {35, 5, falwood, 1, 2, 1, violet},
    {35, 5, nocta, 1.5, 1, 1, orange},
    {35, 5, gravik, 2, 1.2, 1, plain},
    {35, 5, nocta, 1.5, 1, 1, plain},
    // 14-1
    {36, 5, nocta, 1.5, 1, 1, orange},
    {36, 5, gravik, 2, 1.2, 1, plain},
    {36, 5, sishi, 1, 2, 1, grey},
    {36, 5, sishi, 1.5, 1.2, 1, violet},
    // 14-2
    {37, 5, falwood, 2, 2, 1, yellow},
    {37, 6, fenwa, 2, 2, 1, orange},
    {37, 5, nocta, 1.5, 1.2, 1, plain},
    {37, 5, nocta, 1.5, 1.2, 1, orange},
    // 14-3
    {38, 5, sishi, 1.5, 1.2, 1, violet},
    {38, 5, falwood, 2, 2, 1, violet},
    {38, 6, fenwa, 2.5, 2.5, 1, orange},
    {38, 5, nocta, 1.5, 1.2, 1, violet},
    {38, 5, nocta, 2, 2, 1, yellow},
    {38, 5, gravik, 2, 2, 1, violet},
    // 15-1: the final boss alone
    {39, 1, dolmir, 1, 1, 1, plain},
});

// Tutorial kills give no experience.
constexpr auto kGuideRuns = std::to_array<SpawnRun>({
    {0, 2, fenwa, 0.6, 0.5, 0, grey},
    {0, 2, falwood, 0.6, 0.5, 0, grey},
    {0, 1, fenwa, 0.6, 0.5, 0, grey},
    {0, 1, falwood, 0.6, 0.5, 0, plain},
    {0, 2, fenwa, 0.6, 0.5, 0, plain},
    {0, 1, falwood, 0.6, 0.5, 0, plain},
    {0, 1, fenwa, 0.6, 0.5, 0, plain},
    {0, 1, falwood, 0.6, 0.5, 0, plain},
    {0, 8, sishi, 0.3, 0.3, 0, grey},
    {0, 1, gravik, 0.2, 0.3, 0, plain},
    {0, 1, gravik, 0.2, 0.3, 0, plain},
    {0, 1, nocta, 0.15, 0.3, 0, plain},
    {0, 1, gravik, 0.2, 0.3, 0, plain},
    {0, 1, nocta, 0.15, 0.3, 0, plain},
    {0, 1, gravik, 0.2, 0.3, 0, plain},
    {0, 1, gravik, 0.2, 0.3, 0, plain},
    {0, 1, nocta, 0.15, 0.3, 0, plain},
    {0, 1, nocta, 0.15, 0.3, 0, plain},
    {0, 1, gravik, 0.2, 0.3, 0, plain},
    {0, 1, nocta, 0.15, 0.3, 0, plain},
    {0, 1, gravik, 0.2, 0.3, 0, plain},
    {0, 1, gravik, 0.2, 0.3, 0, plain},
    {0, 1, nocta, 0.15, 0.3, 0, plain},
    {0, 1, gravik, 0.2, 0.3, 0, plain},
});

// Starts at level 1 because the tutorial has its own list. For 8-1 the runs 5 + 5 + 5 + 1 match
// its enemyNum of 16. A run placed out of level order stops the count early and fails here, but
// wrong kinds or factors pass unnoticed.
static_assert(spawnRunsMatchLevels(kCampaignRuns, 1, kGameLevelCount - 1),
              "campaign spawn runs disagree with the levels' enemyNum");
// First and last level are both 0, so a run tagged with another level fails. The first nine runs
// give 19 enemies and the fifteen single ones after them make 34.
static_assert(spawnRunsMatchLevels(kGuideRuns, 0, 0),
              "tutorial spawn runs disagree with the tutorial level's enemyNum");

}  // namespace

// The level tag and count are dropped here, leaving one record per enemy: entries 0 to 4 are the
// grey fenwa of 1-1, 5 to 9 the plain ones. The extern declaration in GameData.h must be seen
// first, since a constexpr variable on its own would be private to this source file and
// ParamManager could not link to it.
constexpr std::array<_EnemyConfig, kEnemyConfigCount> g_EnemyConfig =
    expandSpawnRuns<kEnemyConfigCount>(kCampaignRuns);
// Indexed directly from 0 with no level offset: the eight sishi, for instance, are entries 11 to
// 18. Its length must equal both the tutorial's enemyNum and kGuideEnemyConfigCount, so change all
// of them together.
constexpr std::array<_EnemyConfig, kGuideEnemyConfigCount> g_GuideEnemyConfig =
    expandSpawnRuns<kGuideEnemyConfigCount>(kGuideRuns);
