/*
 * Joins the run in play, its save file and the server's messages. The rules of what is owed and
 * known are RunSync's; the methods here call them and save what changed. ForEachWireField is the
 * one list of what a run carries, and copying to and from play, filling an upload, taking a
 * download and fingerprinting all walk it. A download is first turned into the upload's form, so
 * that copies from either side hash alike. The Owe methods put a step in Owed and save it, and the
 * matching Pay methods drop it once its answer has come. Offers of picks, blessings and shops are
 * kept beside the run and checked against its place when they are read.
 */
#include "battle/run/StoredRun.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <tuple>
#include <type_traits>

#include "battle/run/BattleChapter.h"
#include "battle/run/BattleEndless.h"
#include "battle/run/LevelManager.h"
#include "data/PlayerData.h"
#include "engine/core/Random.h"
#include "net/protocol/ProtocolUtils.h"
#include "schema/game.pb.h"

namespace threefold {
namespace {

// Each element is converted on its own, so 4294967295 on the wire becomes -1 here.
std::vector<int> ToInts(const google::protobuf::RepeatedField<std::uint32_t>& field) {
    return {field.begin(), field.end()};
}

// The wire's unsigned fields keep the bits, so an emptied slot's -1 comes back as -1.
void FillInts(google::protobuf::RepeatedField<std::uint32_t>* field, const std::vector<int>& values) {
    // Appends without clearing, so a message filled twice would carry its lists twice over.
    for (const int value : values) field->Add(static_cast<std::uint32_t>(value));
}

// The run's fields that the wire carries, each with its accessors on the upload (a download numbers them alike), and a
// scalar with those on the run in play. A fingerprint takes them in this order. A field of the run that the wire
// carries has its line here, besides its place in the messages, its member and its accessors on the run in play.
template <class Visit>
void ForEachWireField(Visit&& visit) {
    using Up = game::C2SWarSet;
    using Data = BattleData;
    // A scalar passes five arguments and a list three; visitors tell them apart by the count of
    // those after the setter. KnownCopy and SentCopy stay in the save, so a new order or an added
    // field changes the fingerprints, and copies remembered from before no longer match.
    visit(&StoredRun::CurChapterID, &Up::chapter, &Up::set_chapter, &Data::CurChapterID, &Data::SetCurChapterID);
    visit(&StoredRun::CurLevelIndex, &Up::level, &Up::set_level, &Data::CurLevelIndex, &Data::SetCurLevelIndex);
    visit(&StoredRun::Coin, &Up::coin, &Up::set_coin, &Data::Coin, &Data::SetCoin);
    visit(&StoredRun::Exp, &Up::exp, &Up::set_exp, &Data::Exp, &Data::SetExp);
    visit(&StoredRun::IsSpeedUp, &Up::isspeedup, &Up::set_isspeedup, &Data::IsSpeedUp, &Data::SetIsSpeedUp);
    visit(&StoredRun::JustRevive, &Up::justrevive, &Up::set_justrevive, &Data::JustRevive, &Data::SetJustRevive);
    visit(&StoredRun::HasNewPopulation, &Up::hasnewpopulation, &Up::set_hasnewpopulation, &Data::HasNewPopulation,
          &Data::SetHasNewPopulation);
    visit(&StoredRun::NotifyNewPopulation, &Up::notifynewpopulation, &Up::set_notifynewpopulation,
          &Data::NotifyNewPopulation, &Data::SetNotifyNewPopulation);
    visit(&StoredRun::HasNewEquipment, &Up::hasnewequipment, &Up::set_hasnewequipment, &Data::HasNewEquipment,
          &Data::SetHasNewEquipment);
    // The lists are the run in play's own, so only the wire converts them.
    visit(
        &StoredRun::CardList, [](const Up& up) -> auto& { return up.cardlst(); },
        [](Up& up) { return up.mutable_cardlst(); });
    // The getter returns auto& because plain auto would copy the whole repeated field. The second
    // accessor takes no value, which is how Put knows a list from a scalar.
    visit(
        &StoredRun::BlessList, [](const Up& up) -> auto& { return up.blesslst(); },
        [](Up& up) { return up.mutable_blesslst(); });
    visit(
        &StoredRun::EquipmentList, [](const Up& up) -> auto& { return up.equip(); },
        [](Up& up) { return up.mutable_equip(); });
    visit(
        &StoredRun::BlessedLevels, [](const Up& up) -> auto& { return up.blessedlvllst(); },
        [](Up& up) { return up.mutable_blessedlvllst(); });
    visit(
        &StoredRun::FinishedHints, [](const Up& up) -> auto& { return up.finishedhints(); },
        [](Up& up) { return up.mutable_finishedhints(); });
}

// From the wire's form of a field to the run's, and back.
int FromWire(std::uint32_t value) {
    return static_cast<int>(value);
}

bool FromWire(bool value) {
    return value;
}

std::vector<int> FromWire(const google::protobuf::RepeatedField<std::uint32_t>& field) {
    return ToInts(field);
}

// A card without a coordinate lies off the grid. Read without the has_coord check, it would land
// on 0,0, which the default message gives.
std::vector<CardData> FromWire(const google::protobuf::RepeatedPtrField<game::PbCardDataOne>& cards) {
    std::vector<CardData> list;
    for (const game::PbCardDataOne& card : cards) {
        list.push_back({.IsInBattle = card.isinbattle(),
                        .Coord = card.has_coord() ? Vec2i{card.coord().x(), card.coord().y()} : OFF_GRID,
                        .UnitID = static_cast<int>(card.unitid()),
                        .Equipments = ToInts(card.equiplst())});
    }
    return list;
}

// The three values go in by position and are all ints, so a change of the member order in
// BlessRecord would mix them up without an error.
std::vector<BlessRecord> FromWire(const google::protobuf::RepeatedPtrField<game::PbBlessOne>& blesses) {
    std::vector<BlessRecord> list;
    for (const game::PbBlessOne& bless : blesses) {
        list.push_back(
            {static_cast<int>(bless.id()), static_cast<int>(bless.familyid()), static_cast<int>(bless.num())});
    }
    return list;
}

void ToWire(google::protobuf::RepeatedField<std::uint32_t>* field, const std::vector<int>& values) {
    FillInts(field, values);
}

// The coordinate is written for a card off the grid too. FromWire gives OFF_GRID either way, so
// both forms of such a card have one fingerprint.
void ToWire(google::protobuf::RepeatedPtrField<game::PbCardDataOne>* field, const std::vector<CardData>& cards) {
    for (const CardData& card : cards) {
        game::PbCardDataOne* entry = field->Add();
        entry->set_isinbattle(card.IsInBattle);
        entry->set_unitid(card.UnitID);
        entry->mutable_coord()->set_x(card.Coord.x);
        entry->mutable_coord()->set_y(card.Coord.y);
        FillInts(entry->mutable_equiplst(), card.Equipments);
    }
}

void ToWire(google::protobuf::RepeatedPtrField<game::PbBlessOne>* field, const std::vector<BlessRecord>& blesses) {
    for (const BlessRecord& record : blesses) {
        game::PbBlessOne* entry = field->Add();
        entry->set_id(record.BlessID);
        entry->set_familyid(record.FamilyID);
        entry->set_num(record.Count);
    }
}

// Sets one field of an upload, a scalar by its setter and a list by converting it.
template <class Setter, class Value>
void Put(game::C2SWarSet& message, Setter put, const Value& value) {
    // A scalar's setter can be called with the message and the value, so a Coin of 30 goes through
    // set_coin. A list's accessor takes the message alone and returns the field to fill, which
    // sends it to the other branch.
    if constexpr (std::is_invocable_v<Setter, game::C2SWarSet&, const Value&>) {
        std::invoke(put, message, value);
    } else {
        ToWire(std::invoke(put, message), value);
    }
}

// A download numbers the run's fields as an upload does.
game::C2SWarSet AsUpload(const game::S2CWarGet& message) {
    // Goes through the bytes, since the two message types share field numbers but no C++ type.
    // What only the download has, such as the run's number, must be read from the download itself.
    game::C2SWarSet upload;
    upload.ParseFromString(message.SerializeAsString());
    upload.clear_uid();
    upload.clear_typ();
    return upload;
}

// FNV-1a over the fields in order, each list led by its length; never 0, which stands for no copy.
class WireHash {
public:
    // Eight bytes go in, lowest first, whatever the type of the value: 258 adds 2, then 1, then
    // six zeros. The result is therefore the same on every machine.
    void Add(std::int64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            mHash ^= static_cast<std::uint64_t>(value >> (byte * 8)) & 0xFF;
            mHash *= 0x100000001B3ULL;
        }
    }
    // Without the length, the neighbouring lists {1}, {2, 3} and {1, 2}, {3} would both add 1, 2,
    // 3. With it they add 1, 1, 2, 2, 3 and 2, 1, 2, 1, 3.
    void Add(const std::vector<int>& values) {
        Add(std::ssize(values));
        for (const int value : values) Add(value);
    }
    void Add(const std::vector<CardData>& cards) {
        Add(std::ssize(cards));
        for (const CardData& card : cards) {
            for (const int value : {static_cast<int>(card.IsInBattle), card.Coord.x, card.Coord.y, card.UnitID})
                Add(value);
            Add(card.Equipments);
        }
    }
    void Add(const std::vector<BlessRecord>& blesses) {
        Add(std::ssize(blesses));
        for (const BlessRecord& bless : blesses) {
            for (const int value : {bless.BlessID, bless.FamilyID, bless.Count}) Add(value);
        }
    }
    std::uint64_t Value() const { return mHash == 0 ? 1 : mHash; }

private:
    std::uint64_t mHash = 0xCBF29CE484222325ULL;
};

// Must agree with the overload for a message: a run and the upload filled from it have to give one
// value, or the device would not know its own copy again.
std::uint64_t Hash(const StoredRun& run) {
    WireHash hash;
    ForEachWireField([&](auto member, auto...) { hash.Add(run.*member); });
    return hash.Value();
}

// Each field passes through FromWire first, so that it is hashed in the run's own types, by the
// same Add that the stored run uses.
std::uint64_t Hash(const game::C2SWarSet& message) {
    WireHash hash;
    ForEachWireField([&](auto, auto get, auto...) { hash.Add(FromWire(std::invoke(get, message))); });
    return hash.Value();
}

}  // namespace

