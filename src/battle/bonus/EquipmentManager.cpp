/*
 * Keeps one equipment id per slot and turns a change of a slot into changes of the unit's
 * attributes and skills. Changes run through ApplyEquipment, whose direction of 1 or -1 lets one
 * path both give a piece's bonuses and take them back. InitEquipments sizes the slot list, so it
 * has to run before ChangeEquipment, which throws on a slot that is not there. The awake
 * dictionary has to be set before the first piece goes on, or that piece gets no affixes.
 */
#include "battle/bonus/EquipmentManager.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "battle/bonus/AttrBonus.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/BonusTables.h"
#include "engine/core/Log.h"
#include "skills/core/SkillManager.h"
#include "ui/battle/screen/HUDStateDisplay.h"

namespace threefold {
namespace {

constexpr int ATTRIBUTE_AFFIX = 1;
constexpr int RAISES_BASE = 1;

bool IsPiece(int equipmentID) {
    return equipmentID > 0;
}

}  // namespace

std::vector<int> EquipmentManager::GetAvailableEquipments() const {
    std::vector<int> worn;
    std::ranges::copy_if(mEquipments, std::back_inserter(worn), IsPiece);
    return worn;
}

void EquipmentManager::InitEquipments(const std::vector<int>& equipments) {
    mEquipments = equipments;
    mEquipments.resize(SLOT_COUNT);
    // The resize has filled missing slots with 0, so {5} is shown as 5, 0, 0.
    for (int slot = 0; slot < SLOT_COUNT; ++slot) SetEquipmentDisplay(slot, mEquipments[slot]);
    // GetAvailableEquipments returns a copy, so a skill that changes a slot here cannot upset the
    // loop.
    for (const int equipmentID : GetAvailableEquipments()) ApplyEquipment(equipmentID, PutOn);
}

void EquipmentManager::ChangeEquipment(int index, int equipmentID) {
    // Stored first: taking a piece off raises events, and a skill that answers them must not find it again.
    const int oldID = std::exchange(mEquipments.at(index), equipmentID);
    if (IsPiece(oldID)) ApplyEquipment(oldID, TakeOff);
    if (IsPiece(equipmentID)) ApplyEquipment(equipmentID, PutOn);
    // Reads the slot again instead of the parameter, in case an event raised above has changed it.
    SetEquipmentDisplay(index, mEquipments[index]);
}

void EquipmentManager::AppendEquipment(int equipmentID) {
    const auto empty = std::ranges::find_if_not(mEquipments, IsPiece);
    if (empty != mEquipments.end()) ChangeEquipment(static_cast<int>(empty - mEquipments.begin()), equipmentID);
}

void EquipmentManager::UnloadAllEquipment() {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) ChangeEquipment(slot, 0);
}

void EquipmentManager::ApplyEquipment(int equipmentID, Direction direction) {
    if (const DataEquipment* row = TableEquipment::Instance().GetData(equipmentID)) {
        ForEachAttrBonus(*row, [&](const AttrBonus& bonus) {
            // A value of 30 is added as 30 and taken back as -30; the two cancel only while the
            // table row stays the same.
            if (bonus.Value != 0) mMaster.UnitAttr().ChangeBaseAttr(bonus.Name, direction * bonus.Value);
            if (bonus.Ratio != 0) mMaster.UnitAttr().ChangeRatioAttr(bonus.Name, direction * bonus.Ratio);
        });
        for (const int skillID : row->SkillIDs) ApplySkill(skillID, direction);
    } else {
        Log::Error("EquipmentID [{0}] not found!", equipmentID);
    }
    // Also done for an id without a table row. The list is read afresh at take-off, so it must
    // still hold what was put on.
    if (const EquipmentAwakeData* awake = FindAwakeData(equipmentID)) {
        for (const EquipmentAffixData& affix : awake->CurAffixList)
            ApplyAffix(affix.AffixID, affix.AttrValue, direction);
    }
}

void EquipmentManager::ApplyAffix(int affixID, int attrVal, Direction direction) {
    const DataAffix* row = TableAffix::Instance().GetData(affixID);
    if (!row) {
        Log::Error("AffixID [{0}] not found!", affixID);
    } else if (row->AffixType != ATTRIBUTE_AFFIX) {
        // For this kind AttrID holds a skill id, and attrVal plays no part.
        ApplySkill(row->AttrID, direction);
    } else if (row->AttrType == RAISES_BASE) {
        mMaster.UnitAttr().ChangeBaseAttr(static_cast<AttrName>(row->AttrID), direction * attrVal);
    } else {
        mMaster.UnitAttr().ChangeRatioAttr(static_cast<AttrName>(row->AttrID), direction * attrVal);
    }
}

void EquipmentManager::ApplySkill(int skillID, Direction direction) {
    if (direction == PutOn) {
        mMaster.UnitSkillMgr().AddSkill(skillID);
    } else {
        mMaster.UnitSkillMgr().RemoveSkill(skillID);
    }
}

const EquipmentAwakeData* EquipmentManager::FindAwakeData(int equipmentID) const {
    return mEquipmentAwakeDic ? mEquipmentAwakeDic->Find(equipmentID) : nullptr;
}

void EquipmentManager::SetEquipmentDisplay(int index, int equipmentID) {
    HUDStateDisplay* display = mMaster.StateDisplay();
    if (!display) return;
    const EquipmentAwakeData* awake = FindAwakeData(equipmentID);
    display->SetEquipment(index, equipmentID, awake && awake->HasAffix());
}

}  // namespace threefold
