#include "engine/render/Atlas.h"

#include <cstring>
#include <memory>

#include <SDL_image.h>

#include "engine/core/Singleton.h"

namespace threefold {
namespace {

constexpr int PAGE_SIDE = 4096;
// A picture with more pixels than this, such as a backdrop, gets a texture of its own.
constexpr int LARGEST_SHARED = 640 * 640;
// Past this many pixels the atlas starts afresh, keeping only what is still being drawn.
constexpr long PIXEL_BUDGET = 2L * PAGE_SIDE * PAGE_SIDE;
constexpr int SHELF_STEP = 8;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Picture WithRepeatedEdges(const Picture& picture) {
    const auto [width, height] = std::pair(picture.Size.x, picture.Size.y);
    Picture padded{picture.Size + 2};
    padded.Pixels.reserve(static_cast<std::size_t>(padded.Size.x) * padded.Size.y);
    for (int y = -1; y <= height; ++y) {
        const Rgba* row = &picture.Pixels[static_cast<std::size_t>(std::clamp(y, 0, height - 1)) * width];
        padded.Pixels.push_back(row[0]);
        padded.Pixels.insert(padded.Pixels.end(), row, row + width);
        padded.Pixels.push_back(row[width - 1]);
    }
    return padded;
}

// A PNG states its size up front, so a small file cannot make us unpack a huge picture.
bool DeclaresTooLarge(std::string_view png, int longestSide) {
    const auto field = [png](std::size_t at) {
        std::uint32_t value = 0;
        for (const unsigned char byte : png.substr(at, 4)) value = value << 8 | byte;
        return value;
    };
    return png.size() < 24 || std::max(field(16), field(20)) > static_cast<std::uint32_t>(longestSide);
}

}  // namespace

std::optional<Picture> Picture::Decode(std::string_view bytes, int longestSide) {
    const bool isPng = bytes.starts_with("\x89PNG");
    if (isPng ? DeclaresTooLarge(bytes, longestSide) : !bytes.starts_with("\xFF\xD8")) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface surface(IMG_LoadTyped_RW(stream, 1, isPng ? "PNG" : "JPG"), SDL_FreeSurface);
    if (!surface || std::max(surface->w, surface->h) > longestSide) return std::nullopt;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface) return std::nullopt;

    Picture picture{{surface->w, surface->h}};
    picture.Pixels.reserve(static_cast<std::size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Rgba*>(static_cast<const char*>(surface->pixels) + y * surface->pitch);
        picture.Pixels.insert(picture.Pixels.end(), row, row + surface->w);
    }
    return picture;
}

Atlas& Atlas::Instance() {
    return Singleton<Atlas>();
}

TextureRegion Atlas::Add(Picture picture) {
    if (picture.Pixels.empty()) picture = {{1, 1}, {Rgba{.A = 0}}};
    const Vec2i size = picture.Size;
    if (size.x * size.y > LARGEST_SHARED || std::max(size.x, size.y) > PAGE_SIDE / 2) {
        mUploads.push_back({AddTexture(size), {}, std::move(picture)});
        return {mUploads.back().Texture, {0, 1}, {1, 0}};
    }

    Shelf& shelf = ShelfFor(size + 2);
    const Vec2i corner(shelf.Used, shelf.Top);
    shelf.Used += size.x + 2;
    mUploads.push_back({shelf.Texture, corner, WithRepeatedEdges(picture)});
    const Vec2 topLeft = Vec2(corner + 1) / float{PAGE_SIDE}, bottomRight = Vec2(corner + 1 + size) / float{PAGE_SIDE};
    return {shelf.Texture, {topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}};
}

TextureRegion Atlas::White() {
    if (!mWhite) mWhite = Add({{1, 1}, {Rgba()}});
    return *mWhite;
}

void Atlas::BeginFrame() {
    long pixels = 0;
    for (const Vec2i& size : mTextureSizes) pixels += static_cast<long>(size.x) * size.y;
    if (pixels > PIXEL_BUDGET) Reset();
}

void Atlas::Reset() {
    const int generation = mGeneration + 1;
    *this = {};
    mGeneration = generation;
}

Atlas::Shelf& Atlas::ShelfFor(Vec2i size) {
    const int height = (size.y + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
    Shelf* best = nullptr;
    for (auto& shelf : mShelves) {
        const bool fits = shelf.Height >= height && shelf.Height <= height * 3 / 2 && shelf.Used + size.x <= PAGE_SIDE;
        if (fits && (!best || shelf.Height < best->Height)) best = &shelf;
    }
    if (best) return *best;

    const int top = mShelves.empty() ? PAGE_SIDE : mShelves.back().Top + mShelves.back().Height;
    if (top + height > PAGE_SIDE) return mShelves.emplace_back(Shelf{AddTexture(Vec2i(PAGE_SIDE)), 0, height, 0});
    return mShelves.emplace_back(Shelf{mShelves.back().Texture, top, height, 0});
}

TextureId Atlas::AddTexture(Vec2i size) {
    mTextureSizes.push_back(size);
    return static_cast<TextureId>(mTextureSizes.size() - 1);
}

}  // namespace threefold
