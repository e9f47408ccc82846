/*
 * Slides a short message up while it fades in, holds it, then slides it back and closes the panel.
 * OnInit caches the node that OnOpen moves, and ShowTips swaps only the text, so it leaves a
 * running animation as it is.
 */
#include "framework/dialogs/UIPanelTips.h"

#include "engine/canvas/Text.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "engine/tween/Tween.h"
#include "framework/services/LanguageExtension.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelTips)

void UIViewTips::RegistView() {
    Bind(Cvg_Bg, "Content/Cvg@Bg");
    Bind(Txt_Tip, "Content/Cvg@Bg/Txt@Tip");
}

void UIPanelTips::OnInit() {
    UIPanelBase::OnInit();
    mRctBg = mUIView->Cvg_Bg->GetNode();
}

void UIPanelTips::OnOpen() {
    constexpr float MOVE_TIME = 0.3f, LEAVE_AT = 1.3f, HEIGHT = 100;
    UIPanelBase::OnOpen();
    const Ref<CanvasGroup> group = mUIView->Cvg_Bg;
    group->SetAlpha(0);
    mRctBg->SetAnchoredPosition({0, -HEIGHT});
    // Tweens of an earlier opening go before new ones are queued, or the old Then would close the
    // panel in the middle of the new run.
    Tween::KillAll(group);
    Tween::KillAll(mRctBg);

    Tween::Fade(group, 1, MOVE_TIME);
    Tween::AnchoredMoveY(mRctBg, HEIGHT, MOVE_TIME);
    // In at 0.3 s, leaving at 1.3 s and closed at 1.6 s, counted from the opening.
    Tween::Fade(group, 0, MOVE_TIME).Delay(LEAVE_AT);
    Tween::AnchoredMoveY(mRctBg, -HEIGHT, MOVE_TIME).Delay(LEAVE_AT).Then(this, &UIPanelTips::Close);
}

void UIPanelTips::ShowTips(const std::string& tipStr) {
    LanguageExtension::SetText(mUIView->Txt_Tip, tipStr);
}

}  // namespace threefold
