#pragma once

#include <vector>

#include "framework/services/UIPanelPop.h"

namespace threefold {

class Button;
class TreasureSlot;

class UIViewTreasureReplace : public UIViewBase {
public:
    Ref<Button> Btn_BGMask, Btn_Close;
    Ref<Node> Ctn_Slots;

    void RegistView() override;
};

// Asks which treasure has to make room when every open slot is filled.
class UIPanelTreasureReplace : public UIPanelPop<UIDataBase, UIViewTreasureReplace> {
public:
    Delegate<void(int slotIndex)> DelChoose;

    void OnInit() override;
    void OnOpen() override;

private:
    void OnClickReplace(int slotIndex);

    std::vector<Ref<TreasureSlot>> mSlots;
};

}  // namespace threefold
