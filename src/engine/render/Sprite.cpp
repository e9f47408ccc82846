/*
 * Finds or creates sprites by name and places their pictures in the atlas when a region is first
 * asked for. Find reads only the picture's size up front; decoding waits in mLoad until the atlas
 * runs the function given by Region. Each look and reduction level has its own placement, renewed
 * when the atlas no longer holds it.
 */
#include "engine/render/Sprite.h"

#include <map>

#include "engine/assets/AssetPackage.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace threefold {
namespace {

// Filtering blends two pixels a side, so it copes with a little more than that for each pixel of the screen.
constexpr float DENSEST_SAMPLING = 2.4f;
// A larger picture is seldom shown small except while a popup grows, when decoding it again would stall the frame.
constexpr float LARGEST_REDUCED = 512;

// Map entries don't move when others are added, so the pointers that Find and Create return stay
// valid.
struct Sprites : std::map<std::string, Sprite, std::less<>> {};

void Recolor(Picture& picture, Sprite::Look look) {
    if (look == Sprite::Look::Normal) return;
    for (Rgba& pixel : picture.Pixels) {
        // The weights add up to 256, so white stays 255 after the shift.
        const int grey = (pixel.R * 77 + pixel.G * 150 + pixel.B * 29) >> 8;
        pixel.R = pixel.G = pixel.B = static_cast<std::uint8_t>(look == Sprite::Look::Grey ? grey : 255);
    }
}

// Colours count by their alpha, or the invisible ones would tint the edges.
Picture Halved(const Picture& picture) {
    // Rounds up, so a side of 5 becomes 3 and a side of 1 stays 1.
    Picture half{(picture.Size + 1) / 2, {}};
    half.Pixels.reserve(static_cast<std::size_t>(half.Size.x) * half.Size.y);
    for (int y = 0; y < half.Size.y; ++y) {
        for (int x = 0; x < half.Size.x; ++x) {
            int red = 0, green = 0, blue = 0, alpha = 0, weights = 0;
            for (const Vec2i& corner : {Vec2i(0, 0), Vec2i(1, 0), Vec2i(0, 1), Vec2i(1, 1)}) {
                // With an odd size the last row or column is read twice instead of reading past
                // the edge.
                const Vec2i at = glm::min(Vec2i(x, y) * 2 + corner, picture.Size - 1);
                const Rgba pixel = picture.Pixels[at.y * picture.Size.x + at.x];
                // The 1 keeps the sum above zero when all four pixels are transparent. One opaque
                // red among three clear black ones gives 255 * 256 / 259 = 252.
                const int weight = pixel.A + 1;
                red += pixel.R * weight;
                green += pixel.G * weight;
                blue += pixel.B * weight;
                alpha += pixel.A;
                weights += weight;
            }
            const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
            half.Pixels.push_back({byte(red / weights), byte(green / weights), byte(blue / weights), byte(alpha / 4)});
        }
    }
    return half;
}

}  // namespace

const Sprite* Sprite::Find(std::string_view name) {
    auto& sprites = Singleton<Sprites>();
    if (const auto known = sprites.find(name); known != sprites.end()) return &known->second;
    if (name.empty() || !AssetPackage::Instance().HasSprite(name)) return nullptr;
    const auto packed = AssetPackage::Instance().ReadSprite(name);
    if (!packed) return nullptr;

    // The entry is made only after a successful read, so a failed name isn't remembered and is
    // tried again.
    Sprite& sprite = sprites[std::string(name)];
    sprite.mName = name;
    sprite.mSize = packed->Size;
    sprite.mPivot = packed->Pivot;
    sprite.mBorder = {packed->Left, packed->Top, packed->Right, packed->Bottom};
    sprite.mPixels = Picture::SizeOfPng(packed->Png);
    sprite.mLoad = [name = sprite.mName, png = packed->Png] {
        auto picture = Picture::Decode(png);
        if (!picture) Log::Error("The picture of sprite {0} in the asset package is malformed", name);
        return std::move(picture).value_or(Picture());
    };
    return &sprite;
}

const Sprite* Sprite::Create(std::string name, Picture picture) {
    // An existing sprite of this name is overwritten in place, and its old placements are dropped.
    Sprite& sprite = Singleton<Sprites>()[name] = {};
    sprite.mName = std::move(name);
    sprite.mSize = sprite.mPixels = picture.Size;
    sprite.mLoad = [picture = std::move(picture)] { return picture; };
    return &sprite;
}

std::size_t Sprite::LevelFor(Vec2 onScreen) const {
    if (std::max(mPixels.x, mPixels.y) > LARGEST_REDUCED) return 0;
    std::size_t level = 0;
    // 400 pixels shown on 50 meet limits of 120, 240 and 480, so level 2 is chosen if there are
    // that many. One side within the limit is enough to stop.
    for (Vec2 limit = onScreen * DENSEST_SAMPLING; level + 1 < LEVELS; limit *= 2, ++level)
        if (mPixels.x <= limit.x || mPixels.y <= limit.y) break;
    return level;
}

const TextureRegion& Sprite::Region(Look look, std::optional<Vec2> onScreen) const {
    const std::size_t level = onScreen ? LevelFor(*onScreen) : 0;
    auto& atlas = Atlas::Instance();
    Placement& placement = mPlacements[static_cast<std::size_t>(look)][level];
    // The generation is compared first, since a region from an older one must not reach Keep.
    if (placement.Generation != atlas.Generation() || !atlas.Keep(placement.Region)) {
        Vec2i size = mPixels;
        // Must round as Halved does, or the reserved place would not match the picture.
        for (std::size_t i = 0; i < level; ++i) size = (size + 1) / 2;
        // Holds its own copy of the loader, as it runs later and perhaps on another thread.
        const auto make = [load = mLoad, level, look] {
            Picture picture = load();
            for (std::size_t i = 0; i < level; ++i) picture = Halved(picture);
            Recolor(picture, look);
            return picture;
        };
        placement = {atlas.Add(size, make), atlas.Generation()};
    }
    return placement.Region;
}

}  // namespace threefold
