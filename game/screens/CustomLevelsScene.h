#pragma once
// The custom levels: the level folders found in the data directory's "levels" folder (a
// level is installed by copying its folder there), one button each, a page at a time.
// Tapping one reads and checks the folder: a sound level opens its battle, a broken one
// is refused in a message box naming its first problems. Back returns to the stage select.
//
// Custom levels never change the campaign's unlocks; the gold and experience they bring
// are kept, like any battle's.

#include <filesystem>
#include <vector>

#include "engine/core/Layer.h"

namespace engine {
class Menu;
class Scene;
}  // namespace engine

class CustomLevelsScene : public engine::Layer {
public:
    static constexpr int kLevelsPerPage = 5;
    static constexpr int kLevelTagBase = 200;
    static constexpr const char* kLevelsFolder = "levels";

    static engine::Scene* scene();
    static CustomLevelsScene* create();
    bool init() override;

    void menuOnLevel(engine::Ref* sender);
    void menuOnNextPage(engine::Ref* sender);
    void menuBackCallback(engine::Ref* sender);
    void keyBackClicked() override { menuBackCallback(nullptr); }
    void keyMenuClicked() override {}
    void onRefusedOk() {}

    // Where levels are installed: the data directory's "levels" folder.
    static std::filesystem::path levelsRoot();
    const std::vector<std::filesystem::path>& getLevels() const { return levels; }

private:
    void showPage();

    std::vector<std::filesystem::path> levels;
    engine::Menu* pageMenu = nullptr;  // child: this page's level buttons
    int page = 0;
};
