#include "ui/battle/treasures/UIPanelTreasureBag.h"

#include "engine/canvas/Button.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/treasures/TreasureCells.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelTreasureBag)

void UIViewTreasureBag::RegistView() {
    Bind(Btn_BGMask, "Btn@BGMask");
    Bind(Btn_Close, "Content/Bg/Btn@Close");
    Bind(TreasureList_Main, "Content/Bg/TreasureList@Main");
}

void UIPanelTreasureBag::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_BGMask, {this, &UIPanelTreasureBag::PopOut});
    UIUtils::BindBtn(mUIView->Btn_Close, {this, &UIPanelTreasureBag::PopOut});
    mUIView->TreasureList_Main->DelChoose = {this, &UIPanelTreasureBag::OnChoose};
}

void UIPanelTreasureBag::OnOpen() {
    UIPanelPop::OnOpen();
    mUIView->TreasureList_Main->FilterLocked = true;
    mUIView->TreasureList_Main->LoadData();
}

void UIPanelTreasureBag::OnChoose(int treasureID) {
    if (IsPoppingOut()) return;
    DelChoose(treasureID);
    PopOut();
}

}  // namespace threefold
