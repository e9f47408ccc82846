#pragma once

#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace threefold {

// Draws a band through points of the world, wherever its own node is: a ray, or with jitter a bolt of lightning.
class LineRenderer : public Renderer {
    COMPONENT(LineRenderer, Renderer, mSprite, mColor, mBlend, mThickness, mJitter, mPoints)

public:
    const std::vector<Vec2>& Points() const { return mPoints; }
    void SetPoints(std::vector<Vec2> points) { mPoints = std::move(points); }
    void AddPoint(Vec2 point) { mPoints.push_back(point); }

    void Draw(const Painter& painter) override;

private:
    void DrawStretch(const Painter& painter, Vec2 from, Vec2 to) const;

    // Stretched along each straight piece; plain colour without one.
    const Sprite* mSprite = nullptr;
    Color mColor;
    Blend mBlend = Blend::Alpha;
    float mThickness = 0.3f;
    // How far it strays to either side. Lines through the same points stray alike, so a core stays inside its glow.
    float mJitter = 0;
    std::vector<Vec2> mPoints;
};

}  // namespace threefold
