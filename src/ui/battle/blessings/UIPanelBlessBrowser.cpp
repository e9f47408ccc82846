#include "ui/battle/blessings/UIPanelBlessBrowser.h"

#include "engine/canvas/Button.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/blessings/BlessCells.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelBlessBrowser)

void UIViewBlessBrowser::RegistView() {
    Bind(Btn_BGMask, "Btn@BGMask");
    Bind(Btn_Close, "Content/Bg/Btn@Close");
    Bind(BlessList_Main, "Content/Bg/BlessList@Main");
}

void UIPanelBlessBrowser::OnInit() {
    UIPanelPop::OnInit();
    UIUtils::BindBtn(mUIView->Btn_BGMask, {this, &UIPanelBlessBrowser::PopOut});
    UIUtils::BindBtn(mUIView->Btn_Close, {this, &UIPanelBlessBrowser::PopOut});
}

void UIPanelBlessBrowser::OnOpen() {
    UIPanelPop::OnOpen();
    mUIView->BlessList_Main->LoadData();
}

}  // namespace threefold
