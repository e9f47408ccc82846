/*
 * Runs a popup's scaling, and a fade beside it if a group is bound, both started by Move. Bind
 * must come before PopIn or PopOut, which use the body.
 */
#include "framework/services/PopMotion.h"

#include "engine/render/Canvas.h"

namespace threefold {
namespace {

// A popup that shrinks has had its answer: a second tap must not buy, choose or confirm again.
void LetButtonsAct(Node* body, bool act) {
    if (body) body->GetOrAddComponent<CanvasGroup>()->SetInteractable(act);
}

}  // namespace

void PopMotion::Bind(Node* body, CanvasGroup* fadeGroup) {
    mBody = body;
    mCvgBg = fadeGroup;
}

void PopMotion::PopIn(Action done) {
    mIsPoppingOut = false;
    LetButtonsAct(mBody, true);
    mBody->SetLocalScale(0);
    if (mCvgBg) mCvgBg->SetAlpha(0);
    Move(1, Ease::OutBack, std::move(done));
}

void PopMotion::PopOut(Action done) {
    mIsPoppingOut = true;
    LetButtonsAct(mBody, false);
    Move(0, Ease::InBack, std::move(done));
}

void PopMotion::Stop() {
    mIsPoppingOut = false;
    LetButtonsAct(mBody, true);
    mScaling.Kill();
    mFading.Kill();
    if (mCvgBg) mCvgBg->SetAlpha(1);
}

// The old tweens are killed first, so PopOut during PopIn shrinks from the scale reached so far.
void PopMotion::Move(float to, Ease ease, Action done) {
    mScaling.Kill();
    mFading.Kill();
    // Only the scaling carries `done`, so a popup without a group still reports its end.
    mScaling = Tween::Scale(mBody, to, POP_TIME).Ease(ease).Then(std::move(done));
    if (mCvgBg) mFading = Tween::Fade(mCvgBg, to, POP_TIME).Ease(Ease::Linear);
}

}  // namespace threefold
