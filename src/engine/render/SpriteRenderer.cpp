/*
 * Hands the painter the sprite, tint and blend mode with a target rectangle: where the node's own
 * is empty, 60 canvas units become 2 world units.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(SpriteRenderer)

void SpriteRenderer::Draw(const Painter& painter) {
    if (!mSprite) return;
    Rect rect = GetNode()->LocalRect();
    if (rect.IsEmpty()) rect = {mSprite->Bounds().Min / PIXELS_PER_UNIT, mSprite->Bounds().Max / PIXELS_PER_UNIT};
    painter.DrawSprite(*mSprite, rect, {.Tint = mColor, .Blending = mBlend});
}

}  // namespace threefold
