#pragma once

#include <memory>

#include "engine/net/WebSocket.h"
#include "net/transport/NetworkBase.h"

namespace threefold {

// What the WebSocket transports share. They differ only in how they learn that a connection has ended.
class NetworkWebSocket : public NetworkBase {
public:
    static constexpr int RECONNECT_RETRY_COUNT = 3;
    static constexpr float RECONNECT_DELAY = 0.5f;

    void Connect(const std::string& address, int port) override;
    void Reconnect() override;
    void ResetReconnectState() override;
    void SendMsg(std::string data) override;
    void ReceiveMsg(const DataCallback& dataCallback) override { mDataCallback = dataCallback; }

protected:
    virtual void WatchForEnd(WebSocket& /*socket*/) {}
    void DropSocketAndRetry();

    std::unique_ptr<WebSocket> mSocket;
    bool mStopAutoReconnect = false;

private:
    void OpenSocket();
    void OnOpen();
    void OnMessage(const std::string& data, bool isBinary);
    void OnError(const std::string& reason);

    DataCallback mDataCallback;
    bool mIsReconnecting = false;
    int mRetryCount = 0;
};

// Gives a connection up at its first error.
class NetworkWebSocketAndroid final : public NetworkWebSocket {
public:
    void ShutDown(bool force, bool stopAutoReconnect) override;
};

// Waits for the socket's close event, unless forced.
class NetworkWebSocketIos final : public NetworkWebSocket {
public:
    void ShutDown(bool force, bool stopAutoReconnect) override;

private:
    void WatchForEnd(WebSocket& socket) override;
    void OnClosed();
};

}  // namespace threefold
