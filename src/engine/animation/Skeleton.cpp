/*
 * Plays a figure's clips and draws its bones. Play selects a clip and Update only advances time;
 * the pose is worked out in Pose, which Draw calls before it draws. The pose left from the last
 * drawing is what the next Play fades from.
 */
#include "engine/animation/Skeleton.h"

#include <utility>

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/ShowRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {
namespace {

constexpr float CROSS_FADE = 0.1f;

float& ValueOf(BonePose& pose, Channel channel) {
    switch (channel) {
        case Channel::X:
            return pose.Position.x;
        case Channel::Y:
            return pose.Position.y;
        case Channel::Rotation:
            return pose.Rotation;
        case Channel::ScaleX:
            return pose.Scale.x;
        case Channel::ScaleY:
            return pose.Scale.y;
        // On a bone, active is keyed through alpha, so 0 hides its sprite.
        case Channel::Alpha:
        case Channel::Active:
            break;
    }
    return pose.Alpha;
}

BonePose Mix(const BonePose& from, const BonePose& to, float t) {
    return {Lerp(from.Position, to.Position, t), Lerp(from.Rotation, to.Rotation, t), Lerp(from.Scale, to.Scale, t),
            Lerp(from.Alpha, to.Alpha, t)};
}

}  // namespace

REGISTER_COMPONENT(Skeleton)

// Looked up on first use, since a parent's Awake may play a clip before this component has woken.
const Figure* Skeleton::GetFigure() const {
    // The library remembers a failed name, so asking again while this is null does not log it
    // again.
    if (!mDefinition) mDefinition = AnimationLibrary::Instance().FindFigure(mFigure);
    return mDefinition;
}

void Skeleton::Awake() {
    const Figure* figure = GetFigure();
    if (!figure) return;
    for (const auto& [name, position] : figure->Anchors)
        if (const auto anchor = GetNode()->Find(name)) anchor->SetLocalPosition(position / PIXELS_PER_UNIT);
    // A clip that was started earlier is not replaced.
    if (!mPlaying && !mClip.empty()) Play(mClip, true);
}

bool Skeleton::HasClip(std::string_view clip) const {
    return GetFigure() && GetFigure()->Clips.contains(clip);
}

void Skeleton::Play(std::string_view clip, bool loop, Action onEnd) {
    if (!HasClip(clip)) return Log::Error("The figure \"{0}\" has no clip \"{1}\"", mFigure, clip);
    const auto& [name, found] = *GetFigure()->Clips.find(clip);
    mClip = name;
    mPlaying = &found;
    mLoops = loop;
    mTime = loop && found.Stagger ? ShowRandom::Between(0, found.Length) : 0;
    mOnEnd = std::move(onEnd);
    // The last pose may itself be half faded, so a quick change starts from what was last shown.
    // Before the first drawing it is empty, and there is nothing to fade from.
    mFadeFrom = mPose;
    mFadeLeft = mFadeFrom.empty() ? 0 : CROSS_FADE;
}

void Skeleton::Update() {
    if (!mPlaying) return;
    const float step = Time::Delta() * mTimeScale;
    mFadeLeft -= step;
    mTime += step;
    if (mTime < mPlaying->Length) return;
    mTime = mLoops ? std::fmod(mTime, mPlaying->Length) : mPlaying->Length;
    // Taken out before the call, so that a handler runs once and a Play from inside it can store a
    // new one. The call comes last so that nothing here overwrites what that Play sets.
    if (!mLoops) std::exchange(mOnEnd, {})();
}

void Skeleton::Pose(const Figure& figure) {
    mPose.resize(figure.Bones.size());
    mPlacements.resize(figure.Bones.size());
    // Starts from rest on each drawing, because tracks add to or multiply what they find.
    std::ranges::transform(figure.Bones, mPose.begin(), &Figure::Bone::Rest);
    if (mPlaying) {
        for (const Track& track : mPlaying->Tracks) {
            float& value = ValueOf(mPose[track.Bone], track.Property);
            value = track.Apply(value, mTime / mPlaying->Length);
        }
    }

    // Applied at the roots only: children take the scale over from their parent, whose placement
    // is ready because parents come first.
    const Affine pixelsToUnits = Affine::From({}, 0, Vec2(1 / PIXELS_PER_UNIT));
    for (const int index : figure.ParentsFirst) {
        BonePose& pose = mPose[index];
        // With 0.1 left the old pose shows alone, with 0.025 it still counts for a quarter.
        if (mFadeLeft > 0) pose = Mix(pose, mFadeFrom[index], mFadeLeft / CROSS_FADE);
        const int parent = figure.Bones[index].Parent;
        mPlacements[index] =
            (parent < 0 ? pixelsToUnits : mPlacements[parent]) * Affine::From(pose.Position, pose.Rotation, pose.Scale);
    }
}

void Skeleton::Draw(const Painter& painter) {
    const Figure* figure = GetFigure();
    if (!figure || mMaterial.Tint.A <= 0) return;
    Pose(*figure);
    // Goes by the order of Bones, back to front, and not by ParentsFirst.
    for (std::size_t i = 0; i < figure->Bones.size(); ++i) {
        const Figure::Bone& bone = figure->Bones[i];
        if (!bone.Picture || mPose[i].Alpha <= 0) continue;
        Material material = mMaterial;
        material.Tint = mMaterial.Tint * bone.Tint.WithAlpha(bone.Tint.A * mPose[i].Alpha);
        painter.Within(mPlacements[i]).DrawSprite(*bone.Picture, bone.Picture->Bounds(), material);
    }
}

}  // namespace threefold