void StoredRun::ApplySource(BattleData& data) {
    // Or each setter would write the half-applied run back over this one.
    data.EnableSave(false);
    data.SetSource(*this, *this);
    data.PlayerAdditionOn = true;
    data.InitPopulation = 0;
    // For a list the pack is empty and nothing is done, so only scalars go through the setters.
    ForEachWireField([&](auto member, auto, auto, auto... onData) {
        if constexpr (sizeof...(onData) == 2) {
            const auto [get, set] = std::tuple(onData...);
            std::invoke(set, data, this->*member);
        }
    });
    // Saving comes back only after the last setter, when the run in play is whole.
    data.EnableSave(true);
}

// Looks at the raw entry because a field that is absent and one that holds its default look alike
// once read. A save with a RunNumber but no KnowsRunNumbers comes from a device that did hear
// numbers. The check for an unkept win comes first, since ReadOlderOwed changes Owed.
void StoredRun::ReadOlderRun(const Json& entry) {
    if (!entry.contains("KnowsRunNumbers") && entry.contains("RunNumber")) KnowsRunNumbers = true;
    if (!entry.contains("Owed") && !entry.contains("StartOwed")) ReadUnkeptEndlessWin(Place());
    ReadOlderOwed();
}

// Writes at once, not by way of SaveFile, so an open step does not hold this save back.
void StoredRun::SaveData(const BattleData& data) {
    FollowPlay(data);
    WriteSaveFile();
}

