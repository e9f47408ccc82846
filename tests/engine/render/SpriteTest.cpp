#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include "support/driver/Driver.h"

namespace threefold {
namespace {

TEST(Sprite, DrawnSmallItUsesAReducedCopyWithCleanEdges) {
    Driver driver;
    Picture stripes{{16, 16}, {}};
    for (int i = 0; i < 16 * 16; ++i) stripes.Pixels.push_back(i % 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 0});
    const Sprite& sprite = *Sprite::Create("Stripes", stripes);
    const auto width = [&](float onScreen) {
        const TextureRegion region = sprite.Region(Sprite::Look::Normal, Vec2(onScreen));
        return (region.UvMax.x - region.UvMin.x) * Atlas::Instance().TextureSizes()[region.Texture].x;
    };
    EXPECT_FLOAT_EQ(width(8), 16);
    EXPECT_FLOAT_EQ(width(4), 8);
    EXPECT_FLOAT_EQ(width(0), 4);

    const Rgba pixel = Atlas::Instance().TakeUploads().back().Content.Pixels.front();
    EXPECT_NEAR(pixel.R, 255, 2);
    EXPECT_NEAR(pixel.G, 0, 2);
    EXPECT_NEAR(pixel.A, 127, 2);
}

}  // namespace
}  // namespace threefold
