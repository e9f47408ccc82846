/*
 * Slides a curtain in from the left, moves a bar and its marker while the scene loads, and slides
 * the curtain out to the right. Each new progress value starts a glide from the value reached so
 * far, and Update draws that glide frame by frame. FadeOutStart hangs the exit on the end of a
 * last glide to 1.
 */
#include "framework/services/SceneTransferWar.h"

#include "engine/canvas/Image.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentClass.h"
#include "engine/tween/Tween.h"

namespace threefold {

REGISTER_COMPONENT(SceneTransferWar)

namespace {

constexpr float CHASE_Y = 110;
// Beyond the screen's width: with 1080 the curtain waits at 1250.
constexpr float OFF_SCREEN_MARGIN = 170;

}  // namespace

float SceneTransferWar::OffScreenX() const {
    return GetNode()->Size().x + OFF_SCREEN_MARGIN;
}

void SceneTransferWar::FadeInStart() {
    // Clears DelOver along with the value; a callback left from the last run would send the
    // curtain away after the first glide.
    mProgressChange = {};
    ShowProgress(0);
    Tween::KillAll(mRctMain);
    mRctMain->SetAnchoredPosition({-OffScreenX(), 0});
    Tween::AnchoredMoveX(mRctMain, 0, FADE_TIME).Ease(Ease::OutBack).Then(this, &SceneTransferWar::FadeInEnd);
}

void SceneTransferWar::UpdateLoadProgress(float progress) {
    SceneTransferBase::UpdateLoadProgress(progress);
    GlideTo(progress);
}

void SceneTransferWar::FadeOutStart() {
    mProgressChange.DelOver = {this, &SceneTransferWar::FadeOutAll};
    GlideTo(1);
}

void SceneTransferWar::FadeOutAll() {
    Tween::AnchoredMoveX(mRctMain, OffScreenX(), FADE_TIME)
        .Ease(Ease::InBack)
        .Then(this, &SceneTransferWar::FadeOutEnd);
}

void SceneTransferWar::GlideTo(float value) {
    mProgressChange.DoChange(mProgressChange.CurVal(), value, FADE_TIME, false, true);
}

void SceneTransferWar::Update() {
    if (mProgressChange.IsChanging()) ShowProgress(mProgressChange.Update(Time::Delta()));
}

void SceneTransferWar::ShowProgress(float value) {
    // The marker's x counts from the middle: with a length of 800, the values 0, 0.5 and 1 give
    // -400, 0 and 400.
    mRctChase->SetAnchoredPosition({mLoadingLength * (value - 0.5f), CHASE_Y});
    mImgProgress->SetFillAmount(value);
}

}  // namespace threefold