// The reverse of ApplySource: the scalars in play are copied over the stored ones. Whoever reads
// the stored place while play is ahead of it must call this first.
void StoredRun::FollowPlay(const BattleData& data) {
    ForEachWireField([&](auto member, auto, auto, auto... onData) {
        if constexpr (sizeof...(onData) == 2) {
            const auto [get, set] = std::tuple(onData...);
            this->*member = std::invoke(get, data);
        }
    });
}

void StoredRun::WriteData(const game::S2CWarGet& message) {
    const game::C2SWarSet copy = AsUpload(message);
    // Must come before the fields are overwritten: afterwards Fingerprint would be that of the
    // copy itself, and the run would seem unchanged whatever it had held.
    OnCopyWritten(Hash(copy), static_cast<int>(message.run()), Fingerprint());
    ForEachWireField([&](auto member, auto get, auto...) { this->*member = FromWire(std::invoke(get, copy)); });
    // Comes after the fields are written, since FollowServer compares each offer with the place
    // and the lists that the copy brought.
    for (auto* offer : {&Pick, &Blessing, &Shop}) FollowServer(*offer);
    SaveFile();
}

// True when the device's own run stays, being newer than the server's; false once the copy has
// replaced it.
bool StoredRun::ReadLoginCopy(const game::S2CWarGet& message) {
    const std::uint64_t copy = Fingerprint(message);
    switch (OnLoginCopy(copy, static_cast<int>(message.run()), Fingerprint())) {
        case Download::KeepOwn:
            // WriteData, which saves for the other outcomes, is not reached here, so this branch
            // saves for itself.
            SaveFile();
            return true;
        case Download::ReplaceWithOther:
            ForgetOwnRun();
            break;
        case Download::ReplaceWithOwn:
            break;
    }
    WriteData(message);
    return false;
}

