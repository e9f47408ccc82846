/*
 * Plays clips on live nodes by writing values computed from a remembered rest. Play binds the
 * clip's tracks to nodes and reads their current values as rest; Update advances the time and
 * Apply writes the pose. The rest values are written back when the next state starts, not when a
 * clip ends, so a finished state leaves its last pose standing.
 */
#include "engine/animation/Animator.h"

#include <utility>

#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {
namespace {

float Read(Node& node, Channel channel) {
    switch (channel) {
        case Channel::X:
            return node.AnchoredPosition().x;
        case Channel::Y:
            return node.AnchoredPosition().y;
        case Channel::Rotation:
            return node.Rotation();
        case Channel::ScaleX:
            return node.LocalScale().x;
        case Channel::ScaleY:
            return node.LocalScale().y;
        case Channel::Alpha:
            // Reading alpha gives a CanvasGroup to a node that has none.
            return node.GetOrAddComponent<CanvasGroup>()->Alpha();
        case Channel::Active:
            break;
    }
    return node.ActiveSelf() ? 1 : 0;
}

void Write(Node& node, Channel channel, float value) {
    switch (channel) {
        case Channel::X:
            return node.SetAnchoredPosition({value, node.AnchoredPosition().y});
        case Channel::Y:
            return node.SetAnchoredPosition({node.AnchoredPosition().x, value});
        case Channel::Rotation:
            return node.SetRotation(value);
        case Channel::ScaleX:
            return node.SetLocalScale({value, node.LocalScale().y});
        case Channel::ScaleY:
            return node.SetLocalScale({node.LocalScale().x, value});
        case Channel::Alpha:
            return node.GetOrAddComponent<CanvasGroup>()->SetAlpha(value);
        case Channel::Active:
            // A curve gliding between 0 and 1 switches the node at the halfway value.
            return node.SetActive(value >= 0.5f);
    }
}

}  // namespace

REGISTER_COMPONENT(Animator)

const Clip* Animator::FindClip(std::string_view state) const {
    const ClipSet* clips = mClips.empty() ? nullptr : AnimationLibrary::Instance().FindClips(mClips);
    return clips && clips->contains(state) ? &clips->find(state)->second : nullptr;
}

float Animator::ClipLength(std::string_view state) const {
    const Clip* clip = FindClip(state);
    return clip ? clip->Length : 0;
}

void Animator::OnEnable() {
    if (!mState.empty()) Play(mState);
}

void Animator::Play(std::string_view state) {
    const Clip* clip = FindClip(state);
    if (!clip) return Log::Error("{0}: \"{1}\" has no state \"{2}\"", GetNode()->Path(), mClips, state);
    // Rest must be restored before the new bindings read it. If a node rests at x 10 and the old
    // state has it at 15, reading first would take 15 as rest, and offsets would pile up from
    // state to state.
    for (const Binding& binding : std::exchange(mBindings, {}))
        if (binding.Target) Write(*binding.Target, binding.Keys->Property, binding.Rest);

    mCurrent = state;
    mPlaying = clip;
    mTime = 0;
    for (const Track& track : clip->Tracks) {
        if (const auto target = GetNode()->Find(track.Target))
            mBindings.push_back({&track, target, Read(*target, track.Property)});
        else
            Log::Error("{0}: the state \"{1}\" finds no \"{2}\"", GetNode()->Path(), state, track.Target);
    }
    Apply();
}

void Animator::Update() {
    // A finished state leaves the nodes to whoever moves them next.
    if (!mPlaying || mTime >= mPlaying->Length) return;
    mTime += (mUnscaled ? Time::UnscaledDelta() : Time::Delta()) * mSpeed;
    // The remainder is below the length, so a looped clip never goes on to its Next.
    if (mPlaying->Loop) mTime = std::fmod(mTime, mPlaying->Length);
    // Without a Next the last step may overshoot: at length 0.5, a time of 0.51 gives the fraction
    // 1.02, where the curve holds its last value, so the end pose is shown in full.
    if (mTime >= mPlaying->Length && !mPlaying->Next.empty())
        Play(mPlaying->Next);
    else
        Apply();
}

void Animator::Apply() {
    // By index and by value: switching a node on runs its hooks, which may play another state.
    for (std::size_t i = 0; i < mBindings.size(); ++i) {
        const auto [track, target, rest] = mBindings[i];
        if (target) Write(*target, track->Property, track->Apply(rest, mTime / mPlaying->Length));
    }
}

}  // namespace threefold
