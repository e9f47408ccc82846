#pragma once

#include "engine/core/Delegate.h"
#include "framework/kernel/Singletons.h"
#include "net/features/ServerSelectData.h"

namespace threefold {

// Fetches the server list, with the current server first among the player's own.
class ServerSelectManager : public D_MonoSingleton<ServerSelectManager> {
public:
    void ServerSelectDataGet(const Delegate<void(const ServerSelectData&)>& done);
    int GetCurSelfServerID() const { return mServerSelectData.CurPlayerServerID; }

private:
    static constexpr const char* mReqStrGetSvrLst = "/get_svr_lst";

    void OnGetServerListSuccess(const ServerSelectData& data);
    void OnGetServerListFailed();
    void SetSelfSvrs2Sort();

    ServerSelectData mServerSelectData;
    Delegate<void(const ServerSelectData&)> mDelServerSelectDataGet;
};

}  // namespace threefold
