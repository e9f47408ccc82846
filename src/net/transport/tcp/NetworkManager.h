#pragma once

#include <memory>
#include <string>

#include "framework/kernel/Singletons.h"
#include "net/transport/tcp/OriginNetAdapter.h"

namespace threefold {

// The server connection over plain TCP, with the same frames and handlers as BQNetwork. The game does not use it.
class NetworkManager : public D_MonoSingleton<NetworkManager> {
public:
    static constexpr int PingIntervalTime = 30;

    Action DelConnectDone;
    Action DelConnectFail;
    std::unique_ptr<OriginNetAdapter> net;
    bool PingEnabled = false;
    int PingTime = 0;
    bool IsReconnect = false;

    bool IsConnected() const { return mIsConnected; }
    void Connect(const std::string& ip, int port) { net->Connect(ip, port); }
    void Send(const ProtoMessage& message);

    // Calls back with the server's address and port; a failure goes to DelConnectFail.
    void RequestServer(int loginType, const std::string& uid, const Delegate<void(const std::string&, int)>& onServer);
    void RequestVersionData(const Delegate<void(bool, const std::string&)>& onResult);

protected:
    void Initialize() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void StartReconnectCycle();
    void Reconnect();
    void OnEventConnected(const std::string& adapter);
    void OnEventConnectFail(const std::string& adapter);
    void OnEventReconnected(const std::string& adapter);
    void OnLoginResp(const MessagePtr& answer);

    int ReconnectTime = 0;
    size_t NowReconnect = 0;
    bool mIsConnected = false;
};

}  // namespace threefold
