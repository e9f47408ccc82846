#include "engine/text/FontFace.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace threefold {
namespace {

constexpr int MEASURING_SIZE = 1000;
// Thicker than this on every side, a glyph would swallow its own shape and its neighbours'.
constexpr float MOST_WEIGHT = 0.25f;

}  // namespace

FontFace::FontFace(const std::filesystem::path& file, float weight) : mWeight(weight) {
    TTF_Init();
    mMeasurer = TTF_OpenFont(file.c_str(), MEASURING_SIZE);
    mPainter = TTF_OpenFont(file.c_str(), MEASURING_SIZE);
    if (mMeasurer) TTF_SetFontHinting(mMeasurer, TTF_HINTING_NONE);
    if (mPainter) TTF_SetFontHinting(mPainter, TTF_HINTING_NONE);
}

FontFace::~FontFace() {
    TTF_CloseFont(mMeasurer);
    TTF_CloseFont(mPainter);
    TTF_Quit();
}

std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& file, float weight) {
    if (!(weight >= 0 && weight <= MOST_WEIGHT)) {
        Log::Error("{0}: a weight of {1} ems is not from 0 to {2}; it is drawn without", file.string(), weight,
                   MOST_WEIGHT);
        weight = 0;
    }
    std::unique_ptr<FontFace> face(new FontFace(file, weight));
    if (face->mMeasurer && face->mPainter) return face;
    Log::Error("{0}: cannot be read as a font: {1}", file.string(), TTF_GetError());
    return nullptr;
}

bool FontFace::Has(char32_t code) const {
    return TTF_GlyphIsProvided32(mMeasurer, code) != 0;
}

float FontFace::Advance(char32_t code) const {
    int advance = 0;
    TTF_GlyphMetrics32(mMeasurer, code, nullptr, nullptr, nullptr, nullptr, &advance);
    return static_cast<float>(advance) / MEASURING_SIZE + mWeight;
}

int FontFace::SpacedWidth(const std::u32string& text) const {
    int width = 0;
    TTF_SizeUTF8(mMeasurer, Utf8::Encode(U' ' + text + U' ').c_str(), &width, nullptr);
    return width;
}

// Newer fonts kern only through their shaping tables, which the library consults for whole strings alone.
float FontFace::Kerning(char32_t left, char32_t right) const {
    // A pair that starts with an f would be measured as a ligature.
    if (left == U'f') return 0;
    const int change = SpacedWidth({left, right}) - SpacedWidth({left}) - SpacedWidth({right}) + SpacedWidth({});
    return static_cast<float>(change) / MEASURING_SIZE;
}

GlyphBitmap FontFace::Rasterise(char32_t code, int pixelSize) {
    if (std::exchange(mPainterSize, pixelSize) != pixelSize) TTF_SetFontSize(mPainter, pixelSize);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        TTF_RenderGlyph32_Shaded(mPainter, code, {255, 255, 255, 255}, {0, 0, 0, 255}), &SDL_FreeSurface);
    if (!surface) return {};

    // The surface is a whole line high, and larger by whatever sticks out to the left or above.
    int minX = 0, maxY = 0;
    TTF_GlyphMetrics32(mPainter, code, &minX, nullptr, nullptr, &maxY, nullptr);
    GlyphBitmap bitmap{surface->w, surface->h, std::min(minX, 0), std::max(TTF_FontAscent(mPainter), maxY), {}};
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        bitmap.Coverage.insert(bitmap.Coverage.end(), row, row + surface->w);
    }
    return bitmap.Trimmed().Grown(mWeight * static_cast<float>(pixelSize));
}

}  // namespace threefold
