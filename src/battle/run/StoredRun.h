#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/run/BattleData.h"
#include "battle/run/RunSync.h"
#include "engine/core/Json.h"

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

// What the chapter and the endless mode have in common: a run that is kept on the device and on the server. What the
// device knows and owes of the server's run is its RunSync, whose decisions it applies and saves, each event as one
// step.
class StoredRun : public IBattleSource, public RunLists, public RunSync {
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

    // How a run ends on the device.
    enum class RunEnd {
        Uploaded,     // Its end goes up as an empty run.
        NewEntry,     // An endless entry, which the server has emptied itself.
        OtherAccount  // A change of account: it must not go up, or it wipes a run that is not this one.
    };
    void ApplySource(BattleData& data) override;
    void SaveData(const BattleData& data) override;
    // Reads what an older save of the run held in another form. A save of the version whose device first heard run
    // numbers holds the run's numbers but no mark that it knows them: it knows them, and a number 0 in it is one that
    // it had not heard yet, not a run of before runs were numbered. What it owed in slots of their own goes into the
    // list of what is owed; a save from before that owes the endless level won that it stands after.
    void ReadOlderRun(const Json& entry);
    // Takes the run in play's fields without saving: the step under way saves them.
    void FollowPlay(const BattleData& data);
    // Writes the server's copy of the run over the device's (see RunSync::OnCopyWritten).
    void WriteData(const game::S2CWarGet& message);
    // A login's copy of the run from the server (see RunSync::OnLoginCopy). True tells that the device's run is
    // newer, and must be uploaded; otherwise the copy is read in. Either way both sides hold the same run once the
    // upload is answered.
    bool ReadLoginCopy(const game::S2CWarGet& message);
    // Replaces the device's run with the server's copy, whatever the device's run holds, without its defeat.
    void ReplaceWithCopy(const game::S2CWarGet& message);
    // The run as an upload carries it.
    void FillUpload(game::C2SWarSet& message) const;
    // The run in play as an upload carries it, by the same fields: a stored run and the run in play that it applies
    // go up alike.
    static void FillUpload(const BattleData& data, game::C2SWarSet& message);
    // Of the run as the wire carries it, so that the device's run, an upload and a download compare.
    std::uint64_t Fingerprint() const;
    static std::uint64_t Fingerprint(const game::C2SWarSet& message);
    static std::uint64_t Fingerprint(const game::S2CWarGet& message);
    // An upload of that copy has gone out; it is saved with the run's next save.
    void MarkSent(std::uint64_t copy) { OnUploadSent(copy); }
    // The server has answered the upload of that copy: it holds it when it took it.
    void MarkAnswered(std::uint64_t copy, bool isTaken);
    void ClearData(RunEnd end = RunEnd::Uploaded);
    // The kept offer of that kind while it is not chosen and the run stands where it was made. One elsewhere is
    // dropped: another run has replaced its own.
    const EarnedPick* KeptOffer(PickKind kind);
    // Keeps the offer in place of the last one of its kind, saved with the step that moves the run on.
    void KeepOffer(EarnedPick offer);
    // Marks the offer chosen, saved with the choice's own step.
    void ChooseOffer(PickKind kind);
    // A re-roll or a restock.
    void KeepReroll(PickKind kind, const std::vector<int>& offers, int changeTime, std::vector<int> soldSlots = {});
    // A video for a re-roll has been watched to its end: its re-roll is owed.
    void KeepVideoDue(PickKind kind, int changeTime);
    // Marks a shop's slot sold, saved with the delivery's own step.
    void MarkSold(int slot);
    // The offer is over and goes, as a shop that the player has left.
    void Settle(PickKind kind);
    void SavePick() { SaveFile(); }
    // Whether the run stands at a level that it has lost.
    bool HoldsDefeat() const { return RunSync::HoldsDefeat(Place()); }
    void KeepDefeat();
    // Drops the defeat, saved with the revive's own step.
    void DropDefeat();
    // The server has answered that start, naming its run (0 for none).
    void PayStart(const OwedStep& start, int run);
    // The server has refused that start (see RunSync::OnStartRefused).
    RefusedStart RefuseStart(const OwedStep& start);
    // The server has named the run at a level's start.
    void KeepRunNumber(int run) { PayStart({}, run); }
    bool GoesOnAfterRefusal(int refusedLevelID) const { return RunSync::GoesOnAfterRefusal(refusedLevelID, Place()); }
    // The level id at which the run stands.
    int CurLevelID() const { return RunPay::LevelIDOf(CurChapterID, CurLevelIndex); }
    RunPlace Place() const;
    // Owes the start of the level at which the run in play stands, saved with the step that makes it (see
    // RunSync::OnLevelStart).
    OwedStep OweStart(const BattleData& data, bool isShop, bool isRevive);
    // An owed start goes out, made of the run as it stands (see RunSync::OnStartSent).
    void MarkStartSent();
    // The run in play has won its endless level and moved on: owes the report of that, saved with the step that moves
    // the run on.
    void OweWin(const BattleData& data);
    void PayWin(int levelID);
    // Owes a change of the coins made where the run in play stands (which this one follows only as the step closes)
    // under the next number, saved as the step closes: the step that books the change must hold it, so that one save
    // holds both.
    const OwedStep& OweCoin(const BattleData& data, bool isGain, int coins, int reason);
    void PayCoin(int step);
    // Owes the report of the end of the endless run that earned that result, behind what the run owes already (see
    // RunSync::OnEndlessEnd), saved at once; gives the step owed.
    const OwedStep& OweEnd(const ShownResult& reported);
    void PayEnd(const OwedStep& end);
    // Owes the report of that chapter level's result, kept or on its way, behind what the run owes already (see
    // RunSync::OnLevelResult), saved at once; gives the step owed.
    OwedStep OweResult(const ShownResult& reported);
    void PayResult(const OwedStep& result);
    bool OwesResult(const OwedStep& result) const { return std::ranges::find(Owed, result) != Owed.end(); }
    // Owes the claim of the double of that result, which this run earned (see RunSync::OnDoubleDue), saved at once;
    // gives the step owed.
    const OwedStep& OweDouble(const ShownResult& shown);
    void PayDouble(const OwedStep& claim);
    // What is owed that leads to where the run stands, in its order (see RunSync::ToSend).
    std::vector<OwedStep> ToSend() const { return RunSync::ToSend(Place()); }
    const OwedStep* StartToSend() const { return RunSync::StartToSend(Place()); }
    int ReportedRun() const { return RunSync::ReportedRun(Place()); }
    // Whether this run earned the kept result and stands where it ended (see RunSync::Stands).
    bool Stands(const ShownResult& shown) const { return RunSync::Stands(shown, Place()); }
    // At a login, once the server's copy is read in and before anything owed goes out: a kept report of this run that
    // the server did not settle is dropped (see RunSync::OnStartOfGame), and what is owed for it with it; any other is
    // asked again, owed behind what the run owes (a save that kept the result but not its report owes it here), and
    // shown at home.
    void FollowKeptReport();

protected:
    ~StoredRun() = default;

    virtual void WriteSaveFile() = 0;
    // What the device alone kept of its own run, beside the wire's fields, is none of a copy that it did not make.
    virtual void ForgetOwnRun() {}

private:
    void SaveFile();
    // Saved with the rest of the frame's step: what the action goes on to change in its frame is saved with this.
    void SaveWithStep();
    std::optional<EarnedPick>& Slot(PickKind kind);
    bool OfferStands(const EarnedPick& offer) const;
    // After the server's copy of the run has replaced the device's.
    void FollowServer(std::optional<EarnedPick>& offer);
};
BOOST_DESCRIBE_STRUCT(StoredRun, (RunLists, RunSync),
                      (CurChapterID, CurLevelIndex, Coin, Exp, IsSpeedUp, JustRevive, HasNewPopulation,
                       NotifyNewPopulation, HasNewEquipment, Pick, Blessing, Shop))

// Whether a result, kept or on show, is an endless run's: it bears the endless run's chapter, as its report and its
// save do. This is the one place that tells an endless run's result from a chapter's.
bool IsEndlessResult(int chapterID);
// The stored run whose result that is.
StoredRun& RunOfResult(const ShownResult& result);

}  // namespace threefold
