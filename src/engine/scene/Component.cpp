/*
 * Turns a component's state into hook calls and puts its delayed work on the world's schedule.
 * SetEnabled and the node's own changes go through Refresh, which compares the flags with what the
 * hooks were last told. Routines need an active node and carry the current epoch, while delayed
 * calls need only a node.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace threefold {

Ref<Node> Component::GetNode() const {
    return mNode;
}

void Component::SetEnabled(bool enabled) {
    mEnabled = enabled;
    Refresh();
}

void Component::Destroy() {
    World::Instance().mDoomedComponents.emplace_back(this);
}

void Component::AtEndOfFrame(Action step) {
    if (!mNode || !mNode->ActiveInHierarchy()) return;
    // StopRoutines raises the epoch, which sets this entry apart from later ones.
    World::Instance().Calls().AddAtEndOfFrame({.Run = std::move(step), .Owner = this, .RoutineEpoch = mRoutineEpoch});
}

void Component::After(float seconds, Action step) {
    StartRoutine(seconds, false, std::move(step));
}

void Component::AfterUnscaled(float seconds, Action step) {
    StartRoutine(seconds, true, std::move(step));
}

void Component::StartRoutine(float seconds, bool isUnscaled, Action step) {
    if (!mNode || !mNode->ActiveInHierarchy()) return;
    World::Instance().Calls().Add({.Run = std::move(step),
                                   .Remaining = seconds,
                                   .IsUnscaled = isUnscaled,
                                   .Owner = this,
                                   .RoutineEpoch = mRoutineEpoch});
}

void Component::Refresh() {
    const auto isActive = [this] { return mNode && mNode->ActiveInHierarchy() && !mIsEnding; };
    // The flag changes before the hook runs, so an Awake that leads back into Refresh is not
    // started twice.
    if (isActive() && !std::exchange(mIsAwake, true)) Guarded([this] { Awake(); });

    // Read after Awake: if that disabled the component, OnEnable is not called.
    const bool shouldRun = mEnabled && isActive();
    if (std::exchange(mIsRunning, shouldRun) == shouldRun) return;
    if (shouldRun) World::Instance().Enlist(*this);
    Guarded([&] { shouldRun ? OnEnable() : OnDisable(); });
}

void Component::Schedule(Action call, MethodId method, float delay, float interval) {
    if (!mNode) return;
    World::Instance().Calls().Add(
        {.Run = std::move(call), .Remaining = delay, .Interval = interval, .Owner = this, .Method = method});
}

void Component::Unschedule(MethodId method) {
    World::Instance().Calls().Cancel(*this, method);
}

}  // namespace threefold
