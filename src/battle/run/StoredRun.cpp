#include "battle/run/StoredRun.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "battle/run/LevelManager.h"
#include "net/protocol/ProtocolUtils.h"
#include "schema/game.pb.h"

namespace threefold {
namespace {

std::vector<int> ToInts(const google::protobuf::RepeatedField<std::uint32_t>& field) {
    return {field.begin(), field.end()};
}

// The wire's unsigned fields keep the bits, so an emptied slot's -1 comes back as -1.
void FillInts(google::protobuf::RepeatedField<std::uint32_t>* field, const std::vector<int>& values) {
    for (const int value : values) field->Add(static_cast<std::uint32_t>(value));
}

// The part of a run that the wire carries, read alike from an upload and from a download.
struct WireRun {
    int Chapter = 0;
    int Level = 0;
    int Coin = 0;
    int Exp = 0;
    bool IsSpeedUp = false;
    bool JustRevive = false;
    bool HasNewPopulation = false;
    bool NotifyNewPopulation = false;
    bool HasNewEquipment = false;
    std::vector<CardData> Cards;
    std::vector<BlessRecord> Blesses;
    std::vector<int> Equipment;
    std::vector<int> BlessedLevels;
    std::vector<int> FinishedHints;
};

template <class Message>
WireRun ReadWire(const Message& message) {
    WireRun run{.Chapter = static_cast<int>(message.chapter()),
                .Level = static_cast<int>(message.level()),
                .Coin = static_cast<int>(message.coin()),
                .Exp = static_cast<int>(message.exp()),
                .IsSpeedUp = message.isspeedup(),
                .JustRevive = message.justrevive(),
                .HasNewPopulation = message.hasnewpopulation(),
                .NotifyNewPopulation = message.notifynewpopulation(),
                .HasNewEquipment = message.hasnewequipment(),
                .Equipment = ToInts(message.equip()),
                .BlessedLevels = ToInts(message.blessedlvllst()),
                .FinishedHints = ToInts(message.finishedhints())};
    for (const game::PbCardDataOne& card : message.cardlst()) {
        run.Cards.push_back({.IsInBattle = card.isinbattle(),
                             .Coord = card.has_coord() ? Vec2i{card.coord().x(), card.coord().y()} : OFF_GRID,
                             .UnitID = static_cast<int>(card.unitid()),
                             .Equipments = ToInts(card.equiplst())});
    }
    for (const game::PbBlessOne& bless : message.blesslst()) {
        run.Blesses.push_back(
            {static_cast<int>(bless.id()), static_cast<int>(bless.familyid()), static_cast<int>(bless.num())});
    }
    return run;
}

WireRun ReadWire(const StoredRun& stored) {
    return {.Chapter = stored.CurChapterID,
            .Level = stored.CurLevelIndex,
            .Coin = stored.Coin,
            .Exp = stored.Exp,
            .IsSpeedUp = stored.IsSpeedUp,
            .JustRevive = stored.JustRevive,
            .HasNewPopulation = stored.HasNewPopulation,
            .NotifyNewPopulation = stored.NotifyNewPopulation,
            .HasNewEquipment = stored.HasNewEquipment,
            .Cards = stored.CardList,
            .Blesses = stored.BlessList,
            .Equipment = stored.EquipmentList,
            .BlessedLevels = stored.BlessedLevels,
            .FinishedHints = stored.FinishedHints};
}

// FNV-1a over the fields in order, each list led by its length; never 0, which stands for no copy.
class WireHash {
public:
    void Add(std::int64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            mHash ^= static_cast<std::uint64_t>(value >> (byte * 8)) & 0xFF;
            mHash *= 0x100000001B3ULL;
        }
    }
    void Add(const std::vector<int>& values) {
        Add(std::ssize(values));
        for (const int value : values) Add(value);
    }
    std::uint64_t Value() const { return mHash == 0 ? 1 : mHash; }

private:
    std::uint64_t mHash = 0xCBF29CE484222325ULL;
};

std::uint64_t Hash(const WireRun& run) {
    WireHash hash;
    for (const int value : {run.Chapter, run.Level, run.Coin, run.Exp}) hash.Add(value);
    for (const bool flag :
         {run.IsSpeedUp, run.JustRevive, run.HasNewPopulation, run.NotifyNewPopulation, run.HasNewEquipment})
        hash.Add(flag);
    hash.Add(std::ssize(run.Cards));
    for (const CardData& card : run.Cards) {
        for (const int value : {static_cast<int>(card.IsInBattle), card.Coord.x, card.Coord.y, card.UnitID})
            hash.Add(value);
        hash.Add(card.Equipments);
    }
    hash.Add(std::ssize(run.Blesses));
    for (const BlessRecord& bless : run.Blesses) {
        for (const int value : {bless.BlessID, bless.FamilyID, bless.Count}) hash.Add(value);
    }
    hash.Add(run.Equipment);
    hash.Add(run.BlessedLevels);
    hash.Add(run.FinishedHints);
    return hash.Value();
}

}  // namespace

