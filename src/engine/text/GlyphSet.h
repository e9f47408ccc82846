#pragma once

#include <unordered_map>

#include "engine/render/Atlas.h"

namespace threefold {

class Font;

// The characters of one font at one size, put into the atlas as they are first drawn.
class GlyphSet {
public:
    struct Glyph {
        TextureRegion Region;
        // In pixels from the pen; empty for a character that leaves no mark.
        Rect Bounds;
    };

    // `outline` is how many pixels the shapes are grown by, an em at most.
    // The set holds until the end of the frame.
    static GlyphSet& Get(Font& font, int pixelSize, float outline);

    GlyphSet(Font& font, int pixelSize, float outline) : mFont(font), mPixelSize(pixelSize), mOutline(outline) {}
    const Glyph& operator[](char32_t code);

private:
    Font& mFont;
    int mPixelSize;
    float mOutline;
    std::unordered_map<char32_t, Glyph> mGlyphs;
};

}  // namespace threefold
