/*
 * Fetches the node's children on first use and activates those whose index is below the level.
 */
#include "framework/widgets/StarShower.h"

#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(StarShower)

void StarShower::SetCount(int level) {
    if (mGobStars.empty()) mGobStars = GetNode()->Children();
    for (int i = 0; i < std::ssize(mGobStars); ++i) mGobStars[i]->SetActive(i < level);
}

}  // namespace threefold
