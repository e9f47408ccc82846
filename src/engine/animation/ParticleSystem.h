#pragma once

#include "engine/animation/Curve.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace threefold {

// Throws out small sprites, in a burst, as a stream, or both. It plays whenever it is enabled.
// Lengths are in the node's units, and a Vec2 that is not a place is a range to draw from.
class ParticleSystem : public Renderer {
    COMPONENT(ParticleSystem, Renderer, mSprite, mColor, mEndColor, mBlend, mBurst, mRate, mDelay, mDuration, mLoop,
              mLifetime, mRadius, mDirection, mSpread, mSpeed, mGravity, mDrag, mDiameter, mAngle, mSpin, mAligned,
              mGrowth, mFade, mWorldSpace)

public:
    // Clears the particles and starts over.
    void Play();
    // Emits no more; the living particles finish.
    void Stop() { mIsEmitting = false; }
    int ParticleCount() const { return static_cast<int>(mParticles.size()); }

    void Draw(const Painter& painter) override;

protected:
    void OnEnable() override { Play(); }

private:
    // Only its birth is recorded: the rest follows from its age, and is worked out when it is drawn.
    struct Particle {
        const Sprite* Picture;
        Color Tint;
        Affine Emitter;
        Vec2 Start, Velocity;
        float Age, Lifetime, Diameter, Angle, Spin;
    };

    // Late, so that a trail starts from where its carrier has moved this frame.
    void LateUpdate() override;
    void Emit(Vec2 origin);

    // Each particle takes one sprite and one colour of these.
    std::vector<const Sprite*> mSprite;
    std::vector<Color> mColor;
    std::optional<Color> mEndColor;
    Blend mBlend = Blend::Alpha;
    // At the start of each round, and per second during it.
    int mBurst = 0;
    float mRate = 0;
    float mDelay = 0, mDuration = 1;
    bool mLoop = false;
    Vec2 mLifetime{0.5f};
    // The half axes of the ellipse in which particles start.
    Vec2 mRadius;
    float mDirection = 90, mSpread = 360;
    Vec2 mSpeed;
    float mGravity = 0, mDrag = 0;
    Vec2 mDiameter{1}, mAngle, mSpin;
    // Turns the sprite's right side along the flight.
    bool mAligned = false;
    // Factors of size and alpha over a particle's life.
    Curve mGrowth{1}, mFade = Curve::Parse("0:1 .6:1 1:0");
    // Particles stay behind when the node moves.
    bool mWorldSpace = false;

    std::vector<Particle> mParticles;
    bool mIsEmitting = false, mIsBurstDue = false;
    float mTime = 0, mOwed = 0;
    std::optional<Vec2> mLastOrigin;
};

}  // namespace threefold
