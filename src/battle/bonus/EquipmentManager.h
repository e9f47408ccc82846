#pragma once

#include <vector>

#include "net/features/EquipmentAwakeData.h"

namespace threefold {

class BattleUnit;

// A unit's three equipment slots. A piece gives attributes, skills and, to the player's units, its awakened affixes.
class EquipmentManager {
public:
    static constexpr int SLOT_COUNT = 3;

    explicit EquipmentManager(BattleUnit& master) : mMaster(master) {}

    // An id of 0 or less is an empty slot.
    const std::vector<int>& Equipments() const { return mEquipments; }
    std::vector<int> GetAvailableEquipments() const;
    void SetAwakeDic(const EquipmentAwakeDic* equipmentAwakeDic) { mEquipmentAwakeDic = equipmentAwakeDic; }

    // For a unit that wears nothing yet. Pieces past the slots are left out: the army pools a card's further pieces
    // before, and the content rules refuse a level whose opponent lists more.
    void InitEquipments(const std::vector<int>& equipments = {});
    void ChangeEquipment(int index, int equipmentID);
    // Into the first empty slot, if there is one.
    void AppendEquipment(int equipmentID);
    void UnloadAllEquipment();

private:
    enum Direction { TakeOff = -1, PutOn = 1 };

    void ApplyEquipment(int equipmentID, Direction direction);
    void ApplyAffix(int affixID, int attrVal, Direction direction);
    void ApplySkill(int skillID, Direction direction);
    const EquipmentAwakeData* FindAwakeData(int equipmentID) const;
    void SetEquipmentDisplay(int index, int equipmentID);

    std::vector<int> mEquipments;
    BattleUnit& mMaster;
    const EquipmentAwakeDic* mEquipmentAwakeDic = nullptr;
};

}  // namespace threefold
