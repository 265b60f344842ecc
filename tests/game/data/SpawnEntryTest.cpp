// Spawn entries at run boundaries, as the release plan writes them, and how an
// entry scales its kind.

#include <gtest/gtest.h>

#include "data/ParamManager.h"

namespace {

// Samples the spawn lists at chosen indexes and compares the kind, the three factors and the
// colour with literal values. Both lists go through the same comparison, which adds the entry's
// index to each message because the cases share the same lines of code. A last test joins an entry
// to its kind, showing that the factors multiply the kind's own numbers. The colours named here
// are the tints the cases expect.
constexpr engine::Color3B plain{255, 255, 255};
constexpr engine::Color3B grey{150, 150, 150};
constexpr engine::Color3B yellow{255, 255, 0};
constexpr engine::Color3B orange{255, 153, 0};
constexpr engine::Color3B violet{202, 148, 214};

struct EntryCase {
    int index;
    int type;
    float hp;
    float damage;
    float exp;
    engine::Color3B color;
};

// The checks are EXPECT, so one wrong entry reports each field that differs and the remaining
// cases still run.
void expectEntry(const _EnemyConfig* e, const EntryCase& c) {
    EXPECT_EQ(e->type, c.type) << "entry " << c.index;
    EXPECT_FLOAT_EQ(e->hpFactor, c.hp) << "entry " << c.index;
    EXPECT_FLOAT_EQ(e->damageFactor, c.damage) << "entry " << c.index;
    EXPECT_FLOAT_EQ(e->expFactor, c.exp) << "entry " << c.index;
    EXPECT_EQ(e->color, c.color) << "entry " << c.index;
}

TEST(SpawnEntries, RunBoundariesOfTheCampaignList) {
    // Samples sit on both sides of a change, so a run that is one entry too long or too short is
    // noticed: 4 is still grey and 5 already plain, and a grey run cut by one would make 4 plain.
    const EntryCase cases[] = {
        {0, 0, 0.6f, 0.5f, 1, grey},     {4, 0, 0.6f, 0.5f, 1, grey},   {5, 0, 0.6f, 0.5f, 1, plain},
        {10, 1, 0.3f, 0.3f, 1, grey},    {11, 1, 0.3f, 0.3f, 1, plain}, {18, 1, 0.3f, 0.3f, 1, grey},
        {19, 1, 0.3f, 0.3f, 1, plain},   {24, 0, 0.8f, 0.5f, 1, plain}, {25, 0, 0.8f, 0.8f, 1, grey},
        {26, 1, 0.5f, 0.3f, 1, grey},    {28, 1, 1, 0.4f, 1, plain},    {32, 1, 0.3f, 0.3f, 1, plain},
        {33, 2, 0.8f, 0.8f, 1, plain},   {163, 4, 0.8f, 0.8f, 1, plain}, {174, 4, 0.8f, 0.8f, 1, plain},
        {205, 4, 1, 1, 1, grey},         {234, 3, 0.6f, 0.6f, 1, plain}, {304, 2, 1, 0.5f, 1, violet},
        {444, 2, 1, 1, 1, violet},       {460, 5, 1, 1, 1, plain},      {541, 4, 0.8f, 0.8f, 1, plain},
        {551, 0, 1, 2, 1, orange},       {602, 1, 1, 2, 1, plain},      {607, 2, 1, 1.2f, 1, plain},
        {667, 4, 1.5f, 1, 1, plain},     {672, 6, 1, 1, 1, plain},      {678, 4, 1.5f, 1, 1, yellow},
        {781, 4, 1.5f, 1.2f, 1, orange}, {782, 2, 1.5f, 1.2f, 1, violet}, {792, 0, 2.5f, 2.5f, 1, orange},
        {812, 3, 2, 2, 1, violet},       {813, 7, 1, 1, 1, plain},
    };
    for (const auto& c : cases) expectEntry(ParamManager::getEnemyConfig(c.index), c);
}

TEST(SpawnEntries, TutorialListOrder) {
    // The experience factor is 0 throughout. Between 10 and 11 the kind goes from 1 to 2 and the
    // health factor from 0.6 to 0.3, which pins the place where that run begins.
    const EntryCase cases[] = {
        {0, 0, 0.6f, 0.5f, 0, grey},     {2, 1, 0.6f, 0.5f, 0, grey},     {4, 0, 0.6f, 0.5f, 0, grey},
        {5, 1, 0.6f, 0.5f, 0, plain},    {6, 0, 0.6f, 0.5f, 0, plain},    {10, 1, 0.6f, 0.5f, 0, plain},
        {11, 2, 0.3f, 0.3f, 0, grey},    {18, 2, 0.3f, 0.3f, 0, grey},    {19, 3, 0.2f, 0.3f, 0, plain},
        {21, 4, 0.15f, 0.3f, 0, plain},  {26, 4, 0.15f, 0.3f, 0, plain},  {27, 4, 0.15f, 0.3f, 0, plain},
        {33, 3, 0.2f, 0.3f, 0, plain},
    };
    for (const auto& c : cases) expectEntry(ParamManager::getGuideEnemyConfig(c.index), c);
}

TEST(SpawnEntries, FactorsScaleTheirKindsHealthDamageAndExperience) {
    // Scene 3 level 2 ends with fenwa at 2/2/1: a fenwa of 300 health, 40 damage, 20 experience.
    const int start = ParamManager::getEnemyStartPos(3, 2);
    // Level 3-2 has index 8 and starts at 123, while the next level starts at 143. Offset 19 is
    // therefore entry 142, the last of its 20.
    const _EnemyConfig* entry = ParamManager::getEnemyConfig(start + 19);
    const _EnemyParam* kind = ParamManager::getEnemyBase(entry->type);
    EXPECT_EQ(entry->type, 0);
    // With factors 2, 2 and 1 the kind itself must have 150 health, 20 damage and 20 experience.
    EXPECT_FLOAT_EQ(kind->hp * entry->hpFactor, 300.f);
    EXPECT_FLOAT_EQ(kind->damage * entry->damageFactor, 40.f);
    EXPECT_FLOAT_EQ(kind->exp * entry->expFactor, 20.f);
}

}  // namespace
