/*
 * Collects input as it arrives and hands it out frame by frame. Push only appends to a queue;
 * BeginFrame clears the last frame's results and feeds the queue through InputState, which drops
 * left-out fingers, tracks held ones and notes presses and releases. The queries about fingers,
 * keys and events read that one shared state, so their answers change only in BeginFrame and
 * Capture.
 */
#include "engine/input/Input.h"

#include <deque>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Singleton.h"

namespace threefold {
namespace {

using Kind = PointerInput::Kind;

struct InputState {
    std::deque<InputEvent> Queue;
    std::vector<InputEvent> Events;
    std::map<int, Vec2> Held;
    std::set<int> Pressed, Released, LeftOut;
    Vec2 Position;
    bool LiftsAll = false, IsMultiTouchOn = true;

    // A new press first forgets an old exclusion, whose release may not have come. The release of
    // an excluded finger ends the exclusion but still returns true, since its press was not
    // reported either.
    bool IsLeftOut(const PointerInput& pointer) {
        if (pointer.What == Kind::Down && !Held.contains(pointer.Finger)) {
            LeftOut.erase(pointer.Finger);
            if (!IsMultiTouchOn && !Held.empty()) LeftOut.insert(pointer.Finger);
        }
        if (!LeftOut.contains(pointer.Finger)) return false;
        if (pointer.What == Kind::Up) LeftOut.erase(pointer.Finger);
        return true;
    }

    // False for a release without a press, or a second press.
    bool Apply(const PointerInput& pointer) {
        if (pointer.Finger == 0) Position = pointer.Position;
        const bool isHeld = Held.contains(pointer.Finger);
        if (isHeld) Held[pointer.Finger] = pointer.Position;
        if (pointer.What == Kind::Down && !isHeld) {
            Held[pointer.Finger] = pointer.Position;
            Pressed.insert(pointer.Finger);
        } else if (pointer.What == Kind::Up && isHeld) {
            Held.erase(pointer.Finger);
            Released.insert(pointer.Finger);
        } else {
            return pointer.What == Kind::Move;
        }
        return true;
    }
};

InputState& State() {
    return Singleton<InputState>();
}

}  // namespace

// The span views the live list, which BeginFrame and Capture change underneath it.
std::span<const InputEvent> Input::Events() {
    return State().Events;
}
Vec2 Input::Position() {
    return State().Position;
}
bool Input::IsHeld() {
    return State().Held.contains(0);
}
bool Input::WasPressed() {
    return State().Pressed.contains(0);
}
bool Input::WasReleased() {
    return State().Released.contains(0);
}
int Input::TouchCount() {
    // No finger counts twice, because BeginFrame stops before a finger just released could go down
    // again.
    return static_cast<int>(State().Held.size() + State().Released.size());
}

bool Input::WasPressed(Key key) {
    return std::ranges::any_of(Events(), [key](const InputEvent& event) {
        const auto* input = std::get_if<KeyInput>(&event);
        return input && input->Pressed == key;
    });
}

void Input::Capture() {
    // Held and Released stay as they are, so a drag in progress can still end normally.
    State().Pressed.clear();
    std::erase_if(State().Events, [](const InputEvent& event) {
        const auto* pointer = std::get_if<PointerInput>(&event);
        return !pointer || pointer->What != Kind::Up;
    });
}

void Input::SetMultiTouchEnabled(bool isOn) {
    State().IsMultiTouchOn = isOn;
}

bool Input::MultiTouchEnabled() {
    return State().IsMultiTouchOn;
}

void Input::Push(InputEvent event) {
    State().Queue.push_back(std::move(event));
}

void Input::LiftAllFingers() {
    State().LiftsAll = true;
}

void Input::BeginFrame() {
    auto& state = State();
    state.Events.clear();
    state.Pressed.clear();
    state.Released.clear();
    // The flag stays set until the queue has run dry, so input that came first is delivered first.
    // The releases then pass through the loop below like real ones.
    if (state.Queue.empty() && std::exchange(state.LiftsAll, false)) {
        for (const auto& [finger, position] : state.Held) Push(PointerInput{Kind::Up, finger, position});
        state.LeftOut.clear();
    }

    // A finger's Down, Move and Up take two frames: the first delivers Down, the second Move and
    // Up. The break skips the pop, so the event that stopped the loop is the first one next time.
    for (; !state.Queue.empty(); state.Queue.pop_front()) {
        const auto* pointer = std::get_if<PointerInput>(&state.Queue.front());
        if (pointer && state.IsLeftOut(*pointer)) continue;
        // After a press or a release the rest waits a frame, so that whoever polls sees each of them where it happened.
        if (pointer && (state.Pressed.contains(pointer->Finger) || state.Released.contains(pointer->Finger))) break;
        if (!pointer || state.Apply(*pointer)) state.Events.push_back(state.Queue.front());
    }
}

}  // namespace threefold
