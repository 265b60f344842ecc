/*
 * Sets up a thrown projectile, puts it on the battlefield and takes it off again. Initialization
 * copies the thrower's parameters, builds the picture, moves the start towards the target and only
 * then joins the field, so a failure leaves nothing behind there. From then on setPosition and
 * setAttackBox both re-derive the actual hit box, which keeps it tied to the node whichever of
 * them is called last.
 */
#include "actors/BulletBase.h"

#include "actors/Battlefield.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/render/Sprite.h"

namespace {

// A projectile starts a little way out of its thrower's hand, towards the target.
constexpr float kStartLead = 40.f;
// Projectiles fly in front of the actors' depth ordering.
constexpr int kBulletZOrder = 10;

}  // namespace

BulletBase::~BulletBase() { theGame = nullptr; }

bool BulletBase::initWithTheGame(Battlefield* game, Rolebase* ownerRole, Rolebase* targetRole,
                                 const _bulletParam& bulletParam) {
    if (!engine::Node::init() || game == nullptr || ownerRole == nullptr) return false;
    theGame = game;
    owner = ownerRole;
    startPosition = currentPosition = bulletParam.startPosition;
    // The target is optional. Its position is read once here, so targetPosition does not follow a
    // target that moves later.
    if (targetRole != nullptr) {
        target = targetRole;
        targetPosition = targetRole->getPosition();
    }
    param = bulletParam;

    picture = createSprite(param.name, param.type);
    if (picture == nullptr) return false;
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setFaceLeft(ownerRole->getFaceLeft());

    if (target) {
        engine::Vec2 toTarget = targetPosition - currentPosition;
        // From (100, 50) towards (400, 50) the flight starts at (140, 50). A target 25 points away
        // is nearer than the lead, so the projectile starts on it instead of beyond it.
        if (toTarget.length() >= kStartLead) {
            currentPosition += toTarget.normalized() * kStartLead;
        } else {
            currentPosition = targetPosition;
        }
    }

    picture->setPosition(engine::Vec2(0, 0));
    addChild(picture);
    setPosition(currentPosition);

    game->addToField(this, kBulletZOrder);
    scheduleUpdate();
    return true;
}

engine::Node* BulletBase::createSprite(const std::string& name, BULLET_TYPE_E type) {
    switch (type) {
    case BULLET_TYPE_SPRITE:
        return engine::Sprite::createWithSpriteFrameName(name);
    case BULLET_TYPE_ARMATURE: {
        const std::string base = "armature/" + name;
        // The files have to be registered before Armature::create can find the armature by name.
        engine::ArmatureDataManager::getInstance().addArmatureFileInfo(base + ".png", base + ".plist", base + ".xml");
        engine::Armature* armature = engine::Armature::create(name);
        if (armature == nullptr) return nullptr;
        armature->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        armature->getAnimation()->setSpeedScale(0.5f);
        armature->getAnimation()->playByIndex(0);
        return armature;
    }
    }
    return nullptr;
}

void BulletBase::getRemoved() {
    unscheduleUpdate();
    removeAllChildrenWithCleanup(true);
    // removeAllChildrenWithCleanup has let go of the picture, and setVisible tests this pointer
    // before using it.
    picture = nullptr;
    removeFromParentAndCleanup(true);  // the battlefield may hold the last reference
}

void BulletBase::setFaceLeft(bool left) {
    setScaleX(left ? -1.f : 1.f);
    faceLeft = left;
}

void BulletBase::setAttackBox(_BoundingBox box) {
    attackBox = box;
    // At (140, 50) a relative origin of (-10, -10) gives an actual origin of (130, 40).
    attackBox.actual.origin = getPosition() + attackBox.relative.origin;
}

void BulletBase::setPosition(const engine::Vec2& p) {
    engine::Node::setPosition(p);
    attackBox.actual.origin = p + attackBox.relative.origin;
}

void BulletBase::setVisible(bool visible) {
    engine::Node::setVisible(visible);
    if (picture != nullptr) picture->setVisible(visible);
}