// Unlike a login, this compares nothing: the copy wins, and what the device kept of its own run is
// forgotten before the copy is written.
void StoredRun::ReplaceWithCopy(const game::S2CWarGet& message) {
    OnReplacedWithCopy(Fingerprint(message), static_cast<int>(message.run()));
    ForgetOwnRun();
    WriteData(message);
}

// Fills from the stored run. The lists are appended, so the message must come in with none.
void StoredRun::FillUpload(game::C2SWarSet& message) const {
    message.set_typ(static_cast<int>(BattleType()));
    ForEachWireField([&](auto member, auto, auto put, auto...) { Put(message, put, this->*member); });
}

// Fills from the run in play, which may be ahead of the stored one. For the same state it must
// give the same fields as the other overload, or the fingerprints of the two would differ.
void StoredRun::FillUpload(const BattleData& data, game::C2SWarSet& message) {
    message.set_typ(static_cast<int>(data.BattleType));
    ForEachWireField([&](auto member, auto, auto put, auto... onData) {
        if constexpr (sizeof...(onData) == 2) {
            const auto [get, set] = std::tuple(onData...);
            Put(message, put, std::invoke(get, data));
        } else {
            // The lists are members of RunLists, so the same member pointer that serves a
            // StoredRun reads them from the run in play.
            Put(message, put, data.Lists().*member);
        }
    });
}

std::uint64_t StoredRun::Fingerprint() const {
    return Hash(*this);
}

std::uint64_t StoredRun::Fingerprint(const game::C2SWarSet& message) {
    return Hash(message);
}

std::uint64_t StoredRun::Fingerprint(const game::S2CWarGet& message) {
    return Hash(AsUpload(message));
}

// Saves even when the answer changed nothing, because OnUploadSent notes the sent copy in memory
// only.
void StoredRun::MarkAnswered(std::uint64_t copy, bool isTaken) {
    OnUploadAnswer(copy, isTaken);
    // Also what was sent is saved now.
    SaveFile();
}

