/*
 * Holds the address and connection flag that transports share, while derived classes open, close
 * and retry. The owner sets the three callbacks and learns through them how an attempt ended.
 */
#pragma once

#include <string>

#include "engine/core/Delegate.h"

namespace threefold {

// A connection that carries whole frames and retries by itself.
class NetworkBase : public Object {
public:
    using DataCallback = Delegate<void(const std::string&)>;

    Action DelConnected;
    Action DelReconnected;
    Action DelConnectFailed;

    bool IsConnected() const { return mIsConnected; }

    virtual void Connect(const std::string& address, int port) {
        mAddress = address;
        mPort = port;
    }
    virtual void Reconnect() = 0;
    virtual void ResetReconnectState() = 0;
    // With `stopAutoReconnect` the transport stays down until ResetReconnectState; without it, the
    // shutdown leads to a retry.
    virtual void ShutDown(bool force, bool stopAutoReconnect) = 0;
    virtual void SendMsg(std::string data) = 0;
    virtual void ReceiveMsg(const DataCallback& dataCallback) = 0;

protected:
    std::string mAddress;
    int mPort = 0;
    bool mIsConnected = false;
};

}  // namespace threefold
