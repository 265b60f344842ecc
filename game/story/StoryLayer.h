#pragma once
// A run of dialogue lines across the bottom of the battle screen: the speaker's
// portrait (the hero on the left, everyone else on the right), the line and a blinking
// tap hint. The first line shows at once; each tap inside the panel shows the next, and
// the tap after the last one lets go of the battle's story pause and removes the layer.
//
// While it is on the scene it takes every touch before the HUD's menus and the joystick
// (priority -300, swallowing) and below modal dialogs (-328). It never pauses the battle
// itself: whoever opens it holds the story pause first. In the tutorial stage (scene 0)
// every line is the hero saying "guideInfo" + (startPos + 1).

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "ui/KVFocusScope.h"

namespace engine {
class LabelTTF;
class Sprite;
class Touch;
}  // namespace engine
class GameLayer;
struct CustomLevel;
struct LevelStoryLine;

class StoryLayer : public engine::Layer, public KVFocusScope {
public:
    static constexpr int kTouchPriority = -300;
    // The panel's tap area; taps elsewhere are swallowed and do nothing.
    static constexpr engine::Rect kTapArea{170.f, 0.f, 500.f, 200.f};
    static constexpr const char* kHeroPortrait = "dialog_role_kaelun.png";

    static StoryLayer* nodeWithTheGame(GameLayer* game, int startPos, int count, int isEnd);
    bool init(GameLayer* game, int startPos, int count, int isEnd);
    // A custom level's own lines; their texts come from its strings, then the game's.
    // The level must outlive the layer (its battle scene keeps it).
    static StoryLayer* nodeWithLines(GameLayer* game, const CustomLevel& level, int isEnd);
    using engine::Layer::init;

    void showStory();
    void getRemoved();

    virtual GameLayer* getGameLayer() const { return gameLayer; }
    virtual void setGameLayer(GameLayer* game) { gameLayer = game; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch*) override {}
    // The tap hint: the keys and the pad show the next line where a finger would.
    void addFocusTargets(std::vector<KVFocusTarget>& out) override;

    engine::Sprite* getPortraitSprite() const { return portraitSprite; }
    engine::LabelTTF* getTextLabel() const { return textLabel; }
    int getShown() const { return shown; }
    int getCount() const { return count; }
    int getIsEnd() const { return isEnd; }

    StoryLayer() = default;

private:
    struct Line {
        const char* portrait;
        std::string textKey;
    };
    void buildPanel();
    bool isTutorialStage() const;
    Line lineAt(int index) const;
    void finish();

    std::string textOf(const std::string& key) const;

    GameLayer* gameLayer = nullptr;              // not owned
    const CustomLevel* ownLevel = nullptr;       // not owned; set for a custom level's own lines
    engine::Sprite* portraitSprite = nullptr;    // child, z 1
    engine::LabelTTF* textLabel = nullptr;       // child, z 1
    int startPos = 0;
    int count = 0;
    int shown = 0;
    int isEnd = 0;
};
