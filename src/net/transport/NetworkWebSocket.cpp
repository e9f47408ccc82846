/*
 * Runs one WebSocket at a time and rebuilds it after a loss. Errors and shutdowns end in
 * DropSocketAndRetry, which destroys the socket and, unless retries are stopped, waits and calls
 * Reconnect. Android drops the socket at once; iOS, unless forced, first waits for its close
 * event.
 */
#include "net/transport/NetworkWebSocket.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

namespace threefold {

void NetworkWebSocket::Connect(const std::string& address, int port) {
    // The port is joined to the stored address, so Reconnect needs nothing else: "host" with 80
    // gives "host:80", and with 0 stays "host".
    NetworkBase::Connect(port > 0 ? Format("{0}:{1}", address, port) : address, port);
    mRetryCount = 0;
    mIsReconnecting = false;
    OpenSocket();
}

void NetworkWebSocket::Reconnect() {
    // There is no address until the lookup has succeeded.
    if (mIsConnected || mStopAutoReconnect || mAddress.empty()) return;
    Log::Info("第{0}次重连……", mRetryCount);
    mIsReconnecting = true;
    OpenSocket();
}

void NetworkWebSocket::ResetReconnectState() {
    mStopAutoReconnect = false;
    // A retry that is under way must still end as one, or nobody would log in on its connection.
    if (!mSocket) mIsReconnecting = false;
    mRetryCount = 0;
}

void NetworkWebSocket::SendMsg(std::string data) {
    if (mSocket && mIsConnected) mSocket->Send(std::move(data));
}

void NetworkWebSocket::OpenSocket() {
    if (!mSocket) {
        mSocket = std::make_unique<WebSocket>(mAddress);
        mSocket->OnOpen = {this, &NetworkWebSocket::OnOpen};
        mSocket->OnMessage = {this, &NetworkWebSocket::OnMessage};
        mSocket->OnError = {this, &NetworkWebSocket::OnError};
        WatchForEnd(*mSocket);
    }
    mSocket->Connect();
}

void NetworkWebSocket::OnOpen() {
    Log::Info("socket connected!!!");
    mIsConnected = true;
    // A connection that opened gives the next loss its full count of retries.
    mRetryCount = 0;
    (std::exchange(mIsReconnecting, false) ? DelReconnected : DelConnected)();
}

void NetworkWebSocket::OnMessage(const std::string& data, bool isBinary) {
    // Text frames are dropped.
    if (isBinary) mDataCallback(data);
}

void NetworkWebSocket::OnError(const std::string& reason) {
    Log::Info("socket error: {0}", reason);
    mIsConnected = false;
    ShutDown(false, false);
}

void NetworkWebSocket::DropSocketAndRetry() {
    mIsConnected = false;
    if (mSocket) mSocket->Close();
    mSocket.reset();
    // A deliberate stop ends here, without DelConnectFailed.
    if (mStopAutoReconnect) return;

    // The count rises before each wait: with a limit of 3, three losses in a row each start a
    // retry and the fourth reports failure.
    if (mRetryCount < RECONNECT_RETRY_COUNT) {
        ++mRetryCount;
        Log::Info("start reconnect!!!");
        // Not a timer, which a scene load would clear.
        Tween::Wait(RECONNECT_DELAY, this).Then({this, &NetworkWebSocket::Reconnect});
    } else {
        Log::Info("connect failed!!!");
        mRetryCount = 0;
        DelConnectFailed();
    }
}

void NetworkWebSocketAndroid::ShutDown(bool /*force*/, bool stopAutoReconnect) {
    Log::Info("socket shutdown!");
    mStopAutoReconnect = stopAutoReconnect;
    DropSocketAndRetry();
}

void NetworkWebSocketIos::ShutDown(bool force, bool stopAutoReconnect) {
    mStopAutoReconnect = stopAutoReconnect;
    // Without a socket no close event would come, so the drop runs directly.
    if (force || !mSocket) return OnClosed();
    mSocket->Close();
}

void NetworkWebSocketIos::WatchForEnd(WebSocket& socket) {
    socket.OnClose = {this, &NetworkWebSocketIos::OnClosed};
}

void NetworkWebSocketIos::OnClosed() {
    Log::Info("socket closed!!");
    DropSocketAndRetry();
}

}  // namespace threefold
