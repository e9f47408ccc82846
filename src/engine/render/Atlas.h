#pragma once

#include <cstdint>
#include <deque>
#include <functional>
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
    // What a PNG file states up front, without decoding it.
    static Vec2i SizeOfPng(std::string_view png);
};

using TextureId = int;
// Triangles without a texture are filled with their tint.
inline constexpr TextureId NO_TEXTURE = -1;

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
    // For a picture that is slow to make. `make` is called once, on any thread, and only if the frame is shown.
    TextureRegion Add(Vec2i size, std::function<Picture()> make);
    TextureRegion White();
    // Regions hold until this changes. That happens between frames, when too much has piled up.
    int Generation() const { return mGeneration; }
    // A large picture has a texture of its own, which also goes when it is no longer drawn. Call this before each
    // drawing of one; false means that it must be added again.
    bool Keep(const TextureRegion& region);

    // Starts afresh now if that would be due soon. For a moment when a slow frame does no harm.
    void MakeRoom();

    // For the application and the window.
    void BeginFrame();
    void Reset();
    // Zero for a texture that has gone.
    const std::vector<Vec2i>& TextureSizes() const { return mTextureSizes; }
    // Makes the pictures that were added since the last call, several at a time.
    std::vector<Upload> TakeUploads();

private:
    struct Shelf {
        TextureId Texture;
        int Top, Height, Used;
    };

    struct Pending {
        TextureId Texture;
        Vec2i At, Size;
        std::function<Picture()> Make;
    };

    Shelf& ShelfFor(Vec2i size);
    TextureId AddTexture(Vec2i size);
    void ReleaseIdleTextures(int keptPixels);

    std::vector<Vec2i> mTextureSizes;
    std::vector<Shelf> mShelves;
    // The large pictures' textures, the one drawn longest ago first; the last few are those of this frame.
    std::vector<TextureId> mOwnTextures;
    std::size_t mIdleCount = 0;
    // A growing vector would copy the pictures.
    std::deque<Pending> mPending;
    std::optional<TextureRegion> mWhite;
    int mGeneration = 1;
};

}  // namespace threefold
