#pragma once

#include "framework/kernel/EventManager.h"
#include "framework/kernel/TimerManager.h"
#include "net/transport/tcp/NetAdapter.h"

namespace threefold {

// What happens to a TCP connection, each with the adapter's name.
struct NetworkEvent {
    using Key = EventKey<const std::string&>;

    static constexpr Key OnEventConnected{"OnEventConnected"};
    static constexpr Key OnEventConnectFail{"OnEventConnectFail"};
    static constexpr Key OnEventReconnect{"OnEventReconnect"};
    static constexpr Key OnEventReconnected{"OnEventReconnected"};
    static constexpr Key OnEventReconnectFail{"OnEventReconnectFail"};
    static constexpr Key OnEventDisconnected{"OnEventDisconnected"};
};

BOOST_DEFINE_ENUM_CLASS(MyNetState, Unconnected, Connecting, Connected, WaitingReconnect, Reconnecting)

// An adapter that reconnects by itself, with growing delays, until it is told to disconnect.
class OriginNetAdapter final : public NetAdapter {
public:
    explicit OriginNetAdapter(const Delegate<void(const CmdData&)>& receiveData);

    MyNetState State() const { return _state; }

    void Connect(const std::string& address, int port) override;
    void Reconnect() override;
    void Disconnect() override;

protected:
    void OnReciveDataComplete(const CmdData& packet) override { mDelReceiveData(packet); }

private:
    void OnAttemptSucceeded();
    void OnAttemptFailed(const std::string& reason);
    void OnLost();
    void OnFault(ErrType type, const std::string& reason);
    void WaitToReconnect();
    void Announce(NetworkEvent::Key event) const;

    MyNetState _state = MyNetState::Unconnected;
    bool _isAllowReconnect = true;
    int _reconnectNumber = 0;
    TimerUnit mReconnectTimer;
    Delegate<void(const CmdData&)> mDelReceiveData;
};

}  // namespace threefold
