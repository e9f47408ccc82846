#pragma once

#include <map>
#include <vector>

#include "battle/BattleTypes.h"
#include "framework/kernel/StorageBase.h"

namespace threefold {

enum class DPSType { Damage, Tank, Therapy };
BOOST_DESCRIBE_ENUM(DPSType, Damage, Tank, Therapy)

// One unit's row in one of the statistics.
struct BattleDPSDetailsData {
    int UnitID = 0;
    int Value = 0;
    std::vector<int> Equipments{};
};
BOOST_DESCRIBE_STRUCT(BattleDPSDetailsData, (), (UnitID, Value, Equipments))

// The statistics of one battle.
struct BattleDPSSaveData {
    int ID = 0;  // The level id, or the awake id.
    BattleModeType BattleModeTyp = BattleModeType::Chapter;
    std::map<DPSType, std::vector<BattleDPSDetailsData>> BattleDPSSDetailsDic{};
};
BOOST_DESCRIBE_STRUCT(BattleDPSSaveData, (), (ID, BattleModeTyp, BattleDPSSDetailsDic))

// Keeps the statistics of each mode's last finished battle on the device.
class BattleDPSData : public StorageBase<BattleDPSData> {
public:
    const BattleDPSSaveData& GetBattleDPSData(BattleModeType mode);
    void SetBattleDPSData(BattleModeType mode, BattleDPSSaveData record);

private:
    std::map<BattleModeType, BattleDPSSaveData> mDPSData;

    BOOST_DESCRIBE_CLASS(BattleDPSData, (), (), (), (mDPSData))
};

}  // namespace threefold
