/*
 * Decides whether a press counts and how deep a button looks pressed. The press and hover hooks
 * change just the look, through mIsHeld and mIsDown, while a click asks AcceptsInput afresh, so a
 * button switched off during the press does nothing.
 */
#include "engine/canvas/Button.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(Button)

namespace {

constexpr float RISE_SECONDS = 0.1f;

}  // namespace

bool Control::AcceptsInput() const {
    if (!mInteractable || !IsActiveAndEnabled()) return false;
    for (Ref<Node> node = GetNode(); node; node = node->Parent()) {
        const auto group = node->GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->Interactable()) return false;
    }
    return true;
}

void Button::Click() {
    if (!AcceptsInput()) return;
    OnClicked();
    if (!mOnClick.empty()) {
        // Looked up late, because a screen's logic is attached after its template has been copied.
        const Action method = FindMethod(*GetNode(), mOnClick);
        if (!method) Log::Error("{0}: no component at or above it has the method {1}", GetNode()->Path(), mOnClick);
        method();
    }
    Clicked();
}

float Button::PressDepth() const {
    if (mIsDown) return 1;
    // Released 0.04 seconds ago, it is still 1 - 0.4 = 0.6 down.
    return mReleaseTime ? 1 - Clamp01((Time::Unscaled() - *mReleaseTime) / RISE_SECONDS) : 0;
}

void Button::OnPointerDown(const PointerEvent&) {
    const Node& node = *GetNode();
    // By default only a node stretched along both axes, with an anchor difference of (1, 1), goes
    // without the effect.
    mIsHeld = AcceptsInput() && mPressEffect.value_or(node.AnchorMax() - node.AnchorMin() != Vec2(1));
    Show(mIsHeld);
}

void Button::OnPointerUp(const PointerEvent&) {
    mIsHeld = false;
    Show(false);
}

void Button::OnPointerEnter(const PointerEvent&) {
    // mIsHeld outlasts the pointer's leaving, so sliding back sinks the button again.
    Show(mIsHeld);
}

void Button::OnDisable() {
    mIsHeld = mIsDown = false;
    mReleaseTime.reset();
}

void Button::Show(bool isDown) {
    // Only a change from down to up starts the rise, so a release after leaving does not restart
    // it.
    if (std::exchange(mIsDown, isDown) && !isDown) mReleaseTime = Time::Unscaled();
}

}  // namespace threefold
