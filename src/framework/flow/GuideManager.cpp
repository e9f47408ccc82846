#include "framework/flow/GuideManager.h"

#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "framework/flow/UIPanelGuide.h"
#include "framework/kernel/CodeManager.h"
#include "framework/services/UIManager.h"
#include "sdk/game/SDKManager.h"

namespace threefold {

bool GuideManager::IsWalkedThrough(int guideIndex) {
    const PlayerData& player = PlayerData::Instance();
    return player.CheckGuide(guideIndex) && player.GuideStepDone(guideIndex) < 0;
}

void GuideManager::StartGuide(int guideIndex, Vec2 startPos) {
    // With tutorials switched off, every guide counts as finished.
    if (IsInProgress() || guideIndex >= Settings().GuideCount || !Settings().EnableGuide || IsWalkedThrough(guideIndex))
        return;
    mCurGuideIndex = guideIndex;
    mCurStepIndex = 0;
    mGuideProcedure =
        CodeManager::Instance().Create<GuideProcedureBase>(Format("GuideProcedure{0:D3}", guideIndex + 1));
    OpenOverlay(-1);
    if (!mUIGuide) return;
    // One that is not yet finished has handed nothing out, and starts over.
    if (PlayerData::Instance().CheckGuide(guideIndex))
        Resume(mUIGuide->ResumeStep(PlayerData::Instance().GuideStepDone(guideIndex) + 1));
    mUIGuide->NextStep(startPos);
}

void GuideManager::Resume(int step) {
    mCurStepIndex = step - 1;
    mUIGuide->InitGuide(mCurGuideIndex, mCurStepIndex);
    if (mGuideProcedure) Guarded([&] { mGuideProcedure->OnGuideResumed(step); });
}

void GuideManager::OpenOverlay(int lastDoneStep) {
    mUIGuide = UIManager::Instance().OpenPanel<UIPanelGuide>();
    if (!mUIGuide) return;
    mUIGuide->DelClose = {this, &GuideManager::ClearUIRef};
    mUIGuide->InitGuide(mCurGuideIndex, lastDoneStep);
    mUIGuide->DelStepDone = {this, &GuideManager::OnGuideStepDone};
    mUIGuide->DelGuideFinish = {this, &GuideManager::OnGuideFinished};
}

void GuideManager::DoStep(Vec2 screenPos) {
    if (!Settings().EnableGuide || !IsInProgress()) return;
    if (!mUIGuide) OpenOverlay(mCurStepIndex);
    if (mUIGuide) mUIGuide->NextStep(screenPos);
}

void GuideManager::FinishCurrentStep() {
    // A guide may be in progress without its overlay, after a scene load.
    if (Settings().EnableGuide && mUIGuide) mUIGuide->FinishCurrentStep();
}

void GuideManager::OnGuideStepDone(int stepIndex, bool isKeyStep) {
    const int guideIndex = mCurGuideIndex;
    mCurStepIndex = stepIndex;
    // Before the script acts, so that a quit during what it hands out finds the step done.
    PlayerData::Instance().SetGuideStepDone(guideIndex, stepIndex);
    // The overlay swallows every tap, so a script that fails must not keep the guide from moving on.
    if (mGuideProcedure) Guarded([&] { mGuideProcedure->OnGuideStepDone(stepIndex); });

    int stepNumber = stepIndex + 1;
    const auto& counts = Settings().GuideStepCounts;
    for (int earlier = 0; earlier < guideIndex && earlier < std::ssize(counts); ++earlier)
        stepNumber += counts[earlier];
    SDKManager::Instance().LogEvent(SDKEventName::Guide, "Guide", std::to_string(stepNumber));
    if (isKeyStep) PlayerData::Instance().FinishGuide(guideIndex);
}

void GuideManager::FinishGuide(int guideIndex) {
    PlayerData::Instance().FinishGuide(guideIndex);
    PlayerData::Instance().SetGuideStepDone(guideIndex, -1);
    CancelGuide();
}

void GuideManager::CancelGuide() {
    if (mUIGuide) mUIGuide->Close();
    mCurGuideIndex = -1;
}

}  // namespace threefold
