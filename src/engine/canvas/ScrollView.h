#pragma once

#include "engine/canvas/PointerEvents.h"
#include "engine/render/Renderer.h"

namespace threefold {

BOOST_DEFINE_ENUM_CLASS(ScrollDirection, Horizontal, Vertical, Both)

// Lets the player move `content` (by default the first active child) inside `viewport` (by default the content's
// parent), which clips it. Content left in the centre is docked to the top, or to the left when it scrolls sideways.
// A disabled view stands still and leaves drags alone, but can still be positioned.
class ScrollView : public HitArea, public DragHandler {
    COMPONENT(ScrollView, Component, mContent, mViewport, mDirection, mElastic, mInertia, mWheel)

public:
    Ref<Node> Content();
    Ref<Node> Viewport();
    bool ScrollsAlong(int axis) const {
        return mDirection == ScrollDirection::Both || static_cast<int>(mDirection) == axis;
    }
    void SetDirection(ScrollDirection direction);
    void SetInertia(bool inertia) { mInertia = inertia; }
    void SetWheel(bool wheel) { mWheel = wheel; }

    // From 0 at the left and the bottom to 1 at the right and the top; beyond those while pulled past an end.
    // It is read from the geometry, after any pending layout. Content that fits counts as at the left and the top.
    Vec2 NormalizedPosition();
    // Axes that do not scroll stay as they are.
    void SetNormalizedPosition(Vec2 position);
    float HorizontalPosition() { return NormalizedPosition().x; }
    void SetHorizontalPosition(float position) { SetPosition(0, position); }
    float VerticalPosition() { return NormalizedPosition().y; }
    void SetVerticalPosition(float position) { SetPosition(1, position); }
    // How much of the content lies outside the viewport.
    Vec2 HiddenSize();
    void StopMovement() { mVelocity = {}; }

    bool ClaimsDrag(Vec2 direction) override;
    void OnDragPossible(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { mIsDragging = false; }
    bool OnScroll(Vec2 notches) override;

protected:
    void Awake() override { Content(); }
    void OnDisable() override;
    void LateUpdate() override;
    virtual Ref<Node> DefaultContent();
    virtual void OnMoved() {}

private:
    // The content's anchored positions at the two ends: Min shows its right and top, Max its left and bottom.
    Rect Travel();
    void Dock();
    void SetPosition(int axis, float normalized);
    void MoveTo(Vec2 anchoredPosition);
    void Coast(float seconds);

    Ref<Node> mContent, mViewport;
    ScrollDirection mDirection = ScrollDirection::Vertical;
    bool mElastic = true, mInertia = true, mWheel = true;

    bool mIsSetUp = false, mIsDragging = false;
    // Set for content that the view docked itself.
    std::optional<Vec2> mUndockedSize;
    Vec2 mGrabOffset, mLastPosition, mVelocity;
};

}  // namespace threefold
