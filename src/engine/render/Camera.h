#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

namespace threefold {

// An orthographic view, centred on its node, of the nodes on one layer. Cameras draw in the order of their depth.
class Camera : public Component {
    COMPONENT(Camera, Component, mOrthographicSize, mCullingLayer, mDepth, mBackground)

public:
    // The first that shows the layer; empty when none does.
    static Ref<Camera> ForLayer(int layer);
    static Ref<Camera> Main() { return ForLayer(WORLD_LAYER); }
    // The enabled ones, by depth.
    static std::vector<Ref<Camera>> All();

    // Half of the view's height, in world units.
    float OrthographicSize() const { return mOrthographicSize; }
    void SetOrthographicSize(float size) { mOrthographicSize = size; }
    int CullingLayer() const { return mCullingLayer; }
    void SetCullingLayer(int layer) { mCullingLayer = layer; }
    void SetDepth(int depth) { mDepth = depth; }
    // The first camera's background clears the screen.
    const Color& Background() const { return mBackground; }
    // The part of the screen that it draws into, from 0 to 1.
    const Rect& Viewport() const { return mViewport; }
    void SetViewport(const Rect& viewport) { mViewport = viewport; }

    Affine WorldToScreen() const;
    Vec2 WorldToScreen(Vec2 world) const { return WorldToScreen() * world; }
    Vec2 ScreenToWorld(Vec2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float mOrthographicSize = 5;
    int mCullingLayer = WORLD_LAYER;
    int mDepth = 0;
    Color mBackground = Color::Black();
    Rect mViewport{{0, 0}, {1, 1}};
};

// These go through whichever camera or canvas shows the node.
Affine WorldToScreenFor(const Node& node);
Vec2 ScreenPositionOf(const Node& node);
Rect ScreenRectOf(const Node& node);
Vec2 ScreenToWorldFor(const Node& node, Vec2 screen);
Vec2 ScreenToLocal(const Node& node, Vec2 screen);

}  // namespace threefold
