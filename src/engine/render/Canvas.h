#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace threefold {

BOOST_DEFINE_ENUM_CLASS(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

// The root of an interface, or a part of one that sorts by itself.
//
// A screen canvas fills the screen, scaled so that the whole reference resolution fits and the rest is extra room.
// Inside another canvas the mode has no effect, and the order only with `overrideSorting`.
class Canvas : public Drawable {
    COMPONENT(Canvas, Component, mRenderMode, mWorldCamera, mReferenceResolution, mSortingOrder, mOverrideSorting)

public:
    void SetRenderMode(RenderMode mode);
    Ref<Camera> WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    void SetReferenceResolution(Vec2 resolution);
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }
    bool OverrideSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { mOverrideSorting = overrideSorting; }

    bool IsRoot() const;
    bool IsScreenCanvas() const { return mRenderMode != RenderMode::WorldSpace; }
    // Screen pixels in one unit of a screen canvas.
    float ScaleFactor() const;
    void Prepare(DrawState& state) const override;

protected:
    void OnEnable() override { FitScreen(); }

private:
    void Update() override { FitScreen(); }
    void FitScreen();

    RenderMode mRenderMode = RenderMode::WorldSpace;
    Ref<Camera> mWorldCamera;
    Vec2 mReferenceResolution{1080, 1920};
    int mSortingOrder = 0;
    bool mOverrideSorting = false;
};

// Fades everything below it, or lets the pointer through it. At alpha 0 it still catches the pointer.
class CanvasGroup : public Drawable {
    COMPONENT(CanvasGroup, Component, mAlpha, mBlocksRaycasts, mInteractable)

public:
    float Alpha() const { return mAlpha; }
    void SetAlpha(float alpha) { mAlpha = Clamp01(alpha); }
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool interactable) { mInteractable = interactable; }
    void Prepare(DrawState& state) const override;

private:
    float mAlpha = 1;
    bool mBlocksRaycasts = true;
    bool mInteractable = true;
};

}  // namespace threefold
