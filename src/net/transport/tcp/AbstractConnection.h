#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "net/wire/CmdData.h"

namespace threefold {

// An event that holds each handler at most once.
template <class... Args>
class NetEvent {
public:
    void operator+=(const Delegate<void(Args...)>& handler) { (mHandlers -= handler) += handler; }
    void operator-=(const Delegate<void(Args...)>& handler) { mHandlers -= handler; }
    void operator()(Args... args) const { mHandlers(args...); }

private:
    Delegate<void(Args...)> mHandlers;
};

// A packet connection to one IP address. Its events are raised only inside Update.
class AbstractConnection {
public:
    enum class ErrType { Create, Encode, Decode, Send, Receive };

    NetEvent<const CmdData&> OnReceived;
    NetEvent<> OnConnectSucc;
    NetEvent<const std::string&> OnConnectFail;
    NetEvent<> OnDisconnect;
    NetEvent<ErrType, const std::string&> OnError;

    virtual ~AbstractConnection() = default;

    virtual bool IsConnected() const = 0;
    virtual void Update() = 0;
    virtual void Connect(const std::string& ipAddress, int port) = 0;
    // Ends the connection after what was already sent; OnDisconnect follows.
    virtual void Disconnect() = 0;
    virtual void Send(CmdData packet) = 0;
    // Ends the connection at once and raises nothing more.
    virtual void Shutdown() = 0;
};

}  // namespace threefold
