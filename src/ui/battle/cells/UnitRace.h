#pragma once

#include "engine/scene/Node.h"

namespace threefold {

// Shows the marker of one race; its children stand for the races from 1.
class UnitRace : public Component {
    COMPONENT(UnitRace, Component)

public:
    void SetRace(int race);
};

}  // namespace threefold
