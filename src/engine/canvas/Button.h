#pragma once

#include <optional>
#include <string>

#include "engine/canvas/PointerEvents.h"
#include "engine/render/Renderer.h"

namespace threefold {

// Something to press. It catches the pointer in its node's rectangle, with or without an image there.
// One that is not interactable swallows presses; one that is not enabled is simply not there for them.
class Control : public HitArea, public PointerHandler {
    COMPONENT(Control, Component, mInteractable)

public:
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool interactable) { mInteractable = interactable; }

protected:
    // Also asks the canvas groups above.
    bool AcceptsInput() const;

private:
    bool mInteractable = true;
};

// Its images and texts sink in while it is pressed and turn grey while it is not interactable.
class Button : public Control {
    COMPONENT(Button, Control, mOnClick, mPressEffect, mGreyWhenDisabled)

public:
    Action Clicked;

    // Does what a tap does, and like a tap nothing unless the button is active, enabled and interactable.
    void Click();
    // From 0 at rest to 1 while held.
    float PressDepth() const;
    bool LooksDisabled() const { return !Interactable() && mGreyWhenDisabled; }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override { Click(); }
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override { Show(false); }

protected:
    void OnDisable() override;
    virtual void OnClicked() {}

private:
    void Show(bool isDown);

    // A method that a component at or above this node lists in COMPONENT.
    std::string mOnClick;
    // By default all have it but those stretched over their parent, such as the mask behind a popup.
    std::optional<bool> mPressEffect;
    bool mGreyWhenDisabled = true;
    bool mIsHeld = false, mIsDown = false;
    std::optional<float> mReleaseTime;
};

}  // namespace threefold
