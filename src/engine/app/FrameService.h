#pragma once

#include "engine/core/Object.h"

namespace threefold {

class DrawList;

// Where in the frame a service steps. The components' updates run between Network and Animation, their late updates
// between Animation and Layout. Layout steps once more after the end-of-frame steps.
enum class FramePhase { Overlay, Pointer, Network, Animation, Layout };

// An engine service that is stepped every frame, whatever the time scale, for as long as it exists.
class FrameService : public Object {
public:
    explicit FrameService(FramePhase phase = FramePhase::Network);

    static void StepAll(FramePhase phase);
    static void DrawAll(DrawList& list);

protected:
    virtual void Step() = 0;
    // Draws above the whole scene.
    virtual void DrawOverlay(DrawList&) {}

private:
    FramePhase mPhase;
};

}  // namespace threefold
