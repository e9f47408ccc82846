/*
 * Draws the loading bar from one FloatChange. Init resets it, the other methods give it new
 * targets, and Update advances and paints it while it is changing. Finish runs it to the end and
 * then hides the whole node.
 */
#include "framework/flow/LauncherUI.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(LauncherUI)

namespace {

constexpr float CHASE_Y = -200;
constexpr float FAKE_TIME = 3;
constexpr float GLIDE_TIME = 0.5f;
constexpr float FINISH_TIME = 0.3f;

}  // namespace

void LauncherUI::Init() {
    GetNode()->SetActive(true);
    // Drops a change that is still running, which would otherwise paint over the zero set next.
    mProgressChange = {};
    ShowProgress(0);
    mGobEventSys->SetActive(true);
}

void LauncherUI::FakeForward(float delta, bool hideSystemGob) {
    mProgressChange.DoChange(0, delta, FAKE_TIME, false, true);
    mGobEventSys->SetActive(!hideSystemGob);
}

void LauncherUI::SetProgress(float progress) {
    // Starts from the current value, so a report that arrives during a glide causes no jump.
    mProgressChange.DoChange(mProgressChange.CurVal(), progress, GLIDE_TIME, false, true);
}

void LauncherUI::SetInfo(const std::string& text) {
    mTxtInfo->SetText(text);
}

void LauncherUI::Finish() {
    mProgressChange.DoChange(mProgressChange.CurVal(), 1, FINISH_TIME, false, true);
    // A second Finish restarts the wait, so the view is not hidden before the new run ends.
    CancelInvoke(&LauncherUI::Hide);
    Invoke(&LauncherUI::Hide, FINISH_TIME);
}

void LauncherUI::Hide() {
    GetNode()->SetActive(false);
}

void LauncherUI::Update() {
    if (mProgressChange.IsChanging()) ShowProgress(mProgressChange.Update(Time::Delta()));
}

// With a bar length of 1000, a value of 0.25 puts the marker at -250, and 1.5 leaves it at 500.
void LauncherUI::ShowProgress(float value) {
    // A failed start drives the value past 1, and the marker must not run off the bar with it.
    mRctChase->SetAnchoredPosition({mLoadingLength * (Clamp01(value) - 0.5f), CHASE_Y});
    mImgProgress->SetFillAmount(value);
}

}  // namespace threefold