void StoredRun::ApplySource(BattleData& data) {
    // Or each setter would write the half-applied run back over this one.
    data.EnableSave(false);
    data.SetSource(*this, *this);
    data.PlayerAdditionOn = true;
    data.InitPopulation = 0;
    data.SetCurChapterID(CurChapterID);
    data.SetCurLevelIndex(CurLevelIndex);
    data.SetCoin(Coin);
    data.SetExp(Exp);
    data.SetIsSpeedUp(IsSpeedUp);
    data.SetJustRevive(JustRevive);
    data.SetHasNewPopulation(HasNewPopulation);
    data.SetNotifyNewPopulation(NotifyNewPopulation);
    data.SetHasNewEquipment(HasNewEquipment);
    data.EnableSave(true);
}

void StoredRun::SaveData(const BattleData& data) {
    CurChapterID = data.CurChapterID();
    CurLevelIndex = data.CurLevelIndex();
    Coin = data.Coin();
    Exp = data.Exp();
    IsSpeedUp = data.IsSpeedUp();
    JustRevive = data.JustRevive();
    HasNewPopulation = data.HasNewPopulation();
    NotifyNewPopulation = data.NotifyNewPopulation();
    HasNewEquipment = data.HasNewEquipment();
    WriteSaveFile();
}

void StoredRun::WriteData(const game::S2CWarGet& message) {
    const auto named = static_cast<int>(message.run());
    const bool isOtherRun = named != 0 && RunNumber != 0 && named != RunNumber;
    if (isOtherRun || Fingerprint(message) != Fingerprint()) LostLevelID = 0;
    RunNumber = named;
    WireRun run = ReadWire(message);
    CurChapterID = run.Chapter;
    CurLevelIndex = run.Level;
    Coin = run.Coin;
    Exp = run.Exp;
    IsSpeedUp = run.IsSpeedUp;
    JustRevive = run.JustRevive;
    HasNewPopulation = run.HasNewPopulation;
    NotifyNewPopulation = run.NotifyNewPopulation;
    HasNewEquipment = run.HasNewEquipment;
    CardList = std::move(run.Cards);
    BlessList = std::move(run.Blesses);
    EquipmentList = std::move(run.Equipment);
    BlessedLevels = std::move(run.BlessedLevels);
    FinishedHints = std::move(run.FinishedHints);
    for (auto* offer : {&Pick, &Blessing, &Shop}) FollowServer(*offer);
    SaveFile();
}

bool StoredRun::TakeServerCopy(const game::S2CWarGet& message) {
    const std::uint64_t copy = Fingerprint(message);
    const auto named = static_cast<int>(message.run());
    const bool isOtherRun = named != 0 && KnownRun != 0 && named != KnownRun;
    const bool isOwnCopy = (copy == KnownCopy && !isOtherRun) || copy == SentCopy;
    KnownCopy = copy;
    KnownRun = named;
    if (isOwnCopy && copy != Fingerprint()) return true;
    SentCopy = 0;
    if (!isOwnCopy) {
        // The changes booked on the device's own run are none of another copy's. An upload whose sending the device
        // never saved brings the device's own run back, which still owes them.
        if (copy != Fingerprint()) CoinsOwed.clear();
        ForgetOwnRun();
    }
    WriteData(message);
    return false;
}

