#pragma once

#include <string>
#include <vector>

#include "framework/services/LanguageManager.h"
#include "framework/services/UIManager.h"
#include "support/GameDriver.h"

namespace threefold {

// Where the player is when a sample starts: on the home screen, or before the first fight of a chapter. The account
// has passed five chapters, and has diamonds, stones and some heroes and treasures.
enum class Backdrop { Home, Battle };

// One way to get a screen before the player's eyes, with something to show in it. EveryScreenTest then checks all that
// is visible, and closes the panels that the sample opened; a sample leaves the scene as it is.
//
//     SCREEN_SAMPLE(ItemDetail, Home) { UIManager::Instance().OpenPanel<UIPanelItemDetail>({.ItemID = 109}); }
//     SCREEN_SAMPLE(Settings, Home) { game.Tap("Btn@Settings"); }
struct ScreenSample {
    std::string Name;
    Backdrop Where;
    void (*Open)(GameDriver&);

    static std::vector<ScreenSample>& All() {
        static std::vector<ScreenSample> samples;
        return samples;
    }
};

// Leads a new player to each sample's backdrop in turn, lets `show` open it, and closes what it opened.
void TourScreens(GameDriver& game, SystemLanguage language, const std::function<void(const ScreenSample&)>& show);

}  // namespace threefold

#define SCREEN_SAMPLE(Name, Where)                                                   \
    static void Open##Name(GameDriver&);                                             \
    [[maybe_unused]] static const bool Name##IsListed =                              \
        (ScreenSample::All().push_back({#Name, Backdrop::Where, Open##Name}), true); \
    static void Open##Name([[maybe_unused]] GameDriver& game)
