/*
 * Adds a connection state and timed retries to the plain adapter and announces the outcomes
 * through the EventManager under the adapter's name. A failed attempt or a lost connection leads
 * to WaitToReconnect, whose timer runs Reconnect. That goes through NetAdapter::Reconnect back
 * into the Connect overridden here, so the state decides whether an attempt may start. Disconnect
 * forbids further timed retries.
 */
#include "net/transport/tcp/OriginNetAdapter.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace threefold {

using enum MyNetState;

OriginNetAdapter::OriginNetAdapter(const Delegate<void(const CmdData&)>& receiveData) : mDelReceiveData(receiveData) {
    OnConnectSucc += {this, &OriginNetAdapter::OnAttemptSucceeded};
    OnConnectFail += {this, &OriginNetAdapter::OnAttemptFailed};
    OnDisconnect += {this, &OriginNetAdapter::OnLost};
    OnError += {this, &OriginNetAdapter::OnFault};
}

void OriginNetAdapter::Connect(const std::string& address, int port) {
    if (_state != Unconnected && _state != WaitingReconnect) {
        return Log::Error("network connect error => name:{0}, state:{1}", Name(), _state);
    }
    if (_state == WaitingReconnect)
        Log::Info("network reconnect start => name:{0}, number:{1}", Name(), _reconnectNumber);
    // Set before the base call, because a failed host lookup raises OnError inside it, and OnFault
    // resets only a state that stands for a running attempt.
    _state = _state == Unconnected ? Connecting : Reconnecting;
    // A retry still waiting would otherwise break into this attempt.
    mReconnectTimer.CancelTimer();
    NetAdapter::Connect(address, port);
}

void OriginNetAdapter::Reconnect() {
    // Without an address every attempt would fail at once, for ever.
    if (!HasAddress()) return;
    NetAdapter::Reconnect();
    Announce(NetworkEvent::OnEventReconnect);
    // Replaces the state that Connect has set. The attempt may still be running, and because the
    // state is no longer Connecting, its success is announced as a reconnect.
    _state = WaitingReconnect;
}

void OriginNetAdapter::Disconnect() {
    mReconnectTimer.CancelTimer();
    // Cleared before the connection ends, so that the OnDisconnect that follows reaches
    // WaitToReconnect without starting a timer.
    _isAllowReconnect = false;
    _state = Unconnected;
    NetAdapter::Disconnect();
}

void OriginNetAdapter::OnAttemptSucceeded() {
    if (_state == Unconnected) return;  // called off meanwhile
    // exchange returns the old state while storing Connected, so handlers of the announcement
    // already see the new one.
    const bool wasFirst = std::exchange(_state, Connected) == Connecting;
    Announce(wasFirst ? NetworkEvent::OnEventConnected : NetworkEvent::OnEventReconnected);
}

void OriginNetAdapter::OnAttemptFailed(const std::string& /*reason*/) {
    // Read first, because WaitToReconnect overwrites the state.
    const bool wasFirst = _state == Connecting;
    WaitToReconnect();
    Announce(wasFirst ? NetworkEvent::OnEventConnectFail : NetworkEvent::OnEventReconnectFail);
}

void OriginNetAdapter::OnLost() {
    Log::Info("network disconnectd => name:{0}", Name());
    // A loss starts the delays afresh, so the first retry comes after half a second.
    _reconnectNumber = 0;
    WaitToReconnect();
    Announce(NetworkEvent::OnEventDisconnected);
}

void OriginNetAdapter::OnFault(ErrType type, const std::string& reason) {
    if (type == ErrType::HostResolvedFail) Log::Error("Host Resolve Fail => message: {0}", reason);
    if (type == ErrType::HandleDataError) Log::Error("Network Handle Error => message: {0}", reason);
    // Nothing else follows these two. The attempt is over and is not repeated, but another Connect may follow.
    const bool hasEnded = type == ErrType::HostResolvedFail || type == ErrType::CreateSocketFail;
    if (hasEnded && (_state == Connecting || _state == Reconnecting)) _state = Unconnected;
}

void OriginNetAdapter::WaitToReconnect() {
    static constexpr std::array reconnectInterval{0.5f, 2.5f, 5.0f, 5.0f, 5.0f};
    // Set even when no retry is allowed, because Connect refuses to start from a connected or
    // connecting state.
    _state = Unconnected;
    if (!_isAllowReconnect) return;

    // Counted from 0, the delays are 0.5, 2.5, 5, 5 and 5 seconds. From the sixth retry on, min
    // holds the index at 4, so the delay stays at 5.
    const float delay = reconnectInterval[std::min<size_t>(_reconnectNumber++, reconnectInterval.size() - 1)];
    Log::Info("network wait reconnect => name:{0}, delay:{1}", Name(), delay);
    // The timer unit is made at the first retry and used again for later ones.
    if (!mReconnectTimer) mReconnectTimer = TimerManager::Instance().CreateTimerUnit();
    mReconnectTimer.StartTimer({this, &OriginNetAdapter::Reconnect}, delay);
}

void OriginNetAdapter::Announce(NetworkEvent::Key event) const {
    EventManager::Instance().Send(event, Name());
}

}  // namespace threefold