void StoredRun::ClearData(RunEnd end) {
    // A chapter of 0 is what Place reads as no run standing.
    CurChapterID = CurLevelIndex = Coin = Exp = 0;
    HasNewPopulation = NotifyNewPopulation = HasNewEquipment = false;
    // Assigns to the RunLists part alone, which empties its lists and leaves the rest of the run,
    // Owed among it, to OnRunEnd.
    static_cast<RunLists&>(*this) = {};
    Pick.reset();
    Blessing.reset();
    Shop.reset();
    OnRunEnd(end == RunEnd::OtherAccount);
    SaveFile();
    // The run in play still holds the old values until this hands it the emptied ones. The upload
    // comes after it, so that it does not send the ended run again.
    ApplySource(BattleData::Instance());
    if (end == RunEnd::Uploaded) ProtocolUtils::SetBattleData();
}

// Looks only at a result whose report went out, and only for the run of its own kind: an endless
// result leaves the chapter run untouched.
void StoredRun::FollowKeptReport() {
    PlayerData& player = PlayerData::Instance();
    const std::optional<ShownResult>& shown = player.ResultOnShow();
    if (!shown || !shown->IsReported) return;
    if (RunOfResult(*shown).BattleType() != BattleType()) return;
    if (OnStartOfGame(*shown, Place()) == KeptReport::Drop) {
        player.SetResultOnShow(std::nullopt);
        if (OnReportDropped()) SaveFile();
        return;
    }
    // Reached for Ask and for SendStartThenAsk alike. In the second case the start is already in
    // Owed, and the report is queued behind it.
    if (IsEndlessResult(shown->ChapterID)) {
        OweEnd(*shown);
    } else {
        OweResult(*shown);
    }
}

namespace {

// An answer drops a step only when every field is equal, so the fields are filled in one place.
// Index 4 of chapter 3 gives the level 3005.
OwedStep StepOfResult(OwedKind kind, const ShownResult& result) {
    return {.Kind = kind,
            .LevelID = RunPay::LevelIDOf(result.ChapterID, result.LevelIdx),
            .WeekEnd = result.WeekEnd,
            .Run = result.Run};
}

}  // namespace

// Returns the step that is in Owed, which may be an earlier one for the same level and week that
// names another run. PayEnd needs that very step, since one built anew might not equal it. The
// reference holds only until Owed changes.
const OwedStep& StoredRun::OweEnd(const ShownResult& reported) {
    const OwedStep end = StepOfResult(OwedKind::EndlessEnd, reported);
    if (OnEndlessEnd(end)) SaveFile();
    return OwedLike(end);
}

void StoredRun::PayEnd(const OwedStep& end) {
    if (OnEndAnswer(end)) SaveFile();
}

// Returns a copy, which stays good when Owed changes; the same values must come back to PayResult
// for the step to be dropped.
OwedStep StoredRun::OweResult(const ShownResult& reported) {
    OwedStep result = StepOfResult(OwedKind::Result, reported);
    result.IsWin = reported.IsWin;
    if (OnLevelResult(result)) SaveFile();
    return result;
}

void StoredRun::PayResult(const OwedStep& result) {
    if (OnResultAnswer(result)) SaveFile();
}

// As with OweEnd, the claim returned is the one owed, perhaps from before, and PayDouble must be
// given that one.
const OwedStep& StoredRun::OweDouble(const ShownResult& shown) {
    const OwedStep claim =
        StepOfResult(IsEndlessResult(shown.ChapterID) ? OwedKind::EndlessDouble : OwedKind::Double, shown);
    if (OnDoubleDue(claim)) SaveFile();
    return OwedLike(claim);
}

void StoredRun::PayDouble(const OwedStep& claim) {
    if (OnDoubleAnswer(claim)) SaveFile();
}

RunPlace StoredRun::Place() const {
    return {.LevelID = CurChapterID != 0 ? CurLevelID() : 0, .IsEndless = BattleType() == BattleModeType::Endless};
}

void StoredRun::PayStart(const OwedStep& start, int run) {
    if (OnStartAnswer(start, run)) SaveFile();
}

// OnStartRefused returns a decision and not whether anything changed, so the length of Owed before
// and after tells whether to save. On ReplaceWithCopy the level's result may have gone with the
// start.
RunSync::RefusedStart StoredRun::RefuseStart(const OwedStep& start) {
    const std::size_t owed = Owed.size();
    const RefusedStart decision = OnStartRefused(start, Place());
    if (owed != Owed.size()) SaveFile();
    return decision;
}

