#pragma once

#include <optional>
#include <vector>

#include "battle/run/BattleData.h"

namespace game {
class S2CWarGet;
}

namespace threefold {

enum class PickKind { Unit, Equipment };
BOOST_DESCRIBE_ENUM(PickKind, Unit, Equipment)

// The pick that a won level has earned. It outlasts the choice, since the server's copy of the run may be from before
// it, until another pick, the run's end or a copy with the choice replaces it.
struct EarnedPick {
    PickKind Kind = PickKind::Unit;
    int ChapterID = 0;
    int LevelIndex = 0;  // Of the level that was won.
    std::vector<int> Offers;
    std::vector<int> Weights;  // The won level's, for a re-roll.
    int ChangeTime = 0;        // Presses of the re-roll button.
    // Once chosen, the run's lists as they stood before the choice: a copy of the run that still has them was
    // uploaded before it.
    bool IsTaken = false;
    std::vector<CardData> CardsBefore;
    std::vector<int> EquipmentBefore;

    bool operator==(const EarnedPick&) const = default;
};
BOOST_DESCRIBE_STRUCT(EarnedPick, (),
                      (Kind, ChapterID, LevelIndex, Offers, Weights, ChangeTime, IsTaken, CardsBefore, EquipmentBefore))

// What the chapter and the endless mode have in common: a run that is kept on the device and on the server.
class StoredRun : public IBattleSource, public RunLists {
public:
    int CurChapterID = 0;  // 0 while no run is stored.
    int CurLevelIndex = 0;
    int Coin = 0;
    int Exp = 0;
    bool IsSpeedUp = false;
    bool JustRevive = false;
    bool HasNewPopulation = false;
    bool NotifyNewPopulation = false;
    bool HasNewEquipment = false;
    // Only the device keeps it, beside the run: the server knows nothing of it. A save without it has none.
    std::optional<EarnedPick> Pick;
    // The level id (chapter * 1000 + level index + 1) of a level that was lost and neither revived nor given up, 0
    // for none. Kept as the pick is, so that a quit on the defeat cannot skip the revive's advert.
    int LostLevelID = 0;

    void ApplySource(BattleData& data) override;
    void SaveData(const BattleData& data) override;
    // Takes the server's copy of the run.
    void WriteData(const game::S2CWarGet& message);
    // Ends the run. After a change of account it must not be uploaded, or it wipes a run that is not this one.
    void ClearData(bool saveToServer = true);
    // The kept pick while it is not chosen and the run stands just past the level that earned it, or past that and
    // shops alone, which move the run on by themselves. One elsewhere is dropped: another run has replaced its own.
    const EarnedPick* PickToOffer();
    // Marks the pick chosen, without saving: the choice's own save must follow, so that one save holds both.
    void TakePick();
    void SavePick() { WriteSaveFile(); }
    // Whether the run stands at a level that it has lost.
    bool HoldsDefeat() const { return LostLevelID != 0 && LostLevelID == CurLevelID(); }
    void KeepDefeat();
    // Drops the defeat without saving: the revive's own save must follow, so that one save holds both.
    void TakeDefeat() { LostLevelID = 0; }

protected:
    ~StoredRun() = default;

    virtual void WriteSaveFile() = 0;

private:
    bool PickFollowsRun() const;
    int CurLevelID() const { return CurChapterID * 1000 + CurLevelIndex + 1; }
};
BOOST_DESCRIBE_STRUCT(StoredRun, (RunLists),
                      (CurChapterID, CurLevelIndex, Coin, Exp, IsSpeedUp, JustRevive, HasNewPopulation,
                       NotifyNewPopulation, HasNewEquipment, Pick, LostLevelID))

}  // namespace threefold
