#pragma once

#include <string>

#include "framework/kernel/Singletons.h"
#include "net/features/EquipmentAwakeData.h"
#include "net/wire/RequestCodes.h"

namespace threefold {

struct DataAffix;
struct DataEquipment;
struct DataEquipmentAwake;

// The awakening state of all equipment. The server rolls every affix; this keeps and describes the results.
class EquipmentAwakeManager : public NormalSingleton<EquipmentAwakeManager> {
public:
    static constexpr int MaxAffixQuality = 3;

    // One entry for each equipment in table order, once the account has arrived.
    const threefold::EquipmentAwakeDic& EquipmentAwakeDic() const { return mEquipmentAwakeDic; }
    void SetEquipmentAwakeInfo(const threefold::EquipmentAwakeDic& serverState);
    void UpDateEquipmentAwakeData(const EquipmentAwakeData& data);
    bool IsEquipmentAwaken(int equipmentID) const;

    int GetAwakeAffixCountByEquipmentID(int equipmentID) const;
    int GetAwakeAffixCountByAwakeID(int awakeID) const;
    int GetRecastStoneConsumption() const;
    // The locks that the first (times = 1) or the second locked affix costs.
    int GetAwakeLockConsumption(int times) const;

    const DataAffix* GetAffixData(int affixID) const;
    const DataEquipmentAwake* GetAwakeData(int awakeID) const;
    const DataEquipment* GetEquipmentDataByEquipmentID(int equipmentID) const;
    const DataEquipment* GetEquipmentDataByAwakeID(int awakeID) const;

    // The rich-text line of an affix; the colour is six hexadecimal digits.
    std::string GetInfoStr(const DataAffix* row, const EquipmentAffixData& affix, const std::string& color) const;

    // The answers are not kept here: the caller hands them to UpDateEquipmentAwakeData.
    void AffixUnlockGet(int equipmentID, int awakeID, const AwakeCallback& done);
    void AwakeAffixRefresh(int equipmentID, const std::vector<int>& awakeIDs, const RecastCallback& done);
    void AwakeAffixRecastConfirm(int equipmentID, const std::vector<int>& awakeIDs, RecastChoice choice,
                                 const AwakeCallback& done);

private:
    static threefold::EquipmentAwakeDic MakeEquipmentAwakeData(const threefold::EquipmentAwakeDic& serverState);

    threefold::EquipmentAwakeDic mEquipmentAwakeDic;
};

}  // namespace threefold
