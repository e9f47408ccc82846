#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/text/GlyphBitmap.h"

struct _TTF_Font;

namespace threefold {

// One font file, drawn `weight` ems thicker on every side than it was designed.
class FontFace {
public:
    // Null, with an error in the log, for a file that is no font. A weight below 0 or over a quarter of an em is
    // logged and taken as 0.
    static std::unique_ptr<FontFace> Open(const std::filesystem::path& file, float weight);
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    bool Has(char32_t code) const;
    float Advance(char32_t code) const;
    float Kerning(char32_t left, char32_t right) const;
    GlyphBitmap Rasterise(char32_t code, int pixelSize);

private:
    FontFace(const std::filesystem::path& file, float weight);
    int SpacedWidth(const std::u32string& text) const;

    float mWeight;
    // Two handles, since a change of size empties a handle's caches.
    _TTF_Font* mMeasurer = nullptr;
    _TTF_Font* mPainter = nullptr;
    int mPainterSize = 0;
};

}  // namespace threefold
