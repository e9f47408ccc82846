#include "battle/run/StoredRun.h"

#include <algorithm>

#include "battle/run/LevelManager.h"
#include "net/protocol/ProtocolUtils.h"
#include "schema/game.pb.h"

namespace threefold {
namespace {

std::vector<int> ToInts(const google::protobuf::RepeatedField<std::uint32_t>& field) {
    return {field.begin(), field.end()};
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
    CurChapterID = static_cast<int>(message.chapter());
    CurLevelIndex = static_cast<int>(message.level());
    Coin = static_cast<int>(message.coin());
    Exp = static_cast<int>(message.exp());
    IsSpeedUp = message.isspeedup();
    JustRevive = message.justrevive();
    HasNewPopulation = message.hasnewpopulation();
    NotifyNewPopulation = message.notifynewpopulation();
    HasNewEquipment = message.hasnewequipment();

    CardList.clear();
    for (const game::PbCardDataOne& card : message.cardlst()) {
        CardList.push_back({.IsInBattle = card.isinbattle(),
                            .Coord = card.has_coord() ? Vec2i{card.coord().x(), card.coord().y()} : OFF_GRID,
                            .UnitID = static_cast<int>(card.unitid()),
                            .Equipments = ToInts(card.equiplst())});
    }
    BlessList.clear();
    for (const game::PbBlessOne& bless : message.blesslst()) {
        BlessList.push_back(
            {static_cast<int>(bless.id()), static_cast<int>(bless.familyid()), static_cast<int>(bless.num())});
    }
    EquipmentList = ToInts(message.equip());
    BlessedLevels = ToInts(message.blessedlvllst());
    FinishedHints = ToInts(message.finishedhints());
    for (auto* offer : {&Pick, &Blessing, &Shop}) FollowServer(*offer);
    WriteSaveFile();
}

void StoredRun::ClearData(bool saveToServer) {
    CurChapterID = CurLevelIndex = Coin = Exp = 0;
    HasNewPopulation = NotifyNewPopulation = HasNewEquipment = false;
    static_cast<RunLists&>(*this) = {};
    Pick.reset();
    Blessing.reset();
    Shop.reset();
    LostLevelID = 0;
    WriteSaveFile();
    ApplySource(BattleData::Instance());
    if (saveToServer) ProtocolUtils::SetBattleData();
}

void StoredRun::KeepDefeat() {
    LostLevelID = CurLevelID();
    WriteSaveFile();
}

const EarnedPick* StoredRun::KeptOffer(PickKind kind) {
    std::optional<EarnedPick>& offer = Slot(kind);
    if (!offer) return nullptr;
    if (Stands(*offer)) return offer->IsTaken ? nullptr : &*offer;
    offer.reset();
    WriteSaveFile();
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
    WriteSaveFile();
}

void StoredRun::KeepVideoDue(PickKind kind, int changeTime) {
    std::optional<EarnedPick>& offer = Slot(kind);
    if (!offer || offer->IsTaken) return;
    offer->IsVideoDue = true;
    offer->ChangeTime = changeTime;
    WriteSaveFile();
}

void StoredRun::MarkSold(int slot) {
    if (Shop && std::ranges::count(Shop->SoldSlots, slot) == 0) Shop->SoldSlots.push_back(slot);
}

void StoredRun::Settle(PickKind kind) {
    if (!std::exchange(Slot(kind), std::nullopt)) return;
    WriteSaveFile();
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

}  // namespace threefold
