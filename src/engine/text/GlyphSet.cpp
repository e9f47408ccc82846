/*
 * Finds glyphs, and rasterises, outlines and packs into the atlas those not asked for before. Get
 * picks the set for a font, size and outline from one shared cache, and operator[] fills that set
 * character by character. The stored regions belong to one generation of the atlas, so Get drops
 * all sets once that number has changed.
 */
#include "engine/text/GlyphSet.h"

#include <map>
#include <tuple>

#include "engine/core/Singleton.h"
#include "engine/text/Font.h"

namespace threefold {
namespace {

constexpr float OUTLINE_STEP = 0.25f;

struct GlyphCache {
    int AtlasGeneration = 0;
    std::map<std::tuple<Font*, int, int>, GlyphSet> Sets;
};

}  // namespace

GlyphSet& GlyphSet::Get(Font& font, int pixelSize, float outline) {
    GlyphCache& cache = Singleton<GlyphCache>();
    const int generation = Atlas::Instance().Generation();
    if (std::exchange(cache.AtlasGeneration, generation) != generation) cache.Sets.clear();
    // Quarter pixel steps let nearly equal outlines share a set: 1.1 becomes 4 steps, which is 1
    // pixel.
    const int steps = outline > 0 ? RoundToInt(std::min(outline, static_cast<float>(pixelSize)) / OUTLINE_STEP) : 0;
    return cache.Sets.try_emplace({&font, pixelSize, steps}, font, pixelSize, static_cast<float>(steps) * OUTLINE_STEP)
        .first->second;
}

const GlyphSet::Glyph& GlyphSet::operator[](char32_t code) {
    // The entry exists before anything is drawn, so a character without a mark stays cached as an
    // empty glyph and is not rasterised again.
    const auto [entry, isNew] = mGlyphs.try_emplace(code);
    if (!isNew) return entry->second;
    const GlyphBitmap bitmap = mFont.Rasterise(code, mPixelSize).Grown(mOutline).Trimmed();
    if (bitmap.Coverage.empty()) return entry->second;

    // A clear pixel all round lets the edge fade when the glyph is drawn scaled or turned.
    Picture picture{{bitmap.Width + 2, bitmap.Height + 2}, {}};
    // White even where clear, so that blending neighbouring pixels changes the alpha and not the
    // colour.
    picture.Pixels.assign(static_cast<size_t>(picture.Size.x) * picture.Size.y, {255, 255, 255, 0});
    for (int y = 0; y < bitmap.Height; ++y) {
        for (int x = 0; x < bitmap.Width; ++x) {
            picture.Pixels[(y + 1) * picture.Size.x + x + 1].A = bitmap.Coverage[y * bitmap.Width + x];
        }
    }
    // The lower left corner, with y upwards: a Top of 10 and a Height of 12 put the shape's foot
    // at -2 and the clear border's at -3.
    const Rect bounds = Rect::FromSize(Vec2(bitmap.Left - 1, bitmap.Top - bitmap.Height - 1), Vec2(picture.Size));
    return entry->second = {Atlas::Instance().Add(std::move(picture)), bounds};
}

}  // namespace threefold
