#pragma once

#include <deque>
#include <map>
#include <set>
#include <span>

#include "soak/Soak.h"
#include "support/GameDriver.h"

namespace threefold {

// Plays at random, by touch and keys. It aims at what a finger can really reach, and prefers what it has used
// least, which takes it deep into every feature.
class Monkey {
public:
    // Also after the game has quit by itself. The default is the driver's restart.
    std::function<void()> Restart;
    // Nodes of these names, and whatever lies within them, are never touched.
    std::set<std::string> Taboo;

    Monkey(GameDriver& game, std::uint64_t seed);

    void Act();
    // Makes for the home screen as a player would, by the buttons that close, confirm and go on.
    testing::AssertionResult GoHome();
    // Taps a node if it comes within reach in a moment.
    bool TryTap(std::string_view path);
    // In long frames, which costs little.
    void Idle(float seconds);

    // The screens on which something was touched.
    const std::set<std::string>& Reached() const { return mReached; }
    // The last moves and the open screens, for a failure's message.
    std::string Story() const;

private:
    struct Target {
        Ref<Node> Control;
        std::string Screen;
        float Weight = 0;
        Vec2 Point{};
    };
    using Weigh = std::function<float(const Target&)>;

    void Tap();
    void DoubleTap();
    void TapTwo();
    void TapAnywhere();
    void LongPress();
    void Drag();
    void Swipe();
    void Scroll();
    void Type();
    void Pause();
    void Wait();
    void Rest();
    void TurnDay();
    void Quit();

    // Whatever may happen to a player while the finger is down.
    void Interfere();
    void TipTheFight();
    bool IsHome() const;
    // Whether a finger there would touch a node of the taboo, or something within one.
    bool IsTaboo(Vec2 point) const;
    // Notes it when it is.
    bool Spares(Vec2 point);
    void TapAt(Vec2 point);

    std::optional<Target> Choose(const Weigh& weigh);
    float Curiosity(const Target& target) const;
    Vec2 Aim(const char* move, const Weigh& weigh = nullptr);
    Vec2 Anywhere();
    void Note(std::string move);

    GameDriver& mGame;
    Dice mDice;
    std::map<std::string, int> mUses;
    std::set<std::string> mReached;
    std::deque<std::string> mTrail;
};

// Signs in with an account that has passed most chapters and can afford everything.
void SkipToLateGame(GameDriver& game);
// Until the next restart the server's messages go to `receive`, which is to dispatch them. Call it before the login.
void InterceptMessages(std::function<void(const CmdData&)> receive);
// What the client has booked by itself is what the server holds.
void ExpectAgreement(standin::StandInServer& server);
// What the home screen shows of the player's holdings (the diamond bar, the summons until a golden treasure) is what
// the player holds, once what is flying in has landed.
void ExpectScreensShowWhatIsHeld(GameDriver& game);

}  // namespace threefold
