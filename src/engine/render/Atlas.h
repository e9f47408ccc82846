#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace threefold {

struct Rgba {
    std::uint8_t R = 255, G = 255, B = 255, A = 255;
};

// Pixels, row by row from the top; alpha is not premultiplied.
struct Picture {
    Vec2i Size;
    std::vector<Rgba> Pixels;

    // From a PNG or JPEG file's bytes; none for anything else, or for a side longer than the limit.
    static std::optional<Picture> Decode(std::string_view bytes, int longestSide = 4096);
};

using TextureId = int;

// A picture's place on a texture.
struct TextureRegion {
    TextureId Texture = 0;
    // The texture coordinates of its lower-left and its upper-right corner.
    Vec2 UvMin, UvMax;

    // (0, 0) is the lower left of the picture, (1, 1) its upper right.
    Vec2 UvAt(Vec2 fraction) const { return UvMin + (UvMax - UvMin) * fraction; }
};

// Packs sprites and glyphs together as they are first drawn, so that pictures and text share their draw calls.
class Atlas {
public:
    struct Upload {
        TextureId Texture;
        Vec2i At;
        Picture Content;
    };

    static Atlas& Instance();

    // The picture's edge pixels are repeated around it, so it can be stretched cleanly.
    TextureRegion Add(Picture picture);
    TextureRegion White();
    // Regions hold until this changes. That happens between frames, when too much has piled up.
    int Generation() const { return mGeneration; }

    // For the application and the window.
    void BeginFrame();
    void Reset();
    const std::vector<Vec2i>& TextureSizes() const { return mTextureSizes; }
    std::vector<Upload> TakeUploads() { return std::exchange(mUploads, {}); }

private:
    struct Shelf {
        TextureId Texture;
        int Top, Height, Used;
    };

    Shelf& ShelfFor(Vec2i size);
    TextureId AddTexture(Vec2i size);

    std::vector<Vec2i> mTextureSizes;
    std::vector<Shelf> mShelves;
    std::vector<Upload> mUploads;
    std::optional<TextureRegion> mWhite;
    int mGeneration = 1;
};

}  // namespace threefold
