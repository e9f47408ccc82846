#pragma once

#include "framework/kernel/EventManager.h"
#include "framework/widgets/NodePool.h"
#include "ui/battle/cells/AffixRow.h"

namespace threefold {

class Button;

// A slot that is sealed, that is open, or that is open like all the others and so can be recast.
enum class AwakeAffixShowItemStateType { Lock, Unlcok, Recast };

// One affix slot of a piece of equipment.
class AwakeAffixShowItem : public AffixRow {
    COMPONENT(AwakeAffixShowItem, AffixRow, Gob_ShowStates, Img_Quality_Unlcok, Tex_AffixInfo_Unlcok,
              Img_Quality_Recast, Tex_AffixInfo_Recast, Gob_AwakeLock, Gob_AwakeUnLock, mBtnChallenge)

public:
    // With the slot's awake id.
    static constexpr EventKey<int> EVT_LOCK_AFFIX{"Click2LockAffix"};
    static constexpr EventKey<int> EVT_UNLOCK_AFFIX{"Click2UnlockAffix"};

    std::vector<Ref<Node>> Gob_ShowStates;  // In the order of the states.
    Ref<Image> Img_Quality_Unlcok, Img_Quality_Recast;
    Ref<Text> Tex_AffixInfo_Unlcok, Tex_AffixInfo_Recast;
    // The faces of the lock toggle, each a button: the first shows while the affix is locked.
    Ref<Node> Gob_AwakeLock, Gob_AwakeUnLock;

    void SetData(AwakeAffixShowItemStateType state, const EquipmentAffixData& affix, int equipmentID);
    int AwakeID() const { return mAffixData.AwakeID; }
    void OnClickLockStateAwakeChallenge();
    void OnClick2LockAffix();
    void OnClick2UnlockAffix();

private:
    void Awake() override;

    Ref<Button> mBtnChallenge;
    AwakeAffixShowItemStateType mCurShowState = AwakeAffixShowItemStateType::Lock;
    EquipmentAffixData mAffixData;
    int mEquipmentID = 0;
};

// All affix slots of a piece of equipment.
class AwakeAffixShowList : public Component {
    COMPONENT(AwakeAffixShowList, Component, Pfb_AwakeAffixShowItem)

public:
    static constexpr int MAX_LOCKS = 2;

    Ref<Node> Pfb_AwakeAffixShowItem;

    void SetData(const std::vector<EquipmentAffixData>& affixes, int slotCount, int equipmentID);
    void RefreshItemAwakeLockState(const std::vector<int>& lockedAwakeIDs);

private:
    NodePool mAwakeAffixShowItems;
};

}  // namespace threefold
