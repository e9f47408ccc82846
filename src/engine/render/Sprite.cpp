#include "engine/render/Sprite.h"

#include <map>

#include "engine/assets/AssetPackage.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace threefold {
namespace {

struct Sprites : std::map<std::string, Sprite, std::less<>> {};

void Recolor(Picture& picture, Sprite::Look look) {
    if (look == Sprite::Look::Normal) return;
    for (Rgba& pixel : picture.Pixels) {
        const int grey = (pixel.R * 77 + pixel.G * 150 + pixel.B * 29) >> 8;
        pixel.R = pixel.G = pixel.B = static_cast<std::uint8_t>(look == Sprite::Look::Grey ? grey : 255);
    }
}

}  // namespace

const Sprite* Sprite::Find(std::string_view name) {
    auto& sprites = Singleton<Sprites>();
    if (const auto known = sprites.find(name); known != sprites.end()) return &known->second;
    if (name.empty() || !AssetPackage::Instance().HasSprite(name)) return nullptr;
    auto packed = AssetPackage::Instance().ReadSprite(name);
    if (!packed) return nullptr;

    Sprite& sprite = sprites[std::string(name)];
    sprite.mName = name;
    sprite.mSize = packed->Size;
    sprite.mPivot = packed->Pivot;
    sprite.mBorder = {packed->Left, packed->Top, packed->Right, packed->Bottom};
    sprite.mLoad = [name = sprite.mName, png = std::move(packed->Png)] {
        auto picture = Picture::Decode(png);
        if (!picture) Log::Error("The picture of sprite {0} in the asset package is malformed", name);
        return std::move(picture).value_or(Picture());
    };
    return &sprite;
}

const Sprite* Sprite::Create(std::string name, Picture picture) {
    Sprite& sprite = Singleton<Sprites>()[name] = {};
    sprite.mName = std::move(name);
    sprite.mSize = picture.Size;
    sprite.mLoad = [picture = std::move(picture)] { return picture; };
    return &sprite;
}

const TextureRegion& Sprite::Region(Look look) const {
    auto& atlas = Atlas::Instance();
    Placement& placement = mPlacements[static_cast<std::size_t>(look)];
    if (placement.Generation != atlas.Generation()) {
        Picture picture = mLoad();
        Recolor(picture, look);
        placement = {atlas.Add(std::move(picture)), atlas.Generation()};
    }
    return placement.Region;
}

}  // namespace threefold
