/*
 * Walks the player through one guide, a step at a time. InitGuide gathers the steps and only sets
 * the position; NextStep must follow, which moves on by one and starts that step. A tap, a timer
 * or FinishCurrentStep leads to GuideStep::FinishStep, whose report goes through OnStepDone to the
 * listener and, with AutoNext, on to NextStep. Past the last step, DelGuideFinish is called
 * instead.
 */
#include "framework/flow/UIPanelGuide.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/flow/GuideSpot.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "net/protocol/ProtocolUtils.h"

namespace threefold {

REGISTER_COMPONENT(GuideStep)
REGISTER_COMPONENT(UIPanelGuide)

void GuideStep::Awake() {
    if (mBtnOp) UIUtils::BindBtn(mBtnOp, {this, &GuideStep::FinishStep});
}

void GuideStep::InitStep(int guideIndex, int stepIndex) {
    mIndex = stepIndex;
    // The overlay may have been closed while this step was waiting to be shown.
    CancelInvoke();
    ShowStep(false);
    // The key counts guides from 1 but steps from 0: guide 0, step 2 reads GuideTip_1_2.
    if (mTxtTip) LanguageExtension::SetLangText(mTxtTip, Format("GuideTip_{0}_{1}", guideIndex + 1, stepIndex));
}

void GuideStep::ShowStep(bool show) {
    mIsShown = show;
    Refresh();
}

bool GuideStep::StandsAside() const {
    if (!WaitsForTarget || !ProtocolUtils::IsDrawing()) return false;
    const Ref<GuideSpot> spot = GetComponent<GuideSpot>();
    return spot && !spot->IsTargetShown();
}

void GuideStep::Refresh() {
    // mIsShown is kept while the step stands aside, so the step comes back by itself once its
    // target is there.
    GetNode()->SetActive(mIsShown && !StandsAside());
}

void GuideStep::StartStep(Vec2 /*screenPos*/) {
    CancelInvoke();
    if (ShowDelay > 0) {
        Invoke(&GuideStep::DelayShowStep, ShowDelay);
    } else {
        ShowStep(true);
    }
    // Both delays run from the start of the step: with a ShowDelay of 2 and a FinishDelay of 5 it
    // is on screen for 3.
    if (FinishDelay > 0) Invoke(&GuideStep::FinishStep, FinishDelay);
}

void GuideStep::FinishStep() {
    CancelInvoke(&GuideStep::FinishStep);
    // With a count of 3, two finishes report with both flags false, so the guide stays here, and
    // the third completes the step.
    if (ExcuteCount-- > 1) return DelStepDone(mIndex, false, false);
    // A step that is done before it was shown must not turn up later.
    CancelInvoke(&GuideStep::DelayShowStep);
    DelStepDone(mIndex, AutoNext, IsKeyStep);
    ShowStep(false);
}

void UIPanelGuide::InitGuide(int guideIndex, int stepIndex) {
    const Ref<Node> guide = mUIView->Ctn_Guide->Child(guideIndex);
    for (const auto& layer : mUIView->Ctn_Guide->Children()) layer->SetActive(layer == guide);
    mSteps.clear();
    if (guide) mSteps = CommonUtils::GetChildListFirstLayer<GuideStep>(guide);
    for (int i = 0; i < std::ssize(mSteps); ++i) {
        mSteps[i]->DelStepDone = {this, &UIPanelGuide::OnStepDone};
        mSteps[i]->InitStep(guideIndex, i);
    }
    mCurStepIndex = stepIndex;
}

void UIPanelGuide::Update() {
    GuideStep* step = CurrentStep();
    if (step) step->Refresh();
    // An overlay may have no blocker of its own, and then takes only the taps that its steps take.
    if (const Ref<Node> blocker = GetNode()->FindBelow("Blocker")) blocker->SetActive(!step || !step->StandsAside());
}

// Null before the first step and past the last.
GuideStep* UIPanelGuide::CurrentStep() const {
    return mCurStepIndex >= 0 && mCurStepIndex < std::ssize(mSteps) ? mSteps[mCurStepIndex].Get() : nullptr;
}

// An index outside the steps, such as that of a guide already at its end, comes back unchanged.
int UIPanelGuide::ResumeStep(int nextStep) const {
    return nextStep >= 0 && nextStep < std::ssize(mSteps) ? mSteps[nextStep]->ResumeAt : nextStep;
}

void UIPanelGuide::NextStep(Vec2 screenPos) {
    ++mCurStepIndex;
    if (GuideStep* step = CurrentStep()) return step->StartStep(screenPos);
    DelGuideFinish();
}

void UIPanelGuide::FinishCurrentStep() {
    if (GuideStep* step = CurrentStep()) step->FinishStep();
}

void UIPanelGuide::OnStepDone(int index, bool autoNext, bool isKeyStep) {
    DelStepDone(index, isKeyStep);
    if (autoNext) NextStep({});
}

}  // namespace threefold
