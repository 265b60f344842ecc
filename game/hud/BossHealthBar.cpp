#include "hud/BossHealthBar.h"

#include <algorithm>

#include "actors/Enemy.h"
#include "app/ResMgr.h"
#include "battle/GameLayer.h"
#include "data/GameData.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "hud/KVHealthBar.h"

namespace {

// Below the stage number at (436, 440) and right of the status frame, which reaches
// x = 316 at this height; the bar and its frame are 300 x 30.
const engine::Vec2 kBarOrigin{330.f, 394.f};
const engine::Vec2 kNameAt{150.f, 15.f};  // the middle of the bar
constexpr const char* kFont = "Marker Felt";
constexpr float kNameSize = 15.f;

}  // namespace

BossHealthBar* BossHealthBar::create(GameLayer* game) { return engine::createAutoreleased<BossHealthBar>(game); }

std::string BossHealthBar::bossNameKey(int enemyType) {
    return isBossKind(enemyType) ? std::string("boss_") + g_EnemyInfo[static_cast<size_t>(enemyType)].name : std::string();
}

bool BossHealthBar::init(GameLayer* game) {
    if (!engine::Node::init() || !game) return false;
    theGame = game;
    bar = KVHealthBar::nodeWithSprite(engine::Sprite::createWithSpriteFrameName("boss_bar_bg.png"),
                                      engine::Sprite::createWithSpriteFrameName("boss_bar.png"), 100);
    if (!bar) return false;
    bar->setPosition(kBarOrigin);
    addChild(bar, 0);
    nameLabel = engine::LabelTTF::create("", kFont, kNameSize);
    if (nameLabel) {
        nameLabel->setPosition(kNameAt);
        bar->addChild(nameLabel, 2);
    }
    setVisible(false);
    scheduleUpdate();
    return true;
}

Enemy* BossHealthBar::findBoss() const {
    if (!theGame->getEnemies()) return nullptr;
    // The first boss still standing, in order of release: a boss falling for good (no
    // lives left) no longer counts, even while its death still plays.
    for (Enemy* e : *theGame->getEnemies())
        if (e->getLives() >= 1 && isBossKind(e->getEnemyParam().type)) return e;
    return nullptr;
}

void BossHealthBar::update(float) {
    const Enemy* boss = findBoss();
    if (!boss) {
        shownKind = -1;
        setVisible(false);
        return;
    }
    show(boss);
}

void BossHealthBar::show(const Enemy* boss) {
    const int kind = boss->getEnemyParam().type;
    if (kind != shownKind && nameLabel) nameLabel->setString(ResMgr::getInstance()->getString(bossNameKey(kind)));
    shownKind = kind;
    const float full = boss->getInitHP();
    percent = full > 0.f ? std::clamp(static_cast<int>(boss->getCurHP() / full * 100.f), 0, 100) : 0;
    bar->setPercent(percent);
    setVisible(true);
}
