#pragma once

#include <limits>
#include <optional>

#include "engine/scene/Node.h"

namespace threefold {

class Camera;
class Painter;
class Renderer;

// What a node inherits for drawing and for hits. It is handed down the tree, and lasts only for that walk.
struct DrawState {
    // Under a screen canvas that canvas picks the camera (none: straight on the screen); elsewhere the layer does.
    bool IsOnScreenCanvas = false;
    const Camera* CanvasCamera = nullptr;
    bool IsInCanvas = false;
    int Order = 0;
    // The sorting group that keeps these nodes together, if any, and its place among those of equal order.
    const Node* Group = nullptr;
    float GroupDepth = std::numeric_limits<float>::lowest();
    float Alpha = 1;
    bool CatchesPointer = true;
    // In screen pixels.
    std::optional<Rect> Clip;
};

// A component with a say in how its node and those below it are drawn.
class Drawable : public Component {
public:
    Drawable* AsDrawable() final { return this; }
    virtual void Prepare(DrawState&) const {}
    virtual Renderer* AsRenderer() { return nullptr; }
};

// A component that draws, or catches the pointer, or both.
//
// Canvases and world sprites share one order: by camera, then by sorting order, then as they stand in the tree. A
// renderer without an order of its own takes that of its canvas; inside a sorting group its order counts only there.
class Renderer : public Drawable {
    COMPONENT(Renderer, Component, mSortingOrder)

public:
    Renderer* AsRenderer() final { return this; }
    // Must not change the tree.
    virtual void Draw(const Painter&) {}
    // Whether a pointer at this point of the node hits it.
    virtual bool HitTest(Vec2 /*local*/) const { return false; }

    const std::optional<int>& OwnSortingOrder() const { return mSortingOrder; }
    int SortingOrder() const { return mSortingOrder.value_or(0); }
    void SetSortingOrder(int order) { mSortingOrder = order; }

private:
    std::optional<int> mSortingOrder;
};

// Sorts all renderers below it as one. Among groups of equal order the lower one on screen is in front. Without an
// order it stays in its place in the canvas, and inside another group it has no effect.
class SortingGroup : public Drawable {
    COMPONENT(SortingGroup, Component, mSortingOrder)

public:
    int SortingOrder() const { return mSortingOrder.value_or(0); }
    void SetSortingOrder(int order) { mSortingOrder = order; }
    void Prepare(DrawState& state) const override;

private:
    std::optional<int> mSortingOrder;
};

// Clips its node and those below it to the node's rectangle, for drawing and for hits.
class RectMask : public Drawable {
public:
    void Prepare(DrawState& state) const override;
};

// Catches the pointer in its node's rectangle without drawing anything; in the world as well as on a canvas.
class HitArea : public Renderer {
    COMPONENT(HitArea, Renderer)

public:
    bool HitTest(Vec2 local) const override { return GetNode()->LocalRect().Contains(local); }
};

}  // namespace threefold
