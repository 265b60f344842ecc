// Enemy kinds, swords, skills and the hero's starting record.

#include "data/GameData.h"

// Kinds from kFirstBossKind on are the bosses. bulletDamage is read only by kinds 0, 2, 3
// (second attack) and 4, 5 (projectiles).
constexpr std::array<_EnemyParam, kEnemyKindCount> g_EnemyInfo = std::to_array<_EnemyParam>({
    // type, hp, damage, bulletDamage, walkSpeed, exp, lives, riceRate, blueStoneRate, goldCoinNum, name
    {0, 150, 20, 20, 200, 20, 1, 0.2f, 0, 1, "fenwa"},
    {1, 200, 30, 30, 315, 20, 1, 0, 0.2f, 1, "falwoodshangren"},
    {2, 300, 50, 50, 150, 30, 1, 0, 0.2f, 1, "sishi"},
    {3, 500, 80, 80, 200, 30, 1, 0.5f, 0, 2, "gravik"},
    {4, 1000, 100, 200, 300, 100, 1, 0.7f, 0.5f, 5, "nocta"},
    {5, 2000, 200, 600, 300, 500, 1, 0, 0, 10, "serkath"},
    {6, 4000, 300, 800, 350, 800, 1, 0, 0, 20, "ruvel"},
    {7, 6000, 500, 1000, 400, 1000, 4, 0, 0, 50, "dolmir"},
});

constexpr std::array<_WenponInfo, kWenponCount> g_wenponInfo = std::to_array<_WenponInfo>({
    // id, attack, crit, attackGrow, critGrow, price, successRate, minSuccessRate,
    // successRateStep, dodge, dodgeGrow
    {1, 20, 30, 10, 10, 200, 50, 10, 20, 0, 0},   // reedfang
    {2, 30, 50, 15, 15, 300, 60, 20, 20, 0, 2},   // voltwing
    {3, 100, 200, 30, 30, 500, 70, 30, 10, 0, 5},  // duskhilt
});

// Level 1 of every skill is what the hero starts with: no bonus, no price.
constexpr std::array<_SkillInfo, 5> g_skill1Info = std::to_array<_SkillInfo>({
    // type, level, maxLevel, damage, price
    {1, 1, 5, 0, 0},
    {1, 2, 5, 20, 200},
    {1, 3, 5, 70, 500},
    {1, 4, 5, 120, 1000},
    {1, 5, 5, 200, 1500},
});

constexpr std::array<_SkillInfo, 5> g_skill2Info = std::to_array<_SkillInfo>({
    {2, 1, 5, 0, 0},
    {2, 2, 5, 50, 500},
    {2, 3, 5, 100, 1000},
    {2, 4, 5, 180, 1500},
    {2, 5, 5, 280, 2500},
});

// The guardian form grows in health, not damage.
constexpr std::array<_SkillInfo, 3> g_skill3Info = std::to_array<_SkillInfo>({
    {3, 1, 3, 0, 0},
    {3, 2, 3, 0, 1500},
    {3, 3, 3, 0, 2500},
});

constexpr _PlayerInfo g_PlayerInfo = {
    200,  // maxHP
    400,  // aegorMaxHP
    400,  // walkSpeed
    110,  // maxMagic
    1.0f, // figure5
    200,  // expToNextLevel
    11,   // damage
    32,   // figure8
    43,   // figure9
    33,   // figure10
    22,   // figure11
};
