/*
 * Asks the network for the server list, stores it, orders the player's own servers and only then
 * passes the data on. The callback waits in a member until the answer, and a failure shows a tip
 * without calling it.
 */
#include "net/features/ServerSelectManager.h"

#include <algorithm>

#include "data/PlayerData.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "net/transport/BQNetwork.h"

namespace threefold {
namespace {

// The first server stands in for one that is not listed.
auto FindOrFirst(std::vector<SelectServerInfo>& servers, int id) {
    // An empty list gives its end, so callers rule that out before they use the result.
    const auto found = std::ranges::find(servers, id, &SelectServerInfo::ID);
    return found == servers.end() ? servers.begin() : found;
}

}  // namespace

void ServerSelectManager::ServerSelectDataGet(const Delegate<void(const ServerSelectData&)>& done) {
    mDelServerSelectDataGet = done;
    BQNetwork& network = BQNetwork::Instance();
    network.OnGetServerListSuccess = {this, &ServerSelectManager::OnGetServerListSuccess};
    network.OnGetServerListFailed = {this, &ServerSelectManager::OnGetServerListFailed};
    network.GetServerList(BQUtils::GetServerURL() + mReqStrGetSvrLst, BQNetwork::LOGIN_TYPE_ACCOUNT,
                          PlayerData::Instance().Account(), BQNetwork::VersionNumber());
}

void ServerSelectManager::OnGetServerListSuccess(const ServerSelectData& data) {
    mServerSelectData = data;
    SetSelfSvrs2Sort();
    mDelServerSelectDataGet(mServerSelectData);
}

void ServerSelectManager::OnGetServerListFailed() {
    UIUtils::ShowLangTips("Settings_SvrLstError");
}

void ServerSelectManager::SetSelfSvrs2Sort() {
    auto& [all, own, currentID] = mServerSelectData;
    if (own.empty()) {
        if (currentID == 0) currentID = 1;
        // A player without servers gets one entry to start from, the current server or else the
        // first listed.
        if (!all.empty()) own.push_back(*FindOrFirst(all, currentID));
        return;
    }
    std::ranges::stable_sort(own, {}, &SelectServerInfo::ID);
    const auto current = FindOrFirst(own, currentID);
    // Moves the current server to the front and keeps the rest ascending: IDs 1, 2, 3 with 3
    // current become 3, 1, 2.
    std::rotate(own.begin(), current, current + 1);
}

}  // namespace threefold
