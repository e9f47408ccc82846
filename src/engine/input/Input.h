#pragma once

#include <span>
#include <string>
#include <variant>

#include "engine/core/Math.h"

namespace threefold {

// The second tap of a double tap comes within this many seconds of the first.
inline constexpr float DOUBLE_TAP_SECONDS = 0.4f;

// Positions are screen pixels from the lower left. The left mouse button is finger 0 and the right one finger 1.
struct PointerInput {
    // A move comes without a press, too, from a hovering mouse.
    enum class Kind { Down, Move, Up };
    Kind What = Kind::Move;
    int Finger = 0;
    Vec2 Position;
};

// In notches; y is positive away from the user.
struct WheelInput {
    Vec2 Notches;
    Vec2 Position;
};

struct TextInput {
    std::string Text;
    // The input method's unfinished text, which replaces the previous one.
    bool IsComposing = false;
};

enum class Key { Backspace, Delete, Left, Right, Home, End, Enter, Escape, Tab, Space, Paste, Copy, SelectAll };

struct KeyInput {
    Key Pressed;
};

using InputEvent = std::variant<PointerInput, WheelInput, TextInput, KeyInput>;

// The raw input of the current frame. A finger never goes down and up in the same frame, and losing the focus lifts
// all fingers.
class Input {
public:
    // In the order in which they happened.
    static std::span<const InputEvent> Events();
    // Of the first finger or the mouse.
    static Vec2 Position();
    static bool IsHeld();
    static bool WasPressed();
    static bool WasReleased();
    static bool WasPressed(Key key);
    // Includes fingers lifted in this frame.
    static int TouchCount();

    // An overlay that used this frame's input keeps it from the scene; a release still gets through.
    static void Capture();

    // When off, a finger that goes down while another one is held is left out, with all it does, until it is lifted.
    // On by default.
    static void SetMultiTouchEnabled(bool isOn);
    static bool MultiTouchEnabled();

    // For the window and the test driver.
    static void Push(InputEvent event);
    static void LiftAllFingers();
    static void BeginFrame();
};

}  // namespace threefold
