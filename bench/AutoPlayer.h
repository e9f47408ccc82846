#pragma once

#include <functional>
#include <vector>

#include "data/tables/GameEnums.h"
#include "engine/core/Delegate.h"

namespace threefold {

class BattleShopList;
class BattleUnit;
class GameDriver;

// Plays runs of the real game through its procedures and popups. It merges whatever it can, fields its highest units
// with the melee ones in front and hands out its equipment. It never re-rolls, sells, revives or watches a video.
//
//     GameDriver game;
//     game.SkipToHome({});
//     AutoPlayer player(game);
//     player.StartChapter(9001);
//     while (!player.IsRunOver()) player.PlayLevel();
class AutoPlayer : public Object {
public:
    enum class Style {
        Plain,     // Takes the first offer, and buys along the shelf while its coins last.
        Collector  // Prefers copies of the units that it holds.
    };

    struct Options {
        Style Picks = Style::Plain;
        // A frame of a fight. This is the step of the game's own speed-up at 60 frames a second.
        float FightStep = 1.0f / 30;
    };

    struct LevelReport {
        LevelType Type{};
        bool IsWon = false;
        float Seconds = 0;  // Of the fight.
        float Margin = 0;   // The share of its health that the winning side has left; negative after a loss.
        int Merges = 0;
        int Purchases = 0;
        int Fielded = 0;
        int TopUnitLevel = 0;
    };

    // After each frame that the player lets pass, for whoever wants to draw or time it.
    Action Stepped;

    explicit AutoPlayer(GameDriver& game) : AutoPlayer(game, {}) {}
    AutoPlayer(GameDriver& game, Options options) : mGame(game), mOptions(options) {}

    // All of these throw when the game does not go on as it should. A run starts afresh, from any screen.
    void StartChapter(int chapterID);
    // Spends the day's free entry, which needs five passed chapters.
    void StartEndless();
    // Plays the level on screen, and stops at the next one or at the result screen.
    LevelReport PlayLevel();
    bool IsRunOver() const { return mIsRunOver; }

private:
    void Step(float seconds);
    void WaitUntil(const char* what, const std::function<bool()>& condition);
    void EnterLevel(const std::function<void()>& leave);
    void AnswerPopups();
    int ChooseUnit(const std::vector<int>& offers) const;

    void Shop(LevelReport& report);
    int ChooseGoods(const BattleShopList& shelf) const;
    bool MergeOnce();
    void Fight(LevelReport& report);
    void TakeReward();

    GameDriver& mGame;
    Options mOptions;
    bool mIsRunOver = true;
    bool mIsFightWon = false;
};

}  // namespace threefold
