/*
 * Fits root screen canvases to the screen and passes canvas and group settings down through
 * DrawState. The setters refit at once, and Update refits again, which picks up a changed screen
 * or camera.
 */
#include "engine/render/Canvas.h"

#include "engine/app/Application.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(Canvas)
REGISTER_COMPONENT(CanvasGroup)

void Canvas::SetRenderMode(RenderMode mode) {
    mRenderMode = mode;
    FitScreen();
}

Ref<Camera> Canvas::WorldCamera() const {
    // An overlay hides its camera without forgetting it, so changing the mode back restores it.
    return mRenderMode == RenderMode::ScreenSpaceOverlay ? nullptr : mWorldCamera;
}

void Canvas::SetWorldCamera(Camera* camera) {
    mWorldCamera = camera;
    FitScreen();
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
    mReferenceResolution = resolution;
    FitScreen();
}

bool Canvas::IsRoot() const {
    const auto parent = GetNode()->Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

float Canvas::ScaleFactor() const {
    const Vec2 fit = Vec2(Application::Current().ScreenSize()) / mReferenceResolution;
    // A 1080 x 2400 screen with a 1080 x 1920 reference gives min(1, 1.25) = 1, leaving 480 extra
    // units of height.
    return std::min(fit.x, fit.y);
}

void Canvas::Prepare(DrawState& state) const {
    if (state.IsInCanvas && !mOverrideSorting) return;
    if (!state.IsInCanvas && IsScreenCanvas()) {
        state.IsOnScreenCanvas = true;
        state.CanvasCamera = WorldCamera();
    }
    state.IsInCanvas = true;
    state.Order = mSortingOrder;
    // A canvas that sorts by itself leaves the sorting group above it.
    state.Group = nullptr;
    state.GroupDepth = DrawState().GroupDepth;
}

void Canvas::FitScreen() {
    if (!IsScreenCanvas() || !IsRoot()) return;
    const Vec2 screen = Application::Current().ScreenSize();
    const auto camera = WorldCamera();
    const auto node = GetNode();
    // With a camera the canvas lies in world units, so pixels are converted first.
    const Vec2 scale(ScaleFactor() * (camera ? 2 * camera->OrthographicSize() / screen.y : 1));
    if (node->LocalScale() != scale) node->SetLocalScale(scale);
    node->SetSize(screen / ScaleFactor());
    node->SetPosition(camera ? camera->GetNode()->Position() : screen * 0.5f);
}

void CanvasGroup::Prepare(DrawState& state) const {
    state.Alpha *= mAlpha;
    state.CatchesPointer &= mBlocksRaycasts;
}

}  // namespace threefold
