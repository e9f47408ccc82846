#pragma once

#include <vector>

#include "battle/run/BattleData.h"
#include "support/GameDriver.h"

namespace threefold {

class BattleUnit;

// The whole game, with a player's ways around the battle screen.
class RunDriver : public GameDriver {
public:
    static constexpr const char* LOCAL_TEST = "GameSettings.IsLocalTest=true";

    // A run of the first chapter, at that level.
    struct Setup {
        int Level = 0;
        std::vector<CardData> Cards{};
        std::vector<int> Equipment{};
        int Coins = 0;
    };

    using GameDriver::GameDriver;

    static BattleData& Run() { return BattleData::Instance(); }
    // With a server, the server's run is put at that level too, as if it had been played up to there.
    void Enter(const Setup& setup);
    // Quits, starts again and continues the chapter's run from the home screen, until its screens have settled.
    void QuitAndContinue();

    Node* Cell(Vec2i coord) const;
    BattleUnit* UnitAt(Vec2i coord) const;
    std::vector<int> HandUnitIDs() const;
    Node* UnitCardAt(int index) const;
    Node* EquipmentCardAt(int index) const;
    static Vec2 PointOf(const Node* node);
    std::string TextAt(std::string_view path) const;

    // Carries the finger from one node to the other and keeps it down.
    void Hold(const Node* from, const Node* to);
    // Taps the same spot twice, a few frames apart.
    void DoubleTap(const Node* node);
};

}  // namespace threefold