void StoredRun::TakeCopy(const game::S2CWarGet& message) {
    KnownCopy = Fingerprint(message);
    KnownRun = static_cast<int>(message.run());
    SentCopy = 0;
    LostLevelID = 0;
    CoinsOwed.clear();
    ForgetOwnRun();
    WriteData(message);
}

void StoredRun::FillUpload(game::C2SWarSet& message) const {
    message.set_typ(static_cast<int>(BattleType()));
    message.set_chapter(CurChapterID);
    message.set_level(CurLevelIndex);
    message.set_coin(Coin);
    message.set_exp(Exp);
    message.set_isspeedup(IsSpeedUp);
    message.set_justrevive(JustRevive);
    message.set_hasnewpopulation(HasNewPopulation);
    message.set_notifynewpopulation(NotifyNewPopulation);
    message.set_hasnewequipment(HasNewEquipment);
    for (const CardData& card : CardList) {
        game::PbCardDataOne* entry = message.add_cardlst();
        entry->set_isinbattle(card.IsInBattle);
        entry->set_unitid(card.UnitID);
        entry->mutable_coord()->set_x(card.Coord.x);
        entry->mutable_coord()->set_y(card.Coord.y);
        FillInts(entry->mutable_equiplst(), card.Equipments);
    }
    for (const BlessRecord& record : BlessList) {
        game::PbBlessOne* entry = message.add_blesslst();
        entry->set_id(record.BlessID);
        entry->set_familyid(record.FamilyID);
        entry->set_num(record.Count);
    }
    FillInts(message.mutable_equip(), EquipmentList);
    FillInts(message.mutable_blessedlvllst(), BlessedLevels);
    FillInts(message.mutable_finishedhints(), FinishedHints);
}

std::uint64_t StoredRun::Fingerprint() const {
    return Hash(ReadWire(*this));
}

std::uint64_t StoredRun::Fingerprint(const game::C2SWarSet& message) {
    return Hash(ReadWire(message));
}

std::uint64_t StoredRun::Fingerprint(const game::S2CWarGet& message) {
    return Hash(ReadWire(message));
}

void StoredRun::MarkAnswered(std::uint64_t copy, bool isTaken) {
    if (isTaken) {
        KnownCopy = copy;
        KnownRun = RunNumber;
    }
    if (SentCopy == copy) SentCopy = 0;
    SaveFile();
}

void StoredRun::ClearData(bool saveToServer) {
    CurChapterID = CurLevelIndex = Coin = Exp = 0;
    HasNewPopulation = NotifyNewPopulation = HasNewEquipment = false;
    static_cast<RunLists&>(*this) = {};
    Pick.reset();
    Blessing.reset();
    Shop.reset();
    LostLevelID = 0;
    RunNumber = 0;
    StartOwed.reset();
    WinOwed = 0;
    CoinsOwed.clear();
    // Another account's copies are none of this one's.
    if (!saveToServer) {
        KnownCopy = SentCopy = 0;
        KnownRun = 0;
    }
    SaveFile();
    ApplySource(BattleData::Instance());
    if (saveToServer) ProtocolUtils::SetBattleData();
}

void StoredRun::KeepRunNumber(int run) {
    if (run == RunNumber) return;
    RunNumber = run;
    SaveFile();
}

void StoredRun::OweStart(const OwedStart& start) {
    if (StartOwed == start && CoinsOwed.empty()) return;
    StartOwed = start;
    // The start sets the server's coins to the run's, which hold every change booked so far.
    CoinsOwed.clear();
    SaveFile();
}

const OwedCoin& StoredRun::OweCoin(int levelID, bool isGain, int coins, int reason) {
    CoinSteps = CoinSteps < std::numeric_limits<int>::max() ? CoinSteps + 1 : 1;
    CoinsOwed.push_back({.Step = CoinSteps, .LevelID = levelID, .IsGain = isGain, .Coins = coins, .Reason = reason});
    SaveFile();
    return CoinsOwed.back();
}

