/*
 * Turns quads, meshes and sprites given in local coordinates into screen triangles on the shared
 * DrawList. Quad and DrawSprite end in Mesh, where position and group alpha are applied once.
 * Within and InWorld return copies that differ only in their transform, so they add to the same
 * list.
 */
#include "engine/render/Painter.h"

namespace threefold {

Painter Painter::Within(const Affine& inner) const {
    Painter painter = *this;
    painter.mToScreen = mToScreen * inner;
    return painter;
}

Painter Painter::InWorld() const {
    Painter painter = *this;
    painter.mToScreen = mWorldToScreen;
    return painter;
}

void Painter::Quad(const Rect& rect, const TextureRegion& region, const Color& color, Blend blend) const {
    if (color.A <= 0) return;
    constexpr int INDICES[] = {0, 1, 2, 0, 2, 3};
    const Rgba tint = ToRgba(color);
    const Vertex vertices[] = {{rect.Min, tint, region.UvMin},
                               {{rect.Max.x, rect.Min.y}, tint, {region.UvMax.x, region.UvMin.y}},
                               {rect.Max, tint, region.UvMax},
                               {{rect.Min.x, rect.Max.y}, tint, {region.UvMin.x, region.UvMax.y}}};
    Mesh(region.Texture, vertices, INDICES, blend);
}

void Painter::Mesh(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
                   Blend blend) const {
    // Add ignores a mesh without indices, so going on would transform the vertices of an earlier
    // one.
    if (indices.empty()) return;
    mList.Add(texture, vertices, indices, blend);
    for (Vertex& vertex : mList.LastVertices(vertices.size())) {
        vertex.Position = mToScreen * vertex.Position;
        // The fraction is dropped: 255 at alpha 0.5 becomes 127.
        vertex.Tint.A = static_cast<std::uint8_t>(vertex.Tint.A * mAlpha);
    }
}

// There are no shaders: grey and flash are recoloured copies of the sprite, laid over it.
void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, const Material& material) const {
    const Color& tint = material.Tint;
    if (tint.A <= 0 || !IsVisible(rect)) return;
    const Vec2 pixels = PixelsCovered(rect);
    // At full grey the grey copy replaces the normal one, which is skipped.
    if (material.Grey < 1) Quad(rect, sprite.Region(Sprite::Look::Normal, pixels), tint, material.Blending);
    if (material.Grey > 0)
        Quad(rect, sprite.Region(Sprite::Look::Grey, pixels), tint.WithAlpha(tint.A * Clamp01(material.Grey)),
             material.Blending);
    // The silhouette is white, so its tint shows as the pure flash colour. It comes last to cover
    // the grey.
    if (material.Flash > 0)
        Quad(rect, sprite.Region(Sprite::Look::Silhouette, pixels),
             material.FlashColor.WithAlpha(tint.A * Clamp01(material.Flash)), material.Blending);
}

}  // namespace threefold
