/*
 * Keeps a shared list of the enabled cameras and converts between world and screen coordinates.
 * OnEnable and OnDisable maintain the list that ForLayer and All read. The free functions first
 * settle which camera shows a node, then apply its transform or the inverse.
 */
#include "engine/render/Camera.h"

#include "engine/app/Application.h"
#include "engine/core/Singleton.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(Camera)

namespace {

struct Cameras : std::vector<Ref<Camera>> {};

}  // namespace

Ref<Camera> Camera::ForLayer(int layer) {
    for (const auto& camera : Singleton<Cameras>())
        if (camera->mCullingLayer == layer) return camera;
    return nullptr;
}

std::vector<Ref<Camera>> Camera::All() {
    std::vector<Ref<Camera>> cameras = Singleton<Cameras>();
    // The sort is stable, so cameras of equal depth stay in the order they were enabled.
    std::ranges::stable_sort(cameras, {}, [](const auto& camera) { return camera->mDepth; });
    return cameras;
}

Affine Camera::WorldToScreen() const {
    const Vec2 screen = Application::Current().ScreenSize();
    // Pixels in one world unit: a full viewport 1920 pixels high with size 5 gives 1920 / 10 =
    // 192.
    const float scale = screen.y * mViewport.Height() / (2 * mOrthographicSize);
    return Affine::From(screen * mViewport.Center() - GetNode()->Position() * scale, 0, Vec2(scale));
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    // A transform without an inverse leaves the point as it is.
    return WorldToScreen().Inverse().value_or(Affine()) * screen;
}

void Camera::OnEnable() {
    Singleton<Cameras>().emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(Singleton<Cameras>(), [this](const Camera* camera) { return camera == this; });
}

Affine WorldToScreenFor(const Node& node) {
    Ref<Canvas> root;
    // The walk goes on to the top, so the outermost canvas wins, not the nearest.
    for (const Node* above = &node; above; above = above->Parent())
        if (auto canvas = above->GetComponent<Canvas>()) root = canvas;
    const auto camera = root && root->IsScreenCanvas() ? root->WorldCamera() : Camera::ForLayer(node.Layer());
    return camera ? camera->WorldToScreen() : Affine();
}

Vec2 ScreenPositionOf(const Node& node) {
    return WorldToScreenFor(node) * node.Position();
}

Rect ScreenRectOf(const Node& node) {
    return WorldToScreenFor(node).Bounds(node.WorldRect());
}

Vec2 ScreenToWorldFor(const Node& node, Vec2 screen) {
    return WorldToScreenFor(node).Inverse().value_or(Affine()) * screen;
}

Vec2 ScreenToLocal(const Node& node, Vec2 screen) {
    return node.InverseTransformPoint(ScreenToWorldFor(node, screen));
}

}  // namespace threefold
