#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "net/features/ServerSelectData.h"
#include "net/wire/LookupRecords.h"

namespace threefold {

// The two HTTP requests by which game servers are found. Each posts its JSON body and logs why it failed.
class ServerLookup {
public:
    static void FindServer(const std::string& url, const std::string& body,
                           const Delegate<void(const ServerInfo&)>& onFound, const Action& onFailed);
    static void ListServers(const std::string& url, const std::string& body,
                            const Delegate<void(const ServerSelectData&)>& onListed, const Action& onFailed);
};

}  // namespace threefold
