/*
 * Gathers the handlers in one table, keyed by message descriptor, and finds a request's there.
 */
#include "standin/server/Exchange.h"

namespace threefold::standin {

Routes Routes::All() {
    Routes routes;
    routes.AddAwakeningRequests();
    routes.AddCollectionRequests();
    routes.AddCounterRequests();
    routes.AddDailyRequests();
    routes.AddMailRequests();
    routes.AddProfileRequests();
    routes.AddRankingRequests();
    routes.AddRunRequests();
    routes.AddShopRequests();
    return routes;
}

// The pointer leads into the map, so it must not outlive these routes; null means no handler.
const Routes::Handler* Routes::Find(const ProtoMessage& request) const {
    const auto found = mHandlers.find(request.GetDescriptor());
    return found == mHandlers.end() ? nullptr : &found->second;
}

}  // namespace threefold::standin
