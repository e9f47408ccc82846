#pragma once

#include "engine/animation/Clip.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace threefold {

class Sprite;

// Where a bone stands relative to its parent, in sprite pixels.
struct BonePose {
    Vec2 Position;
    float Rotation = 0;
    Vec2 Scale{1};
    // Its own sprite's only: children do not inherit it.
    float Alpha = 1;
};

// A cut-out character: bones that carry sprites, and the clips that move them.
struct Figure {
    struct Bone {
        std::string Name;
        int Parent = -1;
        BonePose Rest;
        const Sprite* Picture = nullptr;
        Color Tint;
    };

    // Back to front.
    std::vector<Bone> Bones;
    // The bones' indices, each after its parent's.
    std::vector<int> ParentsFirst;
    // Named places, in sprite pixels from the feet.
    std::map<std::string, Vec2> Anchors;
    ClipSet Clips;
};

}  // namespace threefold
