/*
 * Draws one stretched quad for each straight piece between neighbouring points; fewer than two
 * points draw nothing. With jitter, Draw first breaks a segment into shorter pieces with random
 * kinks between them.
 */
#include "engine/animation/LineRenderer.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {
namespace {

constexpr float KINK_SPACING = 1.4f;
constexpr float FLICKERS_PER_SECOND = 18;

}  // namespace

REGISTER_COMPONENT(LineRenderer)

void LineRenderer::Draw(const Painter& painter) {
    const Painter world = painter.InWorld();
    // Seeded by time alone, so the kinks hold for an eighteenth of a second and then change. Times
    // 2.0 and 2.05 both give the seed 36, and 2.06 gives 37.
    RandomSource flicker(FloorToInt(Time::Scaled() * FLICKERS_PER_SECOND));
    for (std::size_t i = 1; i < mPoints.size(); ++i) {
        const Vec2 from = mPoints[i - 1], to = mPoints[i];
        const Vec2 across = Normalized({from.y - to.y, to.x - from.x});
        // A distance of 5 gives 3.57, so 4 pieces with 3 kinks; the segment's own ends stay in
        // place.
        const float pieces = mJitter > 0 ? std::ceil(glm::distance(from, to) / KINK_SPACING) : 1;
        Vec2 last = from;
        for (float piece = 1; piece < pieces; ++piece) {
            const Vec2 kink = Lerp(from, to, piece / pieces) + across * flicker.Range(-1.0f, 1.0f) * mJitter;
            DrawStretch(world, std::exchange(last, kink), kink);
        }
        DrawStretch(world, last, to);
    }
}

void LineRenderer::DrawStretch(const Painter& painter, Vec2 from, Vec2 to) const {
    // The ends reach a little further, which closes the gap on the outside of a bend.
    const float half = mThickness / 2, overlap = mThickness / 8;
    // The quad lies along the x axis, and the transform moves and turns it into place.
    painter.Within(Affine::From(from, AngleOf(to - from), Vec2(1)))
        .Quad({{-overlap, -half}, {glm::distance(from, to) + overlap, half}},
              mSprite ? mSprite->Region() : Atlas::Instance().White(), mColor, mBlend);
}

}  // namespace threefold
