#pragma once

#include "framework/dialogs/DismissablePopup.h"
#include "framework/kernel/EventManager.h"
#include "net/features/EquipmentAwakeData.h"

namespace threefold {

class AwakeAffixShowList;
class EquipmentAwakeItem;
class Text;

struct UIDataEquipmentAwakeAffixInfo {
    EquipmentAwakeData EquipmentAwakeOneData{};
    Delegate<void(const EquipmentAwakeData&)> DelCloseCallback{};  // With what was shown last.
};

class UIViewEquipmentAwakeAffixInfo : public DismissableView {
public:
    Ref<Button> Btn_Tip;
    Ref<Text> Text_Title, Text_RecastTip;
    Ref<EquipmentAwakeItem> EquipmentAwakeItem_EquipmentItem;
    Ref<AwakeAffixShowList> AwakeAffixShowList_ShowPanel;
    Ref<Button> Btn_Recast, Btn_RecastLock;
    Ref<Node> Gob_UnRecast, Gob_UnRecastLock;
    Ref<Text> Text_RecastStone, Text_RecastLockCount;

    void RegistView() override;
};

// The affix slots of one piece of equipment: where they are opened and, once all are open, locked and recast.
class UIPanelEquipmentAwakeAffixInfo
    : public DismissablePopup<UIDataEquipmentAwakeAffixInfo, UIViewEquipmentAwakeAffixInfo> {
public:
    static constexpr EventKey<const EquipmentAwakeData&> EVT_REFRESH_AFFIXES{"RefreshAwakeAffixShowList"};

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void StopListening();
    void ShowWithoutLocks(const EquipmentAwakeData& data);
    void Show(const EquipmentAwakeData& data);
    void ShowLocks();
    void LockAffix(int awakeID);
    void UnlockAffix(int awakeID);
    void OnClickRecast();
    void OnRecast(const EquipmentAwakeData* data, int stones, int locks);
    void OfferPendingChoice();
    void OnClickLockVideo();
    void OnLockGranted(int lockCount);

    EquipmentAwakeData mEquipmentAwakeData;
    std::vector<int> mCurLockAffixList;  // Awake ids.
    int mCurConsumption = 0;             // The recast locks that they cost.
};

}  // namespace threefold
