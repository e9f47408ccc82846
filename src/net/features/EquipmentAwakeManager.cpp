/*
 * Holds one awakening record for each equipment, answers questions about it from the tables, and
 * words affixes for display. SetEquipmentAwakeInfo replaces the whole state,
 * UpDateEquipmentAwakeData a single record. The three request methods just pass their arguments to
 * ProtocolUtils and leave the held state alone, so a result counts here only after the caller
 * stores it.
 */
#include "net/features/EquipmentAwakeManager.h"

#include "data/Const.h"
#include "data/tables/AwakeningRules.h"
#include "engine/core/Log.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/Utilities.h"
#include "net/protocol/ProtocolUtils.h"

namespace threefold {
namespace {

// DataAffix::AffixType and DataAffix::AttrType.
constexpr int ATTRIBUTE_AFFIX = 1;
constexpr int SKILL_AFFIX = 2;
constexpr int BASE_ADDITION = 1;
constexpr int RATIO_ADDITION = 2;

AwakeningRules Rules() {
    return AwakeningRules(TableGlobal::Instance());
}

}  // namespace

void EquipmentAwakeManager::SetEquipmentAwakeInfo(const threefold::EquipmentAwakeDic& serverState) {
    Log::Info("-------------EquipmentAwakeRefresh-----------------");
    mEquipmentAwakeDic = MakeEquipmentAwakeData(serverState);
}

// Starts with an empty record for each table row, which also fixes the order, then lays the
// server's records over them. Equipment the server doesn't mention thus still has an entry.
EquipmentAwakeDic EquipmentAwakeManager::MakeEquipmentAwakeData(const threefold::EquipmentAwakeDic& serverState) {
    threefold::EquipmentAwakeDic all;
    for (const DataEquipment& row : TableEquipment::Instance()) all[row.EquipmentID] = {row.EquipmentID};
    for (const auto& [id, data] : serverState) {
        // Indexing an unknown ID would add an entry that has no table row.
        if (all.contains(id)) {
            all[id] = data;
        } else {
            Log::Error("未能在武器表中查询到此ID: {0}", id);
        }
    }
    return all;
}

// Replaces the record as a whole, lists included; nothing is merged. An AwakeCallback's pointer
// must be tested for null before it is passed here.
void EquipmentAwakeManager::UpDateEquipmentAwakeData(const EquipmentAwakeData& data) {
    mEquipmentAwakeDic[data.EquipmentID] = data;
}

bool EquipmentAwakeManager::IsEquipmentAwaken(int equipmentID) const {
    const EquipmentAwakeData* data = mEquipmentAwakeDic.Find(equipmentID);
    // An opened slot without an affix doesn't count, so HasAwaken would be too weak a test.
    return data && data->HasAffix();
}

int EquipmentAwakeManager::GetAwakeAffixCountByEquipmentID(int equipmentID) const {
    return Rules().SlotCount(GetEquipmentDataByEquipmentID(equipmentID));
}

int EquipmentAwakeManager::GetAwakeAffixCountByAwakeID(int awakeID) const {
    // An awake ID without a row reaches SlotCount as null.
    return Rules().SlotCount(GetEquipmentDataByAwakeID(awakeID));
}

int EquipmentAwakeManager::GetRecastStoneConsumption() const {
    return Rules().StonesPerRecast();
}

int EquipmentAwakeManager::GetAwakeLockConsumption(int times) const {
    return Rules().LocksFor(times);
}

const DataAffix* EquipmentAwakeManager::GetAffixData(int affixID) const {
    return TableAffix::Instance().GetData(affixID);
}

const DataEquipmentAwake* EquipmentAwakeManager::GetAwakeData(int awakeID) const {
    return TableEquipmentAwake::Instance().GetData(awakeID);
}

const DataEquipment* EquipmentAwakeManager::GetEquipmentDataByEquipmentID(int equipmentID) const {
    return TableEquipment::Instance().GetData(equipmentID);
}

const DataEquipment* EquipmentAwakeManager::GetEquipmentDataByAwakeID(int awakeID) const {
    const DataEquipmentAwake* battle = GetAwakeData(awakeID);
    return battle ? GetEquipmentDataByEquipmentID(battle->EquipmentID) : nullptr;
}

// A skill affix yields just its name, an attribute affix an optional mark, the name and the value.
// A missing row or another type yields an empty string.
std::string EquipmentAwakeManager::GetInfoStr(const DataAffix* row, const EquipmentAffixData& affix,
                                              const std::string& color) const {
    if (!row) {
        Log::Info("AffixID:{0}", affix.AffixID);
        return {};
    }
    if (row->AffixType == SKILL_AFFIX) return Const::Name::GetAffixName(row->AttrID);
    if (row->AffixType != ATTRIBUTE_AFFIX) return {};

    const auto attr = static_cast<AttrName>(row->AttrID);
    // Takes both the top quality, 3, and the top value of the row; the highest roll of a lower
    // quality gets no mark.
    const bool isPerfect = row->AffixQuality == MaxAffixQuality && affix.AttrValue == row->MaxAttrVal;
    // Ratio affixes are percentages. Base additions are too from PhysicalDfsPenetration onwards,
    // so this depends on the order of AttrName.
    const bool isPercent =
        row->AttrType == RATIO_ADDITION || (row->AttrType == BASE_ADDITION && attr >= AttrName::PhysicalDfsPenetration);
    const std::string prefix =
        isPerfect ? Utilities::Dye2String("[" + BQUtils::GetLangTxt("Awake_Max") + "]", "ff4646") : "";
    // A value of 12 reads "+12%" as a percentage, otherwise "+12".
    const std::string value = Utilities::Dye2String(Format("+{0}{1}", affix.AttrValue, isPercent ? "%" : ""), color);
    return Format("{0} {1} {2}", prefix, Const::Name::GetAttrName(attr), value);
}

void EquipmentAwakeManager::AffixUnlockGet(int equipmentID, int awakeID, const AwakeCallback& done) {
    ProtocolUtils::AwakeAffixUnlockGet(equipmentID, awakeID, done);
}

void EquipmentAwakeManager::AwakeAffixRefresh(int equipmentID, const std::vector<int>& awakeIDs,
                                              const RecastCallback& done) {
    ProtocolUtils::AwakeAffixRefresh(equipmentID, awakeIDs, done);
}

void EquipmentAwakeManager::AwakeAffixRecastConfirm(int equipmentID, const std::vector<int>& awakeIDs,
                                                    RecastChoice choice, const AwakeCallback& done) {
    ProtocolUtils::AwakeAffixRecastConfirm(equipmentID, awakeIDs, choice, done);
}

}  // namespace threefold
