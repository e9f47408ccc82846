/*
 * Ties the grow and shrink motions to a panel's opening and closing. PopOut calls Close when the
 * shrinking ends, and that comes back through UIManager to OnClose.
 */
#include "framework/services/UIPanelPop.h"

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"

namespace threefold {

void UIPopLogic::OnInit() {
    IUILogic::OnInit();
    mRctBg = GetNode()->Find("Content");
    if (!mRctBg) Log::Error("The popup {0} has no child \"Content\"", GetNode()->Name());
    mMotion.Bind(mRctBg, mWithFade ? GetNode()->GetOrAddComponent<CanvasGroup>() : nullptr);
}

void UIPopLogic::OnOpen() {
    IUILogic::OnOpen();
    PopIn();
}

void UIPopLogic::OnOpenNoPopIn() {
    IUILogic::OnOpen();
    mMotion.Stop();
}

void UIPopLogic::OnClose() {
    // Must come before the base call, whose DelClose callback may open the panel again; a later
    // stop would halt the new entrance.
    mMotion.Stop();
    IUILogic::OnClose();
}

void UIPopLogic::PopIn() {
    mMotion.PopIn({this, &UIPopLogic::OnPopDone});
}

void UIPopLogic::Dismiss() {
    if (!mMotion.IsPoppingIn()) PopOut();
}

void UIPopLogic::PopOut() {
    if (IsOpened() && !IsPoppingOut()) mMotion.PopOut({this, &IUILogic::Close});
}

}  // namespace threefold
