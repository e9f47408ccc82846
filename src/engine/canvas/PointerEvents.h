#pragma once

#include "engine/core/Math.h"

namespace threefold {

// Positions are screen pixels from the lower left.
struct PointerEvent {
    Vec2 Position;
    Vec2 PressPosition;
};

// A second base for a component that reacts to the finger, on a canvas or in the world (there with a HitArea).
// Events go to the nearest node, at or above what was hit, that has an enabled handler, and to all its handlers.
// A tap is enter, down, up, click, exit.
class PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    // Goes to the pressed node wherever the finger is, and early when a scroll view above takes the press for a drag.
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // The mouse is a finger: these come only while it is down, wherever the press began.
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};

// A second base for a component that is dragged. A drag goes to the nearest node, at or above what was pressed, where
// a handler that has been enabled since the press claims it, and to all the handlers of that node.
class DragHandler {
public:
    virtual bool ClaimsDrag(Vec2 /*direction*/) { return true; }
    // A finger went down on the node or below it.
    virtual void OnDragPossible(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // False passes the wheel's turn on upwards.
    virtual bool OnScroll(Vec2 /*notches*/) { return false; }

protected:
    ~DragHandler() = default;
};

}  // namespace threefold
