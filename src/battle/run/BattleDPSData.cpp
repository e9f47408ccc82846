/*
 * Hands out and replaces one record for each mode; reading an absent mode adds a default one
 * without saving.
 */
#include "battle/run/BattleDPSData.h"

#include "framework/kernel/DefineStorage.h"

namespace threefold {

const BattleDPSSaveData& BattleDPSData::GetBattleDPSData(BattleModeType mode) {
    return mDPSData[mode];
}

void BattleDPSData::SetBattleDPSData(BattleModeType mode, BattleDPSSaveData record) {
    mDPSData[mode] = std::move(record);
    Save();
}

DEFINE_STORAGE(BattleDPSData)

}  // namespace threefold