OwedStep StoredRun::OweStart(const BattleData& data, bool isShop, bool isRevive) {
    // CurLevelID reads the stored fields, so they must catch up with play before the start is
    // named.
    FollowPlay(data);
    if (OnLevelStart({.Kind = OwedKind::Start, .LevelID = CurLevelID(), .IsShop = isShop, .IsRevive = isRevive}))
        SaveFile();
    // Relies on OnLevelStart leaving the start behind everything else that is owed.
    return Owed.back();
}

void StoredRun::MarkStartSent() {
    if (OnStartSent()) SaveFile();
}

const OwedStep& StoredRun::OweCoin(const BattleData& data, bool isGain, int coins, int reason) {
    // Of this install alone: no other device and no save made afresh draws the same.
    if (CoinSeries == 0) OnCoinSeries(static_cast<int>(Random::Apart() % std::numeric_limits<int>::max()) + 1);
    // The place is taken from play, since the stored fields are not brought up to date here and
    // may still name an earlier level. The reference returned is into Owed and holds until that
    // changes.
    const OwedStep& change = OnCoinChange(
        {.LevelID = data.CurChapterID() != 0 ? RunPay::LevelIDOf(data.CurChapterID(), data.CurLevelIndex()) : 0},
        isGain, coins, reason);
    SaveFile();
    return change;
}

void StoredRun::PayCoin(int step) {
    if (OnCoinAnswer(step)) SaveFile();
}

// Call it once play has moved on: the win is named by the level after it. A win at index 4 is owed
// under the level of index 5.
void StoredRun::OweWin(const BattleData& data) {
    FollowPlay(data);
    OnEndlessWin(Place());
    SaveWithStep();
}

void StoredRun::PayWin(int levelID) {
    if (OnWinAnswer(levelID)) SaveFile();
}

// Keeps the stored level, which HoldsDefeat compares with the run's place, so the defeat no longer
// counts once the run stands elsewhere.
void StoredRun::KeepDefeat() {
    LostLevelID = CurLevelID();
    SaveFile();
}

void StoredRun::DropDefeat() {
    LostLevelID = 0;
    SaveWithStep();
}

// Null when there is no offer, when it is taken, or when the run has left it. Only the last is
// erased: a taken offer stays in its slot, because FollowServer may give it back.
const EarnedPick* StoredRun::KeptOffer(PickKind kind) {
    std::optional<EarnedPick>& offer = Slot(kind);
    if (!offer) return nullptr;
    if (OfferStands(*offer)) return offer->IsTaken ? nullptr : &*offer;
    offer.reset();
    SaveFile();
    return nullptr;
}

void StoredRun::KeepOffer(EarnedPick offer) {
    // The kind is read before the move, which happens inside the assignment. An offer already in
    // that slot is replaced.
    Slot(offer.Kind) = std::move(offer);
    SaveWithStep();
}

// Must run before the choice changes the cards, equipment or blessings, since FollowServer knows a
// copy from before the choice by these lists.
void StoredRun::ChooseOffer(PickKind kind) {
    std::optional<EarnedPick>& offer = Slot(kind);
    if (!offer) return;
    offer->IsTaken = true;
    offer->CardsBefore = CardList;
    offer->EquipmentBefore = EquipmentList;
    offer->BlessesBefore = BlessList;
    SaveWithStep();
}

// A taken offer is left alone, so a late reroll cannot change what was chosen.
void StoredRun::KeepReroll(PickKind kind, const std::vector<int>& offers, int changeTime, std::vector<int> soldSlots) {
    std::optional<EarnedPick>& offer = Slot(kind);
    if (!offer || offer->IsTaken) return;
    offer->Offers = offers;
    offer->ChangeTime = changeTime;
    offer->SoldSlots = std::move(soldSlots);
    // The mark goes in the same save as the new offers; left set, it would still call for a video
    // after a restart.
    offer->IsVideoDue = false;
    SaveFile();
}

