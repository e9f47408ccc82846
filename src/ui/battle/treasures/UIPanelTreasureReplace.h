#pragma once

#include <vector>

#include "framework/dialogs/DismissablePopup.h"

namespace threefold {

class TreasureSlot;

class UIViewTreasureReplace : public DismissableView {
public:
    Ref<Node> Ctn_Slots;

    void RegistView() override;
};

// Asks which treasure has to make room when every open slot is filled.
class UIPanelTreasureReplace : public DismissablePopup<UIDataBase, UIViewTreasureReplace> {
public:
    Delegate<void(int slotIndex)> DelChoose;

    void OnInit() override;
    void OnOpen() override;

private:
    void OnClickReplace(int slotIndex);

    std::vector<Ref<TreasureSlot>> mSlots;
};

}  // namespace threefold
