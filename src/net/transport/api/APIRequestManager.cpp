/*
 * Gives each request its own APIRequestUnit component on the manager's node and destroys that
 * component when it reports its end.
 */
#include "net/transport/api/APIRequestManager.h"

#include "engine/scene/Node.h"

namespace threefold {

Ref<APIRequestUnit> APIRequestManager::AddUnit() {
    const auto unit = mRequestList.emplace_back(GetNode()->AddComponent<APIRequestUnit>());
    unit->DelOver = {this, &APIRequestManager::OnRequestOver};
    return unit;
}

void APIRequestManager::OnRequestOver(APIRequestUnit* unit) {
    // A unit no longer in the list is not destroyed again.
    if (std::erase(mRequestList, unit) > 0) unit->Destroy();
}

}  // namespace threefold
