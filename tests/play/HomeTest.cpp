#include <gtest/gtest.h>

#include "support/GameDriver.h"

namespace threefold {

TEST(Home, Opens) {
    GameDriver game;
    game.SkipToHome({.PassedChapters = 3, .Diamonds = 1280});
    game.Wait(2);
    game.Screenshot("Home");
}

}  // namespace threefold
