#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace threefold {

// How a sprite is coloured.
struct Material {
    Color Tint;
    // How far, from 0 to 1, it is drained to grey, and then lit to the flash colour.
    float Grey = 0;
    float Flash = 0;
    Color FlashColor;
    Blend Blending = Blend::Alpha;
};

// What a renderer draws with. It takes the coordinates of the renderer's node, and applies the groups' alpha.
class Painter {
public:
    Painter(DrawList& list, const Affine& worldToScreen, const Affine& localToWorld, float alpha, const Rect& visible)
        : mList(list),
          mWorldToScreen(worldToScreen),
          mToScreen(worldToScreen * localToWorld),
          mAlpha(alpha),
          mVisible(visible) {}

    // One that takes the coordinates of something placed inside the node, such as a bone.
    Painter Within(const Affine& inner) const;
    // One that takes world coordinates.
    Painter InWorld() const;
    const Affine& ToScreen() const { return mToScreen; }
    // Screen pixels in one unit.
    float PixelScale() const { return glm::length(mToScreen.Y); }
    Vec2 PixelsCovered(const Rect& rect) const {
        return rect.Size() * Vec2(glm::length(mToScreen.X), glm::length(mToScreen.Y));
    }
    // False for a rectangle that is wholly clipped or off screen.
    bool IsVisible(const Rect& rect) const { return !mToScreen.Bounds(rect).Intersection(mVisible).IsEmpty(); }

    void Quad(const Rect& rect, const TextureRegion& region, const Color& color, Blend blend = Blend::Alpha) const;
    void Mesh(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
              Blend blend = Blend::Alpha) const;
    // Stretched over the rectangle.
    void DrawSprite(const Sprite& sprite, const Rect& rect, const Material& material) const;

private:
    DrawList& mList;
    Affine mWorldToScreen, mToScreen;
    float mAlpha;
    Rect mVisible;
};

}  // namespace threefold
