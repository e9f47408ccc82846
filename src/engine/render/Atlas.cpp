/*
 * Packs pictures into textures and hands out their regions before the pixels exist. Add reserves a
 * place, on a shelf or as a texture of its own, and queues a job; TakeUploads later runs the
 * queued jobs on several threads and returns the pixels with their places. BeginFrame marks the
 * pictures' own textures as idle and Keep takes the mark off those in use, so that the longest
 * unused are released first. Reset drops everything and raises the generation.
 */
#include "engine/render/Atlas.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <thread>

#include <SDL_image.h>

#include "engine/core/Singleton.h"

namespace threefold {
namespace {

// The page is always the first texture, so the window can keep it when the atlas starts afresh.
constexpr TextureId PAGE = 0;
constexpr int PAGE_SIDE = 4096;
// A picture with more pixels than this, such as a backdrop, gets a texture of its own.
constexpr int LARGEST_SHARED = 640 * 640;
// What no longer fits the page goes onto strips of this height, until the atlas starts afresh with the next frame.
constexpr int SPILL_HEIGHT = 512;
// Pixels of large pictures that are kept though not drawn: enough for a battle's backdrop and board between levels.
constexpr int IDLE_BUDGET = 3'200'000;
constexpr int SHELF_STEP = 8;
// About a millisecond of decoding, which is worth starting a thread for.
constexpr long PIXELS_PER_HELPER = 100'000;
constexpr long MOST_HELPERS = 3;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// 640 x 640 still shares the page; 2100 x 10 has few pixels but is longer than 2048. Add and
// TakeUploads must get the same answer for a size, since only shared pictures have room for a
// border.
bool NeedsOwnTexture(Vec2i size) {
    return size.x * size.y > LARGEST_SHARED || std::max(size.x, size.y) > PAGE_SIDE / 2;
}

Picture Blank(Vec2i size) {
    return {size, std::vector(static_cast<std::size_t>(size.x) * size.y, Rgba{.A = 0})};
}

// Filtering at a picture's edge would otherwise mix in its neighbour on the page. A 3 x 2 picture
// becomes 5 x 4, with rows -1 and 2 clamped to the first and the last. It needs at least one
// pixel.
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

}  // namespace

Vec2i Picture::SizeOfPng(std::string_view png) {
    // Reads a big-endian number, so the bytes 0, 0, 1, 0 give 256. Values beyond the int range are
    // capped instead of turning negative.
    const auto field = [png](std::size_t at) {
        std::uint32_t value = 0;
        for (const unsigned char byte : png.substr(at, 4)) value = value << 8 | byte;
        return static_cast<int>(std::min<std::uint32_t>(value, std::numeric_limits<int>::max()));
    };
    return png.size() < 24 ? Vec2i() : Vec2i(field(16), field(20));
}

std::optional<Picture> Picture::Decode(std::string_view bytes, int longestSide) {
    const bool isPng = bytes.starts_with("\x89PNG");
    // A small file must not make us unpack a huge picture.
    const Vec2i stated = SizeOfPng(bytes);
    if (isPng ? std::max(stated.x, stated.y) > longestSide : !bytes.starts_with("\xFF\xD8")) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface surface(IMG_LoadTyped_RW(stream, 1, isPng ? "PNG" : "JPG"), SDL_FreeSurface);
    if (!surface || std::max(surface->w, surface->h) > longestSide) return std::nullopt;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface) return std::nullopt;

    Picture picture{{surface->w, surface->h}};
    picture.Pixels.reserve(static_cast<std::size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        // Rows may be padded, so each one starts at a multiple of the pitch, not of the width.
        const auto* row = reinterpret_cast<const Rgba*>(static_cast<const char*>(surface->pixels) + y * surface->pitch);
        picture.Pixels.insert(picture.Pixels.end(), row, row + surface->w);
    }
    return picture;
}

Atlas& Atlas::Instance() {
    return Singleton<Atlas>();
}

TextureRegion Atlas::Add(Picture picture) {
    const Vec2i size = picture.Size;
    return Add(size, [picture = std::move(picture)]() mutable { return std::move(picture); });
}

TextureRegion Atlas::Add(Vec2i size, std::function<Picture()> make) {
    if (mTextureSizes.empty()) AddTexture(Vec2i(PAGE_SIDE));
    size = glm::clamp(size, 1, PAGE_SIDE);
    if (NeedsOwnTexture(size)) {
        const TextureId texture = mOwnTextures.emplace_back(AddTexture(size));
        mPending.push_back({texture, {}, size, std::move(make)});
        return {texture, {0, 1}, {1, 0}};
    }

    // The 2 extra pixels hold the border. A 30 x 20 picture that comes first on the page takes a
    // cell of 32 x 22 at (0, 0), and its region covers pixels 1 to 31 across and 1 to 21 down. The
    // region starts at the lower left, hence the swapped vertical coordinates.
    Shelf& shelf = ShelfFor(size + 2);
    const Vec2i corner(shelf.Used, shelf.Top);
    shelf.Used += size.x + 2;
    mPending.push_back({shelf.Texture, corner, size, std::move(make)});
    const Vec2 page = mTextureSizes[shelf.Texture];
    const Vec2 topLeft = Vec2(corner + 1) / page, bottomRight = Vec2(corner + 1 + size) / page;
    return {shelf.Texture, {topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}};
}

