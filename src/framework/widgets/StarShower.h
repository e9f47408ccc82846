#pragma once

#include "engine/scene/Node.h"

namespace threefold {

// Shows as many of its node's children as a level has stars.
class StarShower : public Component {
public:
    void SetCount(int level);

private:
    std::vector<Ref<Node>> mGobStars;
};

}  // namespace threefold
