#include "battle/run/StoredRun.h"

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
    WriteSaveFile();
}

void StoredRun::ClearData(bool saveToServer) {
    CurChapterID = CurLevelIndex = Coin = Exp = 0;
    HasNewPopulation = NotifyNewPopulation = HasNewEquipment = false;
    static_cast<RunLists&>(*this) = {};
    WriteSaveFile();
    ApplySource(BattleData::Instance());
    if (saveToServer) ProtocolUtils::SetBattleData();
}

}  // namespace threefold
