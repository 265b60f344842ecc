#pragma once
// A clean engine for every test: a fresh director, scheduler and action manager, the
// game clock at zero, and a headless runner stepping 1/60 s frames.

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/GameClock.h"
#include "engine/core/Scene.h"
#include "engine/input/HeadlessRunner.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        engine::GameClock::reset();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        runner.step(1);  // the scene enters between frames
    }
    void TearDown() override { engine::Director::destroyInstance(); }

    engine::Scene* scene = nullptr;
    engine::HeadlessRunner runner;
};
