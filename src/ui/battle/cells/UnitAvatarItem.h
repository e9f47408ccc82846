#pragma once

#include "engine/scene/Node.h"

namespace threefold {

// A unit's figure with its level and the number of its cards in the run.
class UnitAvatarItem : public Component {
public:
    void Init(int unitID, int count, int parentSortOrder);
};

}  // namespace threefold
