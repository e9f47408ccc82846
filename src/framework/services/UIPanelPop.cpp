#include "framework/services/UIPanelPop.h"

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"

namespace threefold {

void UIPopLogic::OnInit() {
    IUILogic::OnInit();
    mRctBg = GetNode()->Find("Content");
    if (!mRctBg) Log::Error("The popup {0} has no child \"Content\"", GetNode()->Name());
    if (mWithFade) mCvgBg = GetNode()->GetOrAddComponent<CanvasGroup>();
}

void UIPopLogic::OnOpen() {
    IUILogic::OnOpen();
    PopIn();
}

void UIPopLogic::OnOpenNoPopIn() {
    IUILogic::OnOpen();
    StopPopping();
    if (mCvgBg) mCvgBg->SetAlpha(1);
}

void UIPopLogic::OnClose() {
    StopPopping();
    IUILogic::OnClose();
}

void UIPopLogic::PopIn() {
    StopPopping();
    mRctBg->SetLocalScale(0);
    mScaling = Tween::Scale(mRctBg, 1, POP_TIME).Ease(Ease::OutBack).Then(this, &UIPopLogic::OnPopDone);
    if (!mCvgBg) return;
    mCvgBg->SetAlpha(0);
    mFading = Tween::Fade(mCvgBg, 1, POP_TIME).Ease(Ease::Linear);
}

void UIPopLogic::PopOut() {
    if (mIsPoppingOut || !IsOpened()) return;
    StopPopping();
    mIsPoppingOut = true;
    mScaling = Tween::Scale(mRctBg, 0, POP_TIME).Ease(Ease::InBack).Then(this, &IUILogic::Close);
    if (mCvgBg) mFading = Tween::Fade(mCvgBg, 0, POP_TIME).Ease(Ease::Linear);
}

void UIPopLogic::StopPopping() {
    mScaling.Kill();
    mFading.Kill();
    mIsPoppingOut = false;
}

}  // namespace threefold