void StoredRun::PayCoin(int step) {
    const auto paid = std::ranges::find(CoinsOwed, step, &OwedCoin::Step);
    if (paid == CoinsOwed.end()) return;
    CoinsOwed.erase(paid);
    SaveFile();
}

void StoredRun::PayStart(int levelID) {
    if (!StartOwed || StartOwed->LevelID != levelID) return;
    StartOwed.reset();
    SaveFile();
}

void StoredRun::PayWin(int levelID) {
    if (WinOwed == 0 || WinOwed != levelID) return;
    WinOwed = 0;
    SaveFile();
}

const OwedStart* StoredRun::StartToSend() const {
    return StartOwed && StartOwed->LevelID == CurLevelID() && CurChapterID != 0 ? &*StartOwed : nullptr;
}

std::vector<OwedCoin> StoredRun::CoinsToSend() const {
    std::vector<OwedCoin> owed;
    if (CurChapterID == 0 || StartToSend()) return owed;
    std::ranges::copy_if(CoinsOwed, std::back_inserter(owed),
                         [level = CurLevelID()](const OwedCoin& change) { return change.LevelID == level; });
    return owed;
}

void StoredRun::KeepDefeat() {
    LostLevelID = CurLevelID();
    SaveFile();
}

const EarnedPick* StoredRun::KeptOffer(PickKind kind) {
    std::optional<EarnedPick>& offer = Slot(kind);
    if (!offer) return nullptr;
    if (Stands(*offer)) return offer->IsTaken ? nullptr : &*offer;
    offer.reset();
    SaveFile();
    return nullptr;
}

void StoredRun::KeepOffer(EarnedPick offer) {
    Slot(offer.Kind) = std::move(offer);
}

void StoredRun::TakeOffer(PickKind kind) {
    std::optional<EarnedPick>& offer = Slot(kind);
    if (!offer) return;
    offer->IsTaken = true;
    offer->CardsBefore = CardList;
    offer->EquipmentBefore = EquipmentList;
    offer->BlessesBefore = BlessList;
}

void StoredRun::KeepReroll(PickKind kind, const std::vector<int>& offers, int changeTime, std::vector<int> soldSlots) {
    std::optional<EarnedPick>& offer = Slot(kind);
    if (!offer || offer->IsTaken) return;
    offer->Offers = offers;
    offer->ChangeTime = changeTime;
    offer->SoldSlots = std::move(soldSlots);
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

void StoredRun::MarkSold(int slot) {
    if (Shop && std::ranges::count(Shop->SoldSlots, slot) == 0) Shop->SoldSlots.push_back(slot);
}

void StoredRun::Settle(PickKind kind) {
    if (!std::exchange(Slot(kind), std::nullopt)) return;
    SaveFile();
}

std::optional<EarnedPick>& StoredRun::Slot(PickKind kind) {
    if (kind == PickKind::Blessing) return Blessing;
    return kind == PickKind::Shop ? Shop : Pick;
}

// A blessing stands on its level, a pick past it, and a shop on it and past it until the player leaves: past, with
// shops alone between, which move the run on by themselves.
bool StoredRun::Stands(const EarnedPick& offer) const {
    if (offer.ChapterID != CurChapterID) return false;
    const bool isPast = offer.LevelIndex < CurLevelIndex &&
                        LevelManager::OnlyShopsBetween(BattleType() == BattleModeType::Endless, CurChapterID,
                                                       offer.LevelIndex, CurLevelIndex);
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
    if (!Stands(*offer)) return offer.reset();
    if (!offer->IsTaken) return;
    const bool isFromBefore = CardList == offer->CardsBefore && EquipmentList == offer->EquipmentBefore &&
                              (!offer->BlessesBefore || BlessList == *offer->BlessesBefore);
    if (!isFromBefore) return offer.reset();
    offer->IsTaken = false;
    offer->CardsBefore.clear();
    offer->EquipmentBefore.clear();
    offer->BlessesBefore.reset();
}

void StoredRun::SaveFile() {
    // Within a step, the run is saved once, whole, as the step closes.
    if (!BattleData::Instance().HoldsSaveOf(*this)) WriteSaveFile();
}

}  // namespace threefold
