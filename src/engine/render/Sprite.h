#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/Atlas.h"

namespace threefold {

// Sprite pixels, and canvas units, in one world unit.
inline constexpr float kPixelsPerUnit = 30;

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
    // Ask again each frame. The picture is decoded at the first call.
    const TextureRegion& Region(Look look = Look::Normal) const;

private:
    struct Placement {
        TextureRegion Region;
        int Generation = 0;
    };

    std::string mName;
    Vec2 mSize, mPivot{0.5f};
    Insets mBorder;
    std::function<Picture()> mLoad;
    mutable std::array<Placement, 3> mPlacements;
};

}  // namespace threefold
