#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/animation/Curve.h"

namespace threefold {

enum class Channel { X, Y, Rotation, ScaleX, ScaleY, Alpha, Active };

// One keyed property of a bone or a node.
struct Track {
    // A bone's name, or a path from the animator's node.
    std::string Target;
    Channel Property;
    Curve Keys;
    // In a figure, the target's index.
    int Bone = 0;

    // Position and rotation add to the rest pose and scale multiplies it, so one clip fits many targets.
    float Apply(float rest, float fraction) const {
        const float value = Keys.At(fraction);
        if (Property <= Channel::Rotation) return rest + value;
        return Property <= Channel::ScaleY ? rest * value : value;
    }
};

// A named animation, for a skeleton or an animator.
struct Clip {
    float Length = 1;
    // Looped, it starts at a random point, so that a crowd does not move in step.
    bool Stagger = false;
    // For animators; a skeleton is told these when it plays.
    bool Loop = false;
    std::string Next;
    std::vector<Track> Tracks;
};

using ClipSet = std::map<std::string, Clip, std::less<>>;

}  // namespace threefold
