#pragma once

#include <vector>

#include "engine/app/FrameService.h"
#include "engine/canvas/PointerEvents.h"
#include "engine/scene/Node.h"

namespace threefold {

// Turns raw input into pointer and drag events. Only finger 0 acts, the one whose place Input reports, so that two
// buttons are never pressed together; further fingers and the right mouse button just count in Input::TouchCount.
class EventSystem : public FrameService {
public:
    static EventSystem& Instance();
    EventSystem() : FrameService(FramePhase::Pointer) {}

    // Whether the topmost thing that catches the pointer there belongs to the interface.
    static bool IsOverInterface(Vec2 screen);
    // The node whose handlers a press there would reach; empty when none would.
    static Ref<Node> HandlerAt(Vec2 screen);
    // The node that the finger went down on, for as long as the press lasts.
    Ref<Node> Pressed() const { return mPressed; }

private:
    void Step() override;
    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);
    void Hover(Node* node);
    void TryBeginDrag();

    bool mIsDown = false;
    PointerEvent mEvent;
    Ref<Node> mPressed, mHovered, mDragged;
    std::vector<Ref<Component>> mDragCandidates;
};

}  // namespace threefold
