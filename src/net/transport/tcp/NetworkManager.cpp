/*
 * Keeps a TCP session with the game server: Update drives the adapter and calls for reconnects,
 * and a successful reconnect is followed by a new login. The adapter reports through the
 * EventManager, whose handlers here track whether the connection is up and run the caller's
 * callbacks. Received packets go straight to the MessageDispatcher. The server lookup and the
 * version data use HTTP and do not touch this connection.
 */
#include "net/transport/tcp/NetworkManager.h"

#include "data/PlayerData.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "net/protocol/MessageDispatcher.h"
#include "net/protocol/MessageHandlers.h"
#include "net/transport/BQNetwork.h"
#include "net/transport/NetworkSettings.h"
#include "net/transport/ServerLookup.h"
#include "net/wire/MessageText.h"
#include "net/wire/ProtoBuffType.h"
#include "schema/game.pb.h"

namespace threefold {
namespace {

// Seconds to wait before each further Reconnect of a cycle, counted from the last
// OnEventReconnect. While no attempt has an outcome, the calls come 0, 1, 3, 6, 10 and 15 seconds
// after the cycle's start.
constexpr std::array ReconnectIntervalTimeAry{1, 2, 3, 4, 5};
constexpr MessageEvent LOGIN_ANSWER{"S2CMsgLoginResp"};

// Cuts off the fraction, so differences are exact only to a second: from 4.9 to 5.0 counts as one
// second.
int RealSeconds() {
    return static_cast<int>(Time::RealSinceStart());
}

}  // namespace

void NetworkManager::Initialize() {
    EventManager& events = EventManager::Instance();
    events.Register(NetworkEvent::OnEventConnected, {this, &NetworkManager::OnEventConnected});
    events.Register(NetworkEvent::OnEventConnectFail, {this, &NetworkManager::OnEventConnectFail});
    events.Register(NetworkEvent::OnEventReconnected, {this, &NetworkManager::OnEventReconnected});
    // The handler keeps `text` as a bare pointer, so pass a string literal or something that lives
    // as long.
    const auto logWhileDown = [this, &events](NetworkEvent::Key event, const char* text) {
        const auto handler = [this, text](const std::string&) {
            Log::Info(text);
            mIsConnected = false;
        };
        events.Register(event, {this, handler});
    };
    logWhileDown(NetworkEvent::OnEventReconnect, "OnEventReconnect");
    logWhileDown(NetworkEvent::OnEventReconnectFail, "OnEventReconnectFail");
    logWhileDown(NetworkEvent::OnEventDisconnected, "OnEventDisconnect");
    // Also the adapter's own attempts after a failure or a loss, so that the next one here waits its turn.
    events.Register(NetworkEvent::OnEventReconnect,
                    {this, [this](const std::string&) { ReconnectTime = RealSeconds(); }});

    // The adapter exists only from here on, and Connect, Send and Update use it without a check.
    net = std::make_unique<OriginNetAdapter>(
        [](const CmdData& packet) { MessageDispatcher::Instance().Dispatch(packet); });
}

void NetworkManager::Send(const ProtoMessage& message) {
    const CmdData packet = ProtoBuffType::Pack(message);
    Log::Info("发送消息{0}", MessageText::Describe(packet));
    net->Request(packet);
}

void NetworkManager::Update() {
    // Also while not connected: the outcome of an attempt arrives the same way.
    net->Update();
    if (net->IsConnected()) {
        if (PingEnabled && RealSeconds() - PingTime >= PingIntervalTime) PingTime = RealSeconds();
    } else if (net->State() == MyNetState::Connected) {
        // The adapter's state still says connected although the connection is down, so a cycle
        // begins without waiting for the loss to be announced.
        StartReconnectCycle();
    } else if (net->State() == MyNetState::WaitingReconnect) {
        // The index has passed the last wait. This test must come first, since the next branch
        // reads the array at that index.
        if (NowReconnect == ReconnectIntervalTimeAry.size()) {
            StartReconnectCycle();
        } else if (RealSeconds() - ReconnectTime >= ReconnectIntervalTimeAry[NowReconnect]) {
            ++NowReconnect;
            Reconnect();
        }
    }
}

// Coming back to the foreground sends a ping message, but only while the connection is known to be
// up.
void NetworkManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && mIsConnected) Send(game::C2SMsgKnPingResp());
}

void NetworkManager::StartReconnectCycle() {
    // Forced, because the plain form asks whether the WebSocket is connected.
    UIUtils::ShowWaitingForce(true, 0.8f, BQUtils::GetLangTxt("Net_ReconnectStart"));
    // Back to the shortest wait, one second, for the call that follows this one.
    NowReconnect = 0;
    Reconnect();
}

void NetworkManager::Reconnect() {
    IsReconnect = true;
    net->Reconnect();
}

void NetworkManager::OnEventConnected(const std::string& /*adapter*/) {
    PingTime = RealSeconds();
    mIsConnected = true;
    // The failure callback is dropped once connected, so a later failure no longer reaches the
    // caller who set it.
    DelConnectFail = nullptr;
    DelConnectDone.Take()();
}

void NetworkManager::OnEventConnectFail(const std::string& /*adapter*/) {
    mIsConnected = false;
    DelConnectFail();
}

// Logs in again with the stored account and token. The waiting notice from StartReconnectCycle
// stays up until OnLoginResp sees a successful answer.
void NetworkManager::OnEventReconnected(const std::string& /*adapter*/) {
    Log::Info("OnEventReconnected");
    mIsConnected = true;
    IsReconnect = false;

    game::C2SMsgLoginReq login;
    login.set_account(PlayerData::Instance().Account());
    login.set_logintype(game::Q_GUEST);
    login.set_verification(PlayerData::Instance().Token());
    login.set_ver(BQNetwork::VersionNumber());
    // Registered before the request goes out, so that the answer finds its handler.
    EventManager::Instance().Register(LOGIN_ANSWER, {this, &NetworkManager::OnLoginResp});
    Send(login);
}

void NetworkManager::OnLoginResp(const MessagePtr& answer) {
    // Handles one answer only; the next reconnect registers the handler again.
    EventManager::Instance().Unregister(LOGIN_ANSWER, {this, &NetworkManager::OnLoginResp});
    // The cast is not checked and relies on LOGIN_ANSWER carrying this message type.
    if (static_cast<const game::S2CMsgLoginResp&>(*answer).result() == game::RR_SUCCESS) UIUtils::ShowWaiting(false);
}

void NetworkManager::RequestServer(int loginType, const std::string& uid,
                                   const Delegate<void(const std::string&, int)>& onServer) {
    // DelConnectFail is read when the failure arrives and not when the request is made, so a
    // callback set in between is the one that runs.
    ServerLookup::FindServer(BQUtils::GetServerURL(), DumpJson({{"LoginType", loginType}, {"Acc", uid}}),
                             [onServer](const ServerInfo& server) { onServer(server.addr, server.port); },
                             {this, [this] { DelConnectFail(); }});
}

// Calls back on success and on failure alike; the flag tells them apart.
void NetworkManager::RequestVersionData(const Delegate<void(bool, const std::string&)>& onResult) {
    Http::Instance().Send({NetworkSettings::Instance().VersionDataUrl}, [onResult](const HttpResponse& response) {
        if (!response.Ok()) Log::Error("Request version data failed :{0}", response.Error);
        onResult(response.Ok(), response.Ok() ? response.Body : "");
    });
}

}  // namespace threefold
