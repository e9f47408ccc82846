#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/Atlas.h"

namespace threefold {

// Sprite pixels, and canvas units, in one world unit.
inline constexpr float PIXELS_PER_UNIT = 30;

// A named picture. Sprites last as long as the application, so a `const Sprite*` may be kept.
class Sprite {
public:
    enum class Look { Normal, Grey, Silhouette };

    // From the asset package. Null, without a word, for an unknown name.
    static const Sprite* Find(std::string_view name);
    // From a picture that came at run time; Find knows it by that name from then on.
    static const Sprite* Create(std::string name, Picture picture);

    const std::string& Name() const { return mName; }
    // In canvas units.
    Vec2 Size() const { return mSize; }
    Vec2 Pivot() const { return mPivot; }
    const Insets& Border() const { return mBorder; }
    // In canvas units around its pivot.
    Rect Bounds() const { return Rect::FromSize(-mSize * mPivot, mSize); }
    // Ask again each frame. The picture is decoded when first shown. Told how many screen pixels it will cover, it
    // gives a reduced copy where the full one would skip pixels and look ragged.
    const TextureRegion& Region(Look look = Look::Normal, std::optional<Vec2> onScreen = {}) const;

private:
    static constexpr std::size_t LEVELS = 3;

    struct Placement {
        TextureRegion Region;
        int Generation = 0;
    };

    std::size_t LevelFor(Vec2 onScreen) const;

    std::string mName;
    Vec2 mSize, mPivot{0.5f};
    Insets mBorder;
    std::function<Picture()> mLoad;
    // The full picture's size.
    Vec2 mPixels;
    // By look, then by the number of halvings.
    mutable std::array<std::array<Placement, LEVELS>, 3> mPlacements;
};

}  // namespace threefold
