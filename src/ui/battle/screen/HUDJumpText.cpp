/*
 * Shows a short text, plays its animation and ends the use through HUDBase::Destroy when a timer
 * of LIFE_SECONDS runs out. ShowText sets position, scale and alpha anew, because a reused element
 * may keep what its last animation left.
 */
#include "ui/battle/screen/HUDJumpText.h"

#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/kernel/TimerManager.h"

namespace threefold {
namespace {

constexpr float LIFE_SECONDS = 0.8f;
constexpr float SIGN_GAP = 2;

}  // namespace

REGISTER_COMPONENT(HUDJumpText)
REGISTER_COMPONENT(HUDJumpLane)

void HUDJumpText::OnAwake() {
    if (!mRectJump) mRectJump = mCvgJump->GetNode();
    if (!mACJump) mACJump = mCvgJump->GetComponent<Animator>();
}

void HUDJumpText::ShowText(const std::string& text, const Color& color, bool isCritical, int fontSize) {
    // Under a closed overlay the element has not woken yet.
    OnAwake();
    mTxtJumpText->SetText(text);
    mTxtJumpText->SetColor(color);
    mTxtJumpText->SetFontSize(static_cast<float>(fontSize));

    Node& sign = *mImgCriticalSign->GetNode();
    sign.SetActive(isCritical);
    if (isCritical) {
        mImgCriticalSign->SetColor(color);
        // Moves the sign left to make room for the text: a sign 20 wide and a text 58 wide give
        // -(20 + 58 + 2) / 2 = -40.
        sign.SetAnchoredPosition({-(sign.Size().x + mTxtJumpText->PreferredWidth() + SIGN_GAP) / 2, 0});
    }

    mRectJump->SetAnchoredPosition(isCritical ? mCriticalOffset : Vec2());
    mRectJump->SetLocalScale(1);
    mCvgJump->SetAlpha(1);
    if (GetNode()->ActiveInHierarchy()) mACJump->Play(isCritical ? "Critical" : "Normal");
    TimerManager::Instance().Schedule({this, &HUDBase::Destroy}, LIFE_SECONDS);
}

void HUDJumpLane::Awake() {
    // With 3 lanes, parents at sibling index 0 and 3 share the first; mLanes needs at least one
    // entry.
    GetNode()->SetAnchoredPosition(mLanes[GetNode()->Parent()->SiblingIndex() % std::ssize(mLanes)]);
}

}  // namespace threefold
