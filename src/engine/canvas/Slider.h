#pragma once

#include "engine/canvas/Button.h"

namespace threefold {

// A horizontal slider. Its fill is a filled image, or else a node whose right anchor follows the value; its handle
// travels across the handle's parent.
class Slider : public Control, public DragHandler {
    COMPONENT(Slider, Control, mValue, mMinValue, mMaxValue, mFillRect, mHandle)

public:
    Delegate<void(float)> ValueChanged;

    float Value() const { return mValue; }
    // Clamps the value, and raises ValueChanged when it is a change.
    void SetValue(float value);

    void OnPointerDown(const PointerEvent& event) override { Follow(event.Position); }
    bool ClaimsDrag(Vec2) override { return AcceptsInput(); }
    void OnDrag(const PointerEvent& event) override { Follow(event.Position); }

private:
    void Awake() override { Show(); }
    void Follow(Vec2 screen);
    void Show();

    float mValue = 0, mMinValue = 0, mMaxValue = 1;
    Ref<Node> mFillRect, mHandle;
};

}  // namespace threefold