void StoredRun::KeepVideoDue(PickKind kind, int changeTime) {
    std::optional<EarnedPick>& offer = Slot(kind);
    if (!offer || offer->IsTaken) return;
    offer->IsVideoDue = true;
    offer->ChangeTime = changeTime;
    SaveFile();
}

// A slot is listed once however often it is marked, and without a shop nothing happens.
void StoredRun::MarkSold(int slot) {
    if (!Shop || std::ranges::count(Shop->SoldSlots, slot) != 0) return;
    Shop->SoldSlots.push_back(slot);
    SaveWithStep();
}

void StoredRun::Settle(PickKind kind) {
    // The exchange empties the slot and yields what it held, so an empty slot costs no save.
    if (!std::exchange(Slot(kind), std::nullopt)) return;
    SaveFile();
}

// Every kind other than a blessing or a shop shares the Pick slot.
std::optional<EarnedPick>& StoredRun::Slot(PickKind kind) {
    if (kind == PickKind::Blessing) return Blessing;
    return kind == PickKind::Shop ? Shop : Pick;
}

// A blessing stands on its level, a pick past it, and a shop on it and past it until the player leaves: past, with
// shops alone between, which move the run on by themselves.
bool StoredRun::OfferStands(const EarnedPick& offer) const {
    // Level indices compare only within one chapter.
    if (offer.ChapterID != CurChapterID) return false;
    const bool isPast = offer.LevelIndex < CurLevelIndex &&
                        LevelManager::OnlyShopsBetween(BattleType() == BattleModeType::Endless, CurChapterID,
                                                       offer.LevelIndex, CurLevelIndex);
    // For an offer at index 4 with the run at 4, a blessing and a shop stand but a pick does not.
    // With the run at 6 and only a shop at 5 between, the pick and the shop stand and the blessing
    // is gone. With the run at 3, none stands.
    const bool isOn = offer.LevelIndex == CurLevelIndex;
    switch (offer.Kind) {
        case PickKind::Blessing:
            return isOn;
        case PickKind::Shop:
            return isOn || isPast;
        default:
            return isPast;
    }
}

// The server's copy from before the choice takes the choice away again, and so gives the offer back.
void StoredRun::FollowServer(std::optional<EarnedPick>& offer) {
    if (!offer) return;
    if (!OfferStands(*offer)) return offer.reset();
    if (!offer->IsTaken) return;
    // All the lists must match those from before the choice. If one differs, the copy is taken to
    // hold the choice already, and the offer is finished. An offer kept without its blessings is
    // judged by cards and equipment alone.
    const bool isFromBefore = CardList == offer->CardsBefore && EquipmentList == offer->EquipmentBefore &&
                              (!offer->BlessesBefore || BlessList == *offer->BlessesBefore);
    if (!isFromBefore) return offer.reset();
    // Open again, the offer drops its old lists; ChooseOffer takes new ones.
    offer->IsTaken = false;
    offer->CardsBefore.clear();
    offer->EquipmentBefore.clear();
    offer->BlessesBefore.reset();
}

void StoredRun::SaveFile() {
    // Within a step, the run is saved once, whole, as the step closes.
    if (!BattleData::Instance().HoldsSaveOf(*this)) WriteSaveFile();
}

// Used where a change belongs to what the player does in that moment: a win, a defeat dropped, an
// offer made or chosen, a sale. Without a step that holds it, the file is written at once.
void StoredRun::SaveWithStep() {
    if (!BattleData::Instance().HoldsSaveOf(*this, true)) WriteSaveFile();
}

bool IsEndlessResult(int chapterID) {
    return chapterID == BattleEndless::ENDLESS_CHAPTER_ID;
}

// Every result outside the endless chapter belongs to the one chapter run.
StoredRun& RunOfResult(const ShownResult& result) {
    if (IsEndlessResult(result.ChapterID)) return BattleEndless::Instance();
    return BattleChapter::Instance();
}

}  // namespace threefold
