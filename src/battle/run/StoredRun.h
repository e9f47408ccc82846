#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/run/BattleData.h"

namespace game {
class C2SWarSet;
class S2CWarGet;
}  // namespace game

namespace threefold {

enum class PickKind { Unit, Equipment, Blessing, Shop };
BOOST_DESCRIBE_ENUM(PickKind, Unit, Equipment, Blessing, Shop)

// An offer that the run has made and not yet settled: the pick that a won level has earned, the blessing that a level
// opens with, or the shelves of a shop level. A quit shows it again as it stood. A choice outlasts itself, since the
// server's copy of the run may be from before it, until another offer, the run's end or a copy with the choice
// replaces it.
struct EarnedPick {
    PickKind Kind = PickKind::Unit;
    int ChapterID = 0;
    int LevelIndex = 0;          // Of the level that made the offer.
    std::vector<int> Offers;     // A shop's goods in shelf order.
    std::vector<int> Weights;    // The won level's, for a re-roll.
    int ChangeTime = 0;          // Presses of the re-roll button.
    bool IsVideoDue = false;     // A video for a re-roll or a restock has been watched, and that has not come.
    std::vector<int> SoldSlots;  // Of a shop, each marked before its goods are delivered.
    // Once chosen, the run's lists as they stood before the choice: a copy of the run that still has them was
    // uploaded before it.
    bool IsTaken = false;
    std::vector<CardData> CardsBefore;
    std::vector<int> EquipmentBefore;
    std::optional<std::vector<BlessRecord>> BlessesBefore;  // An older save has none, and compares without them.

    bool operator==(const EarnedPick&) const = default;
};
BOOST_DESCRIBE_STRUCT(EarnedPick, (),
                      (Kind, ChapterID, LevelIndex, Offers, Weights, ChangeTime, IsVideoDue, SoldSlots, IsTaken,
                       CardsBefore, EquipmentBefore, BlessesBefore))

// The start of a level that the server has not answered yet.
struct OwedStart {
    int LevelID = 0;  // As LostLevelID counts it.
    bool IsShop = false;
    bool IsRevive = false;

    bool operator==(const OwedStart&) const = default;
};
BOOST_DESCRIBE_STRUCT(OwedStart, (), (LevelID, IsShop, IsRevive))

// A change of the run's coins that the server has not answered yet. The device books it in the step that makes it, and
// the server carries it out once by its number, however often it hears it.
struct OwedCoin {
    int Step = 0;     // Counted by the run, never again for another change.
    int LevelID = 0;  // Where the run stood when the change was made.
    bool IsGain = false;
    int Coins = 0;
    int Reason = 0;  // A CoinOpType.

    bool operator==(const OwedCoin&) const = default;
};
BOOST_DESCRIBE_STRUCT(OwedCoin, (), (Step, LevelID, IsGain, Coins, Reason))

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
    // Only the device keeps them, beside the run: the server knows nothing of them. A save without one has none.
    std::optional<EarnedPick> Pick;  // Of a unit or a piece of equipment.
    std::optional<EarnedPick> Blessing;
    std::optional<EarnedPick> Shop;
    // The level id (chapter * 1000 + level index + 1) of a level that was lost and neither revived nor given up, 0
    // for none. Kept as the offers are, so that a quit on the defeat cannot skip the revive's advert.
    int LostLevelID = 0;
    // Fingerprints of copies of the run as the wire carries it, 0 for none: the last copy that the device knows the
    // server holds (an upload was answered, or the device took the server's copy), and the one uploaded since, whose
    // answer has not come. Only the device keeps them; a save without them knows no copy.
    std::uint64_t KnownCopy = 0;
    std::uint64_t SentCopy = 0;
    // The server's number of the run that the known copy is of, 0 for none known. Two devices that play a level
    // alike upload alike copies, so a copy of another run is never the device's own, however alike.
    int KnownRun = 0;
    // The server's number of the run, which the reports of its results name; 0 while not known (a save without one,
    // or a server that numbers none), and such a report is taken for the latest run.
    int RunNumber = 0;
    // What the server must hear for its run to stand where this one does: the start of the level, and the report of
    // the endless level won last (its level id). Each is kept with the step that makes it, saved with that step, and
    // goes until its answer comes, again after a restart while the run stands there. A save without them owes none.
    std::optional<OwedStart> StartOwed;
    int WinOwed = 0;
    // The changes of the coins that the server has not answered, in their order, and the number of the last change
    // made. A level's start carries the coins that they left, so it pays them all.
    std::vector<OwedCoin> CoinsOwed;
    int CoinSteps = 0;

