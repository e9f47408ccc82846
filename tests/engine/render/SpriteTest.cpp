/*
 * Checks how sprites place their pixels in the shared atlas textures and give them up again. Each
 * test makes a Driver first and then reads the one Atlas::Instance(), whose texture sizes, pending
 * uploads and generation show what happened. Asking a sprite for its Region counts as drawing it,
 * and BeginFrame moves on to the next frame, so the order of these two decides what is kept.
 */
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include "support/driver/Driver.h"

namespace threefold {
namespace {

TEST(Sprite, DrawnSmallItUsesAReducedCopyWithCleanEdges) {
    Driver driver;
    Picture stripes{{16, 16}, {}};
    // The width is even, so the stripes are columns. The clear ones are green, which a plain
    // average would bleed into the smaller copies.
    for (int i = 0; i < 16 * 16; ++i) stripes.Pixels.push_back(i % 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 0});
    const Sprite& sprite = *Sprite::Create("Stripes", stripes);
    const auto width = [&](float onScreen) {
        const TextureRegion region = sprite.Region(Sprite::Look::Normal, Vec2(onScreen));
        return (region.UvMax.x - region.UvMin.x) * Atlas::Instance().TextureSizes()[region.Texture].x;
    };
    EXPECT_FLOAT_EQ(width(8), 16);
    EXPECT_FLOAT_EQ(width(4), 8);
    // Even at size zero the copy keeps 4 pixels of width.
    EXPECT_FLOAT_EQ(width(0), 4);

    // Red at alpha 255 and green at alpha 0 meet as pure red at 127, because colour is weighted by
    // alpha.
    const Rgba pixel = Atlas::Instance().TakeUploads().back().Content.Pixels.front();
    EXPECT_NEAR(pixel.R, 255, 2);
    EXPECT_NEAR(pixel.G, 0, 2);
    EXPECT_NEAR(pixel.A, 127, 2);
}

TEST(Sprite, LargePicturesGoWhenNoLongerDrawnAndComeBackWhenTheyAre) {
    Driver driver;
    Atlas& atlas = Atlas::Instance();
    const Picture backdrop{{1500, 1000}, std::vector<Rgba>(1500 * 1000)};
    const Sprite &steady = *Sprite::Create("Steady", backdrop), &first = *Sprite::Create("First", backdrop);
    const TextureId steadyTexture = steady.Region().Texture, firstTexture = first.Region().Texture;
    for (const char* name : {"A", "B", "C", "D"}) {
        atlas.BeginFrame();
        Sprite::Create(name, backdrop)->Region();
        // Asking in each frame keeps this texture, while "First" goes undrawn for four frames.
        EXPECT_EQ(steady.Region().Texture, steadyTexture);
    }
    EXPECT_EQ(atlas.TextureSizes()[firstTexture], Vec2i());
    // An upload still waiting for the dropped texture has to go with it.
    for (const auto& upload : atlas.TakeUploads()) EXPECT_NE(upload.Texture, firstTexture);

    const TextureId again = first.Region().Texture;
    EXPECT_EQ(atlas.TextureSizes()[again], backdrop.Size);
    EXPECT_EQ(atlas.TakeUploads().size(), 1u);
}

TEST(Sprite, AFullAtlasFinishesItsFrameAndThenStartsAfresh) {
    Driver driver;
    Atlas& atlas = Atlas::Instance();
    const int generation = atlas.Generation();
    const Picture tile{{630, 630}, std::vector<Rgba>(630 * 630)};
    for (int count = 0; count < 44; ++count) atlas.Add(tile);
    for (const auto& [texture, at, picture] : atlas.TakeUploads())
        EXPECT_TRUE(glm::all(glm::lessThanEqual(at + picture.Size, atlas.TextureSizes()[texture])));
    // Regions handed out in this frame must stay valid, so the generation changes only in
    // BeginFrame.
    EXPECT_EQ(atlas.Generation(), generation);
    atlas.BeginFrame();
    EXPECT_NE(atlas.Generation(), generation);
}

}  // namespace
}  // namespace threefold
