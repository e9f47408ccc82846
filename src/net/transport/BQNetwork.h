#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/kernel/Singletons.h"
#include "net/features/ServerSelectData.h"
#include "net/wire/CmdData.h"

namespace threefold {

class ISerializer;
class NetworkBase;

// The game's one connection to its server, and the lookup that finds that server.
class BQNetwork : public D_MonoSingleton<BQNetwork> {
public:
    static constexpr int LOGIN_TYPE_ACCOUNT = 5;
    static constexpr float HEART_BEAT_DELTA = 3;

    Action OnGetServerFailed;
    Action OnConnected;
    Action OnReconnected;    // instead of OnConnected when the attempt was a retry
    Action OnConnectFailed;  // the retries are used up

    // Assigned by whoever is about to call GetServerList.
    Delegate<void(const ServerSelectData&)> OnGetServerListSuccess;
    Action OnGetServerListFailed;

    BQNetwork();
    ~BQNetwork() override;

    // The application's version as the server wants it: 10203 for 1.2.3.
    static int VersionNumber();

    // Looks up the account's server and connects to it.
    void GetServer(const std::string& serverURL, int loginType, const std::string& account, int versionNum);
    void GetServerList(const std::string& serverURL, int loginType, const std::string& account, int versionNum);

    // Replaces the platform's WebSocket transport.
    void SetTransport(std::unique_ptr<NetworkBase> transport);

    bool IsConnected() const;
    bool IsShutDown() const { return mIsShutDown; }
    void Connect(const std::string& address, int port);
    void Reconnect();
    void ResetReconnectState();
    // Closes for good: Connect and Reconnect do nothing until ShutdownAndReconnect.
    void ShutDown();
    void ShutdownAndReconnect();

    // Dropped while there is no connection.
    void SendMsg(const ProtoMessage& message);
    // For the end of a login, after what it sends again: what is sent next goes out only after the answer to the
    // server's next ping, so that the server knows it for new, and then `then` runs. Ends with the connection, without
    // `then`.
    void HoldUntilPinged(Action then);
    // As the answer to that ping would, for when an answer shows that none is coming.
    void EndHold();

protected:
    void Initialize() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    void ReceiveMsg(const std::string& frame);
    void ForgetHeld();

    std::unique_ptr<NetworkBase> mNetwork;
    std::unique_ptr<ISerializer> mSerializer;
    bool mIsShutDown = false;
    bool mIsHolding = false;
    std::vector<std::unique_ptr<ProtoMessage>> mHeld;
    Action mOnHoldEnded;
    // Test builds rebuild a connection that stays silent after a request.
    bool mIsHeartBeatCheckOn = false;
    float mHeartBeatTimer = 0;
};

}  // namespace threefold
