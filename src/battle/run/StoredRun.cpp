#include "battle/run/StoredRun.h"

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
    if (!PickFollowsRun()) Pick.reset();
    // The server's copy from before the choice takes the choice away again, and so gives the pick back.
    if (Pick && Pick->IsTaken) {
        if (CardList == Pick->CardsBefore && EquipmentList == Pick->EquipmentBefore) {
            Pick->IsTaken = false;
            Pick->CardsBefore.clear();
            Pick->EquipmentBefore.clear();
        } else {
            Pick.reset();
        }
    }
    WriteSaveFile();
}

void StoredRun::ClearData(bool saveToServer) {
    CurChapterID = CurLevelIndex = Coin = Exp = 0;
    HasNewPopulation = NotifyNewPopulation = HasNewEquipment = false;
    static_cast<RunLists&>(*this) = {};
    Pick.reset();
    LostLevelID = 0;
    WriteSaveFile();
    ApplySource(BattleData::Instance());
    if (saveToServer) ProtocolUtils::SetBattleData();
}

void StoredRun::KeepDefeat() {
    LostLevelID = CurLevelID();
    WriteSaveFile();
}

const EarnedPick* StoredRun::PickToOffer() {
    if (PickFollowsRun()) return Pick && !Pick->IsTaken ? &*Pick : nullptr;
    Pick.reset();
    WriteSaveFile();
    return nullptr;
}

void StoredRun::TakePick() {
    if (!Pick) return;
    Pick->IsTaken = true;
    Pick->CardsBefore = CardList;
    Pick->EquipmentBefore = EquipmentList;
}

bool StoredRun::PickFollowsRun() const {
    if (!Pick) return true;
    return Pick->ChapterID == CurChapterID && Pick->LevelIndex < CurLevelIndex &&
           LevelManager::OnlyShopsBetween(BattleType() == BattleModeType::Endless, CurChapterID, Pick->LevelIndex,
                                          CurLevelIndex);
}

}  // namespace threefold
