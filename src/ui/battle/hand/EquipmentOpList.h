#pragma once

#include "ui/battle/hand/CardHand.h"

namespace threefold {

class BattleUnit;
class EquipmentCard;
class EquipmentIcon;
class UnitOpList;
struct DataEquipment;

// The equipment that no unit wears, and the piece that follows the finger. Card i shows entry i of the run's pool.
class EquipmentOpList : public CardHand {
    COMPONENT(EquipmentOpList, CardHand)

public:
    EquipmentOpList();
    ~EquipmentOpList() override;

    void Init(Node* dragLayer);
    void Show(bool show);
    void AddEquipmentCard(int equipmentID);
    std::vector<EquipmentCard*> GetAllCards() const;
    void DestroyCard(EquipmentCard* card);
    void DestroyCardByIndex(int index);

    EquipmentIcon* CurHoldingIcon() const;
    // The grid's unit under the held piece, or null.
    void SetTouchingUnit(BattleUnit* unit);

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnPickUpCard(EquipmentCard* card);
    void OnPutDownCard(EquipmentCard* card);
    void TrackUnitCards();
    // False when the unit has no free slot.
    bool Equip(BattleUnit& unit, EquipmentCard* card);
    void RemoveFromPool(const EquipmentCard* card);

    void OnDrag() override;
    void ReleaseHeldCard() override;
    void ForgetDrag() override;

    Ref<UnitOpList> mUnitOL;
    Ref<EquipmentCard> mCurHoldingCard;
    Ref<EquipmentIcon> mCurHoldingIcon;
    const DataEquipment* mCurHoldingData = nullptr;
    Ref<BattleUnit> mTouchingUnit;
    Ref<BattleUnit> mTouchingCardUnit;
};

}  // namespace threefold
