#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"

namespace threefold {

struct GuiStyle {
    float FontSize = 20;
    Color TextColor{1, 1, 1, 1};
    Color Background{0, 0, 0, 0};
    bool Centered = false;  // otherwise the text starts at the upper left
    bool Bold = false;
};

// Immediate-mode drawing above everything else, for tools. Rectangles are in screen pixels from the UPPER left.
// It costs nothing while `OnGui` has no listener.
class Gui {
public:
    // Raised once a frame. The calls below are valid only inside it.
    Action OnGui;

    static Gui& Instance();
    Gui();
    ~Gui();

    // A box also keeps the pointer from the game below it.
    void Box(const Rect& rect, Color color);
    // Wraps at the rectangle's width.
    void Label(const Rect& rect, std::string_view text, const GuiStyle& style);
    // True in the frame in which it is clicked.
    bool Button(const Rect& rect, std::string_view text, const GuiStyle& style);

    // Until `EndScrollView`, rectangles are relative to the content and clipped to `view`. Gives back the scroll
    // position, moved by the wheel and kept within the content.
    Vec2 BeginScrollView(const Rect& view, Vec2 scroll, Vec2 contentSize);
    void EndScrollView();

    // For a listener that draws with Dear ImGui itself: the font gets these characters from the next frame on.
    void UseCharacters(std::string_view text);

    Vec2 PointerPosition() const;
    bool PointerPressed() const;
    bool PointerHeld() const;
    bool PointerReleased() const;

private:
    class Backend;
    std::unique_ptr<Backend> mBackend;
};

}  // namespace threefold
