/*
 * Emits particles and draws them from formulas of their age. LateUpdate ages and removes them,
 * then emits bursts and a stream while a round lasts; Emit fixes a particle's random choices at
 * birth. Draw changes no particle.
 */
#include "engine/animation/ParticleSystem.h"

#include <utility>

#include "engine/animation/ShowRandom.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {
namespace {

Vec2 Heading(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

}  // namespace

REGISTER_COMPONENT(ParticleSystem)

void ParticleSystem::Play() {
    mParticles.clear();
    mIsEmitting = mIsBurstDue = true;
    // Negative time is the delay. Later rounds subtract the duration instead of coming back here,
    // so the delay is waited out once.
    mTime = -mDelay;
    mOwed = 0;
    mLastOrigin.reset();
}

void ParticleSystem::LateUpdate() {
    const float step = Time::Delta();
    for (Particle& particle : mParticles) particle.Age += step;
    std::erase_if(mParticles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
    // Ageing comes before this test, so that living particles finish after Stop.
    if (!mIsEmitting) return;
    mTime += step;
    if (mTime < 0) return;

    const Vec2 origin = GetNode()->Position();
    if (std::exchange(mIsBurstDue, false))
        for (int i = 0; i < mBurst; ++i) Emit(origin);

    // Spread along the way travelled, or a fast trail would come in clumps.
    mOwed += mRate * step;
    // The fraction is carried over: at 50 a second and steps of 0.016, the first frame owes 0.8
    // and emits nothing, the second owes 1.6, emits one and keeps 0.6.
    const float count = std::floor(mOwed);
    mOwed -= count;
    for (float i = 1; i <= count; ++i) Emit(Lerp(mLastOrigin.value_or(origin), origin, i / count));
    mLastOrigin = origin;

    if (mTime >= mDuration) {
        mTime -= mDuration;
        mIsEmitting = mIsBurstDue = mLoop;
    }
}

void ParticleSystem::Emit(Vec2 origin) {
    Particle& particle = mParticles.emplace_back();
    particle.Picture = mSprite.empty() ? nullptr : mSprite[ShowRandom::Below(mSprite.size())];
    if (!mColor.empty()) particle.Tint = mColor[ShowRandom::Below(mColor.size())];
    particle.Emitter = GetNode()->LocalToWorld();
    particle.Emitter.Origin = origin;
    particle.Start = Heading(ShowRandom::Between(0, 360)) * mRadius;
    // The square root spreads particles evenly over the area: half the radius holds a quarter of
    // it, and sqrt(0.25) is 0.5.
    particle.Start *= std::sqrt(ShowRandom::Between(0, 1));
    particle.Velocity = Heading(mDirection + ShowRandom::Between(-mSpread, mSpread) / 2);
    particle.Velocity *= ShowRandom::Within(mSpeed);
    // Kept above zero because Draw divides by it.
    particle.Lifetime = std::max(ShowRandom::Within(mLifetime), 0.001f);
    particle.Diameter = ShowRandom::Within(mDiameter);
    particle.Angle = ShowRandom::Within(mAngle);
    particle.Spin = ShowRandom::Within(mSpin);
}

void ParticleSystem::Draw(const Painter& painter) {
    const Painter space = mWorldSpace ? painter.InWorld() : painter;
    Material material;
    material.Blending = mBlend;
    for (const Particle& particle : mParticles) {
        if (!particle.Picture) continue;
        const float age = particle.Age, life = age / particle.Lifetime;
        const float slowing = std::exp(-mDrag * age);
        // The distance under exponential slowing. It tends to age as drag goes to 0, where the
        // formula itself would divide by zero. With drag 2 and age 1 it is about 0.43.
        const float travel = mDrag > 0 ? (1 - slowing) / mDrag : age;
        const Vec2 position = particle.Start + particle.Velocity * travel - Vec2(0, mGravity * age * age / 2);
        float angle = particle.Angle + particle.Spin * age;
        // This is the derivative of position, so the sprite follows the bend of its flight.
        if (mAligned) angle += AngleOf(particle.Velocity * slowing - Vec2(0, mGravity * age));
        const float scale = particle.Diameter * mGrowth.At(life) / particle.Picture->Size().x;
        const Affine place = Affine::From(position, angle, Vec2(scale));

        material.Tint = mEndColor ? Lerp(particle.Tint, *mEndColor, life) : particle.Tint;
        material.Tint.A *= mFade.At(life);
        // In world space the transform recorded at birth places the particle; otherwise the node's
        // present one does, and the particles move with it.
        space.Within(mWorldSpace ? particle.Emitter * place : place)
            .DrawSprite(*particle.Picture, particle.Picture->Bounds(), material);
    }
}

}  // namespace threefold
