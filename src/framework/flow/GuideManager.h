#pragma once

#include <memory>

#include "data/GuideSettings.h"
#include "framework/kernel/Singletons.h"

namespace threefold {

class UIPanelGuide;

// The script of one guide: presses the real screens' buttons as its steps are done. Guide n has the class
// "GuideProcedure" + (n + 1) in three digits, enrolled with REGISTER_CLASS.
class GuideProcedureBase {
public:
    virtual ~GuideProcedureBase() = default;
    virtual void OnGuideStepDone(int /*stepIndex*/) {}
    // Sets the screens up for the step that a guide goes on from after a quit.
    virtual void OnGuideResumed(int /*stepIndex*/) {}
};

// Runs one tutorial guide at a time. A guide outlives scene loads, and goes on with the next DoStep.
class GuideManager : public NormalSingleton<GuideManager> {
public:
    const GuideSettings& Settings() const { return BQGame::GetSettings<GuideSettings>(); }
    int CurGuideIndex() const { return mCurGuideIndex; }
    bool IsInProgress() const { return mCurGuideIndex >= 0; }
    // Finished, and not cut off by a quit before its last step.
    static bool IsWalkedThrough(int guideIndex);

    // Does nothing for a guide that is walked through, or while another runs. One that counts as finished but was cut
    // off goes on from the step that its next one names.
    void StartGuide(int guideIndex, Vec2 startPos = {});
    // Starts the next step of a guide that waits for a screen.
    void DoStep(Vec2 screenPos = {});
    void FinishCurrentStep();
    void FinishGuide(int guideIndex);
    // Takes the overlay away without recording the guide, which can then be started afresh.
    void CancelGuide();

private:
    void OpenOverlay(int lastDoneStep);
    void Resume(int step);
    void OnGuideStepDone(int stepIndex, bool isKeyStep);
    void OnGuideFinished() { FinishGuide(mCurGuideIndex); }
    void ClearUIRef() { mUIGuide = nullptr; }

    std::unique_ptr<GuideProcedureBase> mGuideProcedure;
    int mCurGuideIndex = -1;
    // The last step that was reported done.
    int mCurStepIndex = -1;
    Ref<UIPanelGuide> mUIGuide;
};

}  // namespace threefold
