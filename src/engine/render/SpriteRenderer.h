#pragma once

#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace threefold {

// Draws a sprite in the world, around its pivot, at PIXELS_PER_UNIT; or over the node's rectangle where that has a
// size.
class SpriteRenderer : public Renderer {
    COMPONENT(SpriteRenderer, Renderer, mSprite, mColor, mBlend)

public:
    const Sprite* GetSprite() const { return mSprite; }
    void SetSprite(const Sprite* sprite) { mSprite = sprite; }
    const Color& GetColor() const { return mColor; }
    void SetColor(const Color& color) { mColor = color; }
    float Alpha() const { return mColor.A; }
    void SetAlpha(float alpha) { mColor.A = alpha; }

    void Draw(const Painter& painter) override;

private:
    const Sprite* mSprite = nullptr;
    Color mColor;
    Blend mBlend = Blend::Alpha;
};

}  // namespace threefold
