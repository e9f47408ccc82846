/*
 * Runs animations frame by frame. The factories build on Start, which hands a State to the one
 * Runner; the Runner adds up the time and calls Seek, which applies the progress and completes the
 * tween. Handles hold weak pointers, so the Runner, or the sequence that took a tween over,
 * decides how long it lives. Killing and completing merely set flags, and the Runner clears out
 * such tweens after its pass.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <numbers>

#include "engine/app/FrameService.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"

namespace threefold {

struct Tween::State {
    // At is in seconds from the start of the sequence's round, its Delay not included.
    struct Member {
        float At;
        std::shared_ptr<State> Content;
    };

    Lifetime Target;
    // Seconds is the length of one round; inserting members stretches it. Elapsed includes the
    // delay and is advanced by the Runner, so it stays 0 in a tween that joins a sequence before
    // its first step.
    float Seconds = 0, Delay = 0, Elapsed = 0;
    threefold::Ease Easing = Ease::OutQuad;
    int Loops = 1, Loop = 0;
    LoopType Looping = LoopType::Restart;
    bool IsUnscaled = false, IsOver = false, IsKilled = false, IsInSequence = false;
    std::function<Apply()> Begin;
    // Empty until Begin has run, then kept through loops and resets, so the start value is read
    // once.
    Apply Set;
    Action Completed;
    std::vector<Member> Members;
    float LastMemberAt = 0;

    bool IsDead() const { return IsKilled || Target.HasEnded(); }
    // An endless tween counts as one round here. A delay of 0.5 with 3 loops of 2 seconds gives
    // 6.5.
    float Length() const { return Delay + Seconds * static_cast<float>(std::max(Loops, 1)); }

    // Every outward call may kill the tween, hence the repeated tests.
    void Seek(float time) {
        // From here on `time` counts from the end of the delay. A member whose turn has not come
        // arrives with a negative time and also stops here.
        if (IsOver || IsDead() || (time -= Delay) < 0) return;
        if (Begin && !Set) Set = Begin();
        const bool isLast = Seconds <= 0 ? Loops >= 0 : Loops >= 0 && time >= Length() - Delay;
        // The end belongs to the last round, not to one after it. With 3 loops of 2 seconds, time
        // 5 is halfway through loop 2, and time 6 is the end of loop 2 rather than the start of
        // loop 3.
        const int loop = isLast ? std::max(Loops, 1) - 1 : Seconds > 0 ? static_cast<int>(time / Seconds) : 0;
        // A frame long enough to skip several rounds rewinds once.
        if (std::exchange(Loop, loop) != loop) Rewind();
        const float within = isLast ? Seconds : time - static_cast<float>(loop) * Seconds;

        const float t = Seconds > 0 ? within / Seconds : 1;
        // Odd rounds of a Yoyo run backwards, so with 2 loops the tween ends where it started.
        const float progress = Eased(Easing, Looping == LoopType::Yoyo && loop % 2 == 1 ? 1 - t : t);
        // Incremental goes on past 1: from 0 to 10, halfway through loop 2, the progress of 2.5
        // gives 25 under linear easing.
        if (Set) Set(Looping == LoopType::Incremental ? progress + static_cast<float>(loop) : progress);
        SeekMembers(within, isLast);
        if (!isLast || IsDead()) return;
        // Set before the call, so the tween already counts as inactive in its own callback.
        IsOver = true;
        Completed();
    }

    void SeekMembers(float time, bool toEnd) {
        for (std::size_t i = 0; i < Members.size() && !IsDead(); ++i) {
            // Copied, since a call made by the member may add to Members and move its elements.
            // The extra second on the next line keeps rounding from leaving a member just short of
            // its end.
            const auto [at, member] = Members[i];
            member->Seek(toEnd ? member->Length() + 1 : time - at);
        }
    }

    // Finishes a sequence's round and readies its members, which keep their first start values, for the next.
    void Rewind() {
        SeekMembers(0, true);
        for (const auto& member : Members) member.Content->Reset();
    }

    // Set survives, and so does IsKilled: a member killed in one round stays out of the later
    // ones.
    void Reset() {
        IsOver = false;
        Loop = 0;
        for (const auto& member : Members) member.Content->Reset();
    }
};

class Tween::Runner : public FrameService {
public:
    Runner() : FrameService(FramePhase::Animation) {}

    std::vector<std::shared_ptr<State>> Running;

private:
    void Step() override {
        // Tweens started meanwhile wait for the next frame.
        for (std::size_t i = 0, count = Running.size(); i < count; ++i) {
            // A copy of the pointer, as a callback may start tweens and make Running move its
            // elements.
            const auto state = Running[i];
            // A member gets its time from its sequence; stepping it here too would run it twice.
            if (state->IsInSequence) continue;
            state->Elapsed += state->IsUnscaled ? Time::UnscaledDelta() : Time::Delta();
            // One that throws is not tried again.
            bool isSound = false;
            Guarded([&] {
                state->Seek(state->Elapsed);
                isSound = true;
            });
            if (!isSound) state->IsKilled = true;
        }
        // Done after the loop, so indices hold during the pass. Members of sequences leave the
        // list but live on in their sequence.
        std::erase_if(Running,
                      [](const auto& state) { return state->IsOver || state->IsInSequence || state->IsDead(); });
    }
};

namespace {

using Getter = Vec2 (Node::*)() const;
using Setter = void (Node::*)(Vec2);
constexpr Vec2 BOTH_AXES{1, 1}, X_AXIS{1, 0}, Y_AXIS{0, 1};

// Reads the present value at every step and replaces just the chosen axes, so a MoveX and a MoveY
// can share a node. Halfway from (0, 0) to (10, 10) on the x axis, a node at (3, 7) goes to (5,
// 7).
Tween Slide(Node* node, Getter get, Setter set, Vec2 to, Vec2 axes, float seconds) {
    return Tween::Custom(node, seconds, [=] {
        return [=, from = (node->*get)()](float t) {
            (node->*set)(glm::mix((node->*get)(), glm::mix(from, to, t), axes));
        };
    });
}

// Adds a parabola per jump to a straight path. With 2 jumps, t = 0.25 is the top of the first and
// t = 0.5 its landing; at t = 1 the phase is 0 again, so the node ends exactly at `to`.
Tween Hop(Node* node, Getter get, Setter set, Vec2 to, float height, int jumps, float seconds) {
    const auto begin = [=] {
        return [=, from = (node->*get)()](float t) {
            const float phase = glm::fract(t * static_cast<float>(std::max(jumps, 1)));
            (node->*set)(glm::mix(from, to, t) + Vec2(0, height * 4 * phase * (1 - phase)));
        };
    };
    return Tween::Custom(node, seconds, begin).Ease(Ease::Linear);
}

}  // namespace

Tween Tween::Move(Node* node, Vec2 to, float seconds) {
    return Slide(node, &Node::Position, &Node::SetPosition, to, BOTH_AXES, seconds);
}
Tween Tween::MoveX(Node* node, float to, float seconds) {
    return Slide(node, &Node::Position, &Node::SetPosition, Vec2(to), X_AXIS, seconds);
}
Tween Tween::MoveY(Node* node, float to, float seconds) {
    return Slide(node, &Node::Position, &Node::SetPosition, Vec2(to), Y_AXIS, seconds);
}

Tween Tween::LocalMove(Node* node, Vec2 to, float seconds) {
    return Slide(node, &Node::LocalPosition, &Node::SetLocalPosition, to, BOTH_AXES, seconds);
}

Tween Tween::AnchoredMove(Node* node, Vec2 to, float seconds) {
    return Slide(node, &Node::AnchoredPosition, &Node::SetAnchoredPosition, to, BOTH_AXES, seconds);
}
Tween Tween::AnchoredMoveX(Node* node, float to, float seconds) {
    return Slide(node, &Node::AnchoredPosition, &Node::SetAnchoredPosition, Vec2(to), X_AXIS, seconds);
}
Tween Tween::AnchoredMoveY(Node* node, float to, float seconds) {
    return Slide(node, &Node::AnchoredPosition, &Node::SetAnchoredPosition, Vec2(to), Y_AXIS, seconds);
}

Tween Tween::Scale(Node* node, Vec2 to, float seconds) {
    return Slide(node, &Node::LocalScale, &Node::SetLocalScale, to, BOTH_AXES, seconds);
}

// Blends the plain numbers and does not look for the shorter way round: from 350 to 10 it turns
// back by 340 degrees.
Tween Tween::Rotate(Node* node, float degrees, float seconds) {
    return To(
        node, [node] { return node->Rotation(); }, [node](float value) { node->SetRotation(value); }, degrees, seconds);
}

Tween Tween::Jump(Node* node, Vec2 to, float height, int jumps, float seconds) {
    return Hop(node, &Node::Position, &Node::SetPosition, to, height, jumps, seconds);
}

Tween Tween::LocalJump(Node* node, Vec2 to, float height, int jumps, float seconds) {
    return Hop(node, &Node::LocalPosition, &Node::SetLocalPosition, to, height, jumps, seconds);
}

Tween Tween::PunchScale(Node* node, Vec2 punch, float seconds, int vibrato, float elasticity) {
    // Counts half waves, outward and inward alike: 10 a second for 0.5 seconds makes 5, three out
    // and two in. The factor 1 - t shrinks them down to rest.
    const float swings = std::max(2.0f, std::floor(static_cast<float>(vibrato) * seconds));
    const auto begin = [=] {
        return [=, rest = node->LocalScale()](float t) {
            const float swing = std::sin(t * swings * std::numbers::pi_v<float>) * (1 - t);
            node->SetLocalScale(rest + punch * (swing < 0 ? swing * elasticity : swing));
        };
    };
    return Custom(node, seconds, begin).Ease(Ease::Linear);
}

Tween Tween::To(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                float seconds) {
    return Custom(target, seconds, [get = std::move(get), set = std::move(set), to] {
        return [set, to, from = get()](float t) { set(glm::mix(from, to, t)); };
    });
}

// The getter returns a constant, so nothing is read from the target.
Tween Tween::Value(const Object* target, float from, float to, float seconds, std::function<void(float)> set) {
    return To(
        target, [from] { return from; }, std::move(set), to, seconds);
}

// Without a target the handle is empty: chained calls do nothing, and neither `begin` nor a Then
// callback runs. Wait and Sequence go straight to Start, as they may lack an owner.
Tween Tween::Custom(const Object* target, float seconds, std::function<Apply()> begin) {
    return target ? Start(target, seconds, std::move(begin)) : Tween();
}

Tween Tween::Wait(float seconds, const Object* owner) {
    return Start(owner, seconds, nullptr);
}

// Has no length until members are added. An empty one completes at its first step, after which
// nothing can be added.
Tween Tween::Sequence(const Object* owner) {
    return Start(owner, 0, nullptr);
}

// Sets flags without erasing, so a callback may call it in the middle of the Runner's pass.
// Members are passed over, as they stop when their sequence does.
void Tween::KillAll(const Object* target) {
    if (!target) return;
    for (const auto& state : Singleton<Runner>().Running)
        if (!state->IsInSequence && state->Target == target->GetLifetime()) state->IsKilled = true;
}

Tween Tween::Start(const Object* target, float seconds, std::function<Apply()> begin) {
    const auto state = Singleton<Runner>().Running.emplace_back(std::make_shared<State>());
    if (target) state->Target = target->GetLifetime();
    // Also for the NaN of no distance at no speed, which would never complete.
    state->Seconds = seconds > 0 ? seconds : 0;
    state->Begin = std::move(begin);
    Tween tween;
    tween.mState = state;
    return tween;
}

template <class F>
Tween Tween::Change(F change) const {
    if (const auto state = mState.lock()) change(*state);
    return *this;
}

Tween Tween::Ease(threefold::Ease ease) const {
    return Change([&](State& state) { state.Easing = ease; });
}

Tween Tween::Delay(float seconds) const {
    return Change([&](State& state) { state.Delay = seconds; });
}

Tween Tween::Loops(int count, LoopType type) const {
    return Change([&](State& state) {
        state.Loops = count;
        state.Looping = type;
    });
}

// Has no effect on a member, which follows the clock of its sequence.
Tween Tween::Unscaled() const {
    return Change([](State& state) { state.IsUnscaled = true; });
}

// Adds to the earlier calls instead of replacing them.
Tween Tween::Then(Action call) const {
    return Change([&](State& state) { state.Completed += call; });
}

// After a 1 second Append and a 3 second Join, the next Append starts at 3, behind the longer of
// the two.
Tween Tween::Append(Tween tween) const {
    return Change([&](State& state) { Insert(state.Seconds, tween); });
}

Tween Tween::Join(Tween tween) const {
    return Change([&](State& state) { Insert(state.LastMemberAt, tween); });
}

// If this sequence is already gone, the other tween is not taken over and runs on by itself.
Tween Tween::Insert(float at, Tween tween) const {
    return Change([&](State& state) {
        const auto member = tween.mState.lock();
        // An empty or finished tween takes up no time in the sequence.
        if (!member) return;
        member->IsInSequence = true;
        state.Members.push_back({at, member});
        state.LastMemberAt = at;
        // The length is read now, so a member needs its delay, loops and own members before it is
        // inserted. One of 2 seconds with a delay of 0.5, put at 1, stretches the sequence to 3.5.
        state.Seconds = std::max(state.Seconds, at + member->Length());
    });
}

// The interval is a member too, so a Join right after it starts with the interval, not at its end.
Tween Tween::AppendInterval(float seconds) const {
    return Append(Wait(seconds));
}

Tween Tween::AppendCallback(Action call) const {
    return Append(Wait(0).Then(std::move(call)));
}

// True during the delay as well.
bool Tween::IsActive() const {
    const auto state = mState.lock();
    return state && !state->IsOver && !state->IsDead();
}

// Seek checks the flag between its calls, so a tween killed by its own setter does not complete. A
// killed member leaves its time in the sequence empty.
void Tween::Kill() const {
    Change([](State& state) { state.IsKilled = true; });
}

}  // namespace threefold
