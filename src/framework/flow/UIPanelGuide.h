#pragma once

#include <string>
#include <vector>

#include "framework/services/UIPanelBase.h"

namespace threefold {

class Button;
class Text;

// One step of a guide: a tip, and usually a button over the control that the step is about.
class GuideStep : public Component {
    COMPONENT(GuideStep, Component, Description, ShowDelay, FinishDelay, ExcuteCount, AutoNext, IsKeyStep, ResumeAt,
              WaitsForTarget, mTxtTip, mBtnOp)

public:
    Delegate<void(int index, bool autoNext, bool isKeyStep)> DelStepDone;

    std::string Description;  // A note for whoever edits the template.
    float ShowDelay = -1;
    float FinishDelay = -1;  // Above 0, the step finishes by itself after that long.
    int ExcuteCount = 1;     // How often it has to be finished.
    bool AutoNext = true;    // Otherwise the guide waits for GuideManager::DoStep.
    bool IsKeyStep = false;  // From here on the guide counts as finished.
    // Where a guide that counts as finished goes on after a quit while this step is next: the screens that came
    // before it may be gone, and what they handed out must not be handed out again.
    int ResumeAt = 0;
    // Its target comes with the answer to a draw: while that is not there and the draw is under way, as when the save
    // file holds it back and the player has gone on, the step stands aside, so that the guide shows nothing that is
    // not on screen and lets the player play on.
    bool WaitsForTarget = false;

    void InitStep(int guideIndex, int stepIndex);
    void ShowStep(bool show);
    bool StandsAside() const;
    // Shows or hides the step as it stands, once a frame.
    void Refresh();
    void StartStep(Vec2 screenPos);
    void FinishStep();

protected:
    void Awake() override;

private:
    void DelayShowStep() { ShowStep(true); }

    Ref<Text> mTxtTip;
    Ref<Button> mBtnOp;
    int mIndex = 0;
    // Started and past its delay.
    bool mIsShown = false;
};

struct UIDataGuide {};

class UIViewGuide : public UIViewBase {
public:
    // One child for each guide, whose direct children are its steps.
    Ref<Node> Ctn_Guide;

    void RegistView() override { Bind(Ctn_Guide, "Content/Ctn@Guide"); }
};

// The tutorial's overlay: shows the steps of one guide in turn.
class UIPanelGuide : public UIPanelBase<UIDataGuide, UIViewGuide> {
public:
    Delegate<void(int index, bool isKeyStep)> DelStepDone;
    Action DelGuideFinish;

    // The next step is the one after `stepIndex`.
    void InitGuide(int guideIndex, int stepIndex);
    void NextStep(Vec2 screenPos);
    void FinishCurrentStep();
    // The step to go on from when `nextStep` was the next one at a quit.
    int ResumeStep(int nextStep) const;

protected:
    void Update() override;

private:
    GuideStep* CurrentStep() const;
    void OnStepDone(int index, bool autoNext, bool isKeyStep);

    int mCurStepIndex = -1;
    std::vector<Ref<GuideStep>> mSteps;
};

}  // namespace threefold