TextureRegion Atlas::White() {
    if (!mWhite) mWhite = Add({{1, 1}, {Rgba()}});
    return *mWhite;
}

bool Atlas::Keep(const TextureRegion& region) {
    // The first mIdleCount entries are those not yet kept in this frame, the longest unused in
    // front. With 5, 7 and 9 all idle, keeping 5 gives 7, 9, 5 and a count of 2.
    const auto idleEnd = mOwnTextures.begin() + mIdleCount;
    if (const auto idle = std::find(mOwnTextures.begin(), idleEnd, region.Texture); idle != idleEnd) {
        std::rotate(idle, idle + 1, mOwnTextures.end());
        --mIdleCount;
    }
    return mTextureSizes[region.Texture] != Vec2i();
}

void Atlas::MakeRoom() {
    // What the old scene was not drawing either, such as an earlier chapter's backdrop.
    ReleaseIdleTextures(0);
    // Starts afresh once the last shelf begins beyond row 3413 of 4096.
    if (!mShelves.empty() && mShelves.back().Top > PAGE_SIDE * 5 / 6) Reset();
}

void Atlas::BeginFrame() {
    if (!mShelves.empty() && mShelves.back().Texture != PAGE) return Reset();
    // What is still idle here was not kept during the whole last frame. This must come before the
    // marking, or textures just drawn would count as idle.
    ReleaseIdleTextures(IDLE_BUDGET);
    mIdleCount = mOwnTextures.size();
}

void Atlas::ReleaseIdleTextures(int keptPixels) {
    int pixels = 0;
    // Walks from the most recently used back. With 3,200,000 pixels to keep and idle pictures of
    // 2,000,000, 1,500,000 and 100,000, the first stays and the others go, because released ones
    // still count in the sum.
    for (std::size_t index = mIdleCount; index-- > 0;) {
        const TextureId texture = mOwnTextures[index];
        Vec2i& size = mTextureSizes[texture];
        pixels += size.x * size.y;
        if (pixels <= keptPixels) continue;
        // Keep recognises a released texture by its zero size; its id is not given out again
        // before a Reset.
        size = {};
        mOwnTextures.erase(mOwnTextures.begin() + index);
        --mIdleCount;
        std::erase_if(mPending, [texture](const Pending& pending) { return pending.Texture == texture; });
    }
}

void Atlas::Reset() {
    // Texture ids start from 0 again, so the generation has to carry on for old regions to be told
    // from new ones.
    const int generation = mGeneration + 1;
    *this = {};
    mGeneration = generation;
}

std::vector<Atlas::Upload> Atlas::TakeUploads() {
    if (mPending.empty()) return {};
    const std::deque<Pending> jobs = std::exchange(mPending, {});
    std::vector<Upload> uploads(jobs.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // Each index is claimed by one thread, which writes only that upload, so no lock is
        // needed. Make may therefore run on a helper thread, at the same time as other jobs.
        for (std::size_t index; (index = next++) < jobs.size();) {
            const Pending& job = jobs[index];
            Picture picture = job.Make();
            // The place was reserved for the promised size, and a larger picture would run into
            // its neighbours.
            if (picture.Size != job.Size) picture = Blank(job.Size);
            if (!NeedsOwnTexture(job.Size)) picture = WithRepeatedEdges(picture);
            uploads[index] = {job.Texture, job.At, std::move(picture)};
        }
    };

    long pixels = 0;
    for (const Pending& job : jobs) pixels += job.Size.x * job.Size.y;
    // The decoder sets itself up at its first use, which two threads must not do at once.
    IMG_Init(IMG_INIT_PNG);
    // 250,000 pixels in 5 jobs start 2 helpers, and a single job starts none, as this thread works
    // too.
    std::vector<std::jthread> helpers(std::min({pixels / PIXELS_PER_HELPER, std::ssize(jobs) - 1, MOST_HELPERS}));
    for (auto& helper : helpers) helper = std::jthread(work);
    work();
    // Joins the helpers, which may write to the uploads until then.
    helpers.clear();
    return uploads;
}

Atlas::Shelf& Atlas::ShelfFor(Vec2i size) {
    const int height = (size.y + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
    Shelf* best = nullptr;
    for (auto& shelf : mShelves) {
        // A height of 22 is rounded to 24 and may use shelves up to 36 high, so that low pictures
        // do not waste tall shelves.
        const bool fits = shelf.Height >= height && shelf.Height <= height * 3 / 2 && shelf.Used + size.x <= PAGE_SIDE;
        if (fits && (!best || shelf.Height < best->Height)) best = &shelf;
    }
    if (best) return *best;

    if (mShelves.empty()) return mShelves.emplace_back(Shelf{PAGE, 0, height, 0});
    // A copy, because emplace_back may move the shelves.
    const Shelf last = mShelves.back();
    const int top = last.Top + last.Height;
    if (top + height <= mTextureSizes[last.Texture].y)
        return mShelves.emplace_back(Shelf{last.Texture, top, height, 0});
    return mShelves.emplace_back(Shelf{AddTexture({PAGE_SIDE, std::max(height, SPILL_HEIGHT)}), 0, height, 0});
}

TextureId Atlas::AddTexture(Vec2i size) {
    // The index is the id, so entries are not removed, even for released textures.
    mTextureSizes.push_back(size);
    return static_cast<TextureId>(mTextureSizes.size() - 1);
}

}  // namespace threefold
