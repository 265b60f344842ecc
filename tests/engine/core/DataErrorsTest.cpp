/*
 * Walks the static error channel through one sequence: repeats are dropped, the first message
 * stays, and a new message ends the director only in fatal mode. Each stage builds on the messages
 * left by the one before.
 */
#include <gtest/gtest.h>

#include "engine/core/DataErrors.h"
#include "support/EngineFixture.h"

using engine::DataErrors;

using DataErrorsTest = EngineTest;

TEST_F(DataErrorsTest, KeepsTheFirstProblemAndEndsTheRunOnlyWhenFatal) {
    DataErrors::clear();
    DataErrors::setFatal(false);
    DataErrors::report("maps/a.tmx: broken");
    DataErrors::report("sounds/b.mp3: missing");
    DataErrors::report("maps/a.tmx: broken");
    EXPECT_TRUE(DataErrors::any());
    EXPECT_EQ(DataErrors::first(), "maps/a.tmx: broken");
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());

    DataErrors::setFatal(true);
    DataErrors::report("maps/a.tmx: broken");  // already said: not news
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
    DataErrors::report("fonts/c.fnt: truncated");
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
    EXPECT_EQ(DataErrors::first(), "maps/a.tmx: broken");
    // Fatal mode and messages are static state, so both are reset.
    DataErrors::setFatal(false);
    DataErrors::clear();
    EXPECT_FALSE(DataErrors::any());
}
