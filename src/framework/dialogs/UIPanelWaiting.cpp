/*
 * Opens a waiting panel at once but keeps its content transparent until a delay has run out.
 * OnOpen arms DelayShow and OnClose disarms it, while Update turns the spinner even when it cannot
 * be seen.
 */
#include "framework/dialogs/UIPanelWaiting.h"

#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/services/LanguageExtension.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelWaiting)

void UIViewWaiting::RegistView() {
    Bind(Cvg_Main, "Cvg@Main");
    Bind(Tsf_Loading, "Cvg@Main/Content/Tsf@Loading");
    Bind(Txt_Tip, "Cvg@Main/Content/Txt@Tip");
}

void UIPanelWaiting::OnOpen() {
    UIPanelBase::OnOpen();
    LanguageExtension::SetText(mUIView->Txt_Tip, mUIData.TipText);
    mUIView->Cvg_Main->SetAlpha(0);
    // Opening again without a close between would otherwise leave the first timer running and show
    // the content too early.
    CancelInvoke(&UIPanelWaiting::DelayShow);
    Invoke(&UIPanelWaiting::DelayShow, mUIData.ShowDelay);
}

void UIPanelWaiting::OnClose() {
    CancelInvoke(&UIPanelWaiting::DelayShow);
    UIPanelBase::OnClose();
}

void UIPanelWaiting::DelayShow() {
    mUIView->Cvg_Main->SetAlpha(1);
}

void UIPanelWaiting::Update() {
    Node& spinner = *mUIView->Tsf_Loading;
    // Unscaled time keeps the spinner turning while game time stands still, and the remainder
    // keeps the angle small: 350 plus 20 gives 10.
    spinner.SetRotation(std::fmod(spinner.Rotation() + mRotateSpeed * Time::UnscaledDelta(), 360.0f));
}

}  // namespace threefold