    void ApplySource(BattleData& data) override;
    void SaveData(const BattleData& data) override;
    // Takes the server's copy of the run. A copy other than the device's own is another run, or the run as another
    // device played it: the defeat that the device keeps goes with its own copy.
    void WriteData(const game::S2CWarGet& message);
    // A login's copy of the run from the server. When that copy is one that this device made (the last that it knows
    // the server holds, or the one sent since) and its own saved run differs, the device's run is newer, saved and
    // not yet sent: it is kept, and true tells that it must be uploaded. Any other copy (another device's, or one
    // that the server changed itself) is taken. Either way both sides hold the same run once the upload is answered.
    bool TakeServerCopy(const game::S2CWarGet& message);
    // Takes the server's copy, whatever the device's run holds, without its defeat.
    void TakeCopy(const game::S2CWarGet& message);
    // The run as an upload carries it.
    void FillUpload(game::C2SWarSet& message) const;
    // Of the run as the wire carries it, so that the device's run, an upload and a download compare.
    std::uint64_t Fingerprint() const;
    static std::uint64_t Fingerprint(const game::C2SWarSet& message);
    static std::uint64_t Fingerprint(const game::S2CWarGet& message);
    // An upload of that copy has gone out; it is saved with the run's next save.
    void MarkSent(std::uint64_t copy) { SentCopy = copy; }
    // The server has answered the upload of that copy: it holds it when it took it.
    void MarkAnswered(std::uint64_t copy, bool isTaken);
    // Ends the run. After a change of account it must not be uploaded, or it wipes a run that is not this one.
    void ClearData(bool saveToServer = true);
    // The kept offer of that kind while it is not chosen and the run stands where it was made. One elsewhere is
    // dropped: another run has replaced its own.
    const EarnedPick* KeptOffer(PickKind kind);
    // Keeps the offer in place of the last one of its kind, without saving: the call that moves the run on must
    // follow, so that one save holds both and no quit can lose it.
    void KeepOffer(EarnedPick offer);
    // Marks the offer chosen, without saving: the choice's own save must follow, so that one save holds both.
    void TakeOffer(PickKind kind);
    // A re-roll or a restock, saved at once.
    void KeepReroll(PickKind kind, const std::vector<int>& offers, int changeTime, std::vector<int> soldSlots = {});
    // A video for a re-roll has been watched to its end: its re-roll is owed, saved at once.
    void KeepVideoDue(PickKind kind, int changeTime);
    // Marks a shop's slot sold, without saving: the delivery's own save must follow.
    void MarkSold(int slot);
    // The offer is over and goes, as a shop that the player has left.
    void Settle(PickKind kind);
    void SavePick() { SaveFile(); }
    // Whether the run stands at a level that it has lost.
    bool HoldsDefeat() const { return LostLevelID != 0 && LostLevelID == CurLevelID(); }
    void KeepDefeat();
    // Drops the defeat without saving: the revive's own save must follow, so that one save holds both.
    void TakeDefeat() { LostLevelID = 0; }
    // The server has named the run at a level's start, saved at once.
    void KeepRunNumber(int run);
    static int LevelID(int chapterID, int levelIndex) { return chapterID * 1000 + levelIndex + 1; }
    // The level id at which the run stands.
    int CurLevelID() const { return LevelID(CurChapterID, CurLevelIndex); }
    // Owes the start of a level, saved as the step closes.
    void OweStart(const OwedStart& start);
    // Owes the report that the run has won its way to that level, without saving: the call that moves the run on
    // must follow, so that one save holds both.
    void OweWin(int levelID) { WinOwed = levelID; }
    // The server has answered for that level: what was owed for it is paid.
    void PayStart(int levelID);
    void PayWin(int levelID);
    // Owes a change of the coins made at that level of the run as it is played (which this one follows only as the
    // step closes) under the next number, saved as the step closes: the step that books the change must hold it, so
    // that one save holds both.
    const OwedCoin& OweCoin(int levelID, bool isGain, int coins, int reason);
    void PayCoin(int step);
    bool OwesCoin(int step) const { return std::ranges::find(CoinsOwed, step, &OwedCoin::Step) != CoinsOwed.end(); }
    // What is owed and still stands: what a restart sends again.
    const OwedStart* StartToSend() const;
    // The changes of the coins made at the level at which the run stands, none while its start is owed, which
    // carries the coins that they left.
    std::vector<OwedCoin> CoinsToSend() const;
    bool IsWinToSend() const { return WinOwed != 0 && WinOwed == CurLevelID(); }
    // The run that a report of this run names: none, which the server takes for its latest, while the start of the
    // level at which the run stands is still owed, since the answer to that start may name a run new to the device.
    int ReportedRun() const { return StartToSend() ? 0 : RunNumber; }

protected:
    ~StoredRun() = default;

    virtual void WriteSaveFile() = 0;
    // What the device alone kept of its own run, beside the wire's fields, is none of a copy that it did not make.
    virtual void ForgetOwnRun() {}

private:
    void SaveFile();
    std::optional<EarnedPick>& Slot(PickKind kind);
    bool Stands(const EarnedPick& offer) const;
    // After the server's copy of the run has replaced the device's.
    void FollowServer(std::optional<EarnedPick>& offer);
};
BOOST_DESCRIBE_STRUCT(StoredRun, (RunLists),
                      (CurChapterID, CurLevelIndex, Coin, Exp, IsSpeedUp, JustRevive, HasNewPopulation,
                       NotifyNewPopulation, HasNewEquipment, Pick, Blessing, Shop, LostLevelID, KnownCopy, SentCopy,
                       KnownRun, RunNumber, StartOwed, WinOwed, CoinsOwed, CoinSteps))

}  // namespace threefold
