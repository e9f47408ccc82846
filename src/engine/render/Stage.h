#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace threefold {

class DrawList;

struct Hit {
    Ref<Node> Target;
    // On a screen canvas or on the interface layer, as against in the world.
    bool IsInterface = false;
};

// Everything on screen, in its one order.
class Stage {
public:
    static void Draw(DrawList& list);
    // What catches a pointer at this screen position, topmost first.
    static std::vector<Hit> HitsAt(Vec2 screen);
};

}  // namespace threefold
