#include "net/transport/BQNetwork.h"

#include <algorithm>
#include <optional>

#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/helpers/CommonUtils.h"
#include "net/protocol/MessageDispatcher.h"
#include "net/protocol/PendingRequests.h"
#include "net/transport/NetworkWebSocket.h"
#include "net/transport/ServerLookup.h"
#include "net/wire/MessageText.h"
#include "net/wire/ProtoBuffType.h"
#include "net/wire/VardellSerializer.h"
#include "schema/game.pb.h"
#include "sdk/game/SDKManager.h"

namespace threefold {

BQNetwork::BQNetwork() = default;
BQNetwork::~BQNetwork() = default;

void BQNetwork::Initialize() {
    mSerializer = std::make_unique<VardellSerializer>();
    if (SDKManager::Instance().IsIos()) {
        Log::Info("====network code NetworkWebSocketIos");
        SetTransport(std::make_unique<NetworkWebSocketIos>());
    } else {
        Log::Info("====network code NetworkWebSocketAndroid");
        SetTransport(std::make_unique<NetworkWebSocketAndroid>());
    }
}

void BQNetwork::SetTransport(std::unique_ptr<NetworkBase> transport) {
    mNetwork = std::move(transport);
    mNetwork->DelConnected = {this, [this] {
                                  ForgetHeld();
                                  OnConnected();
                              }};
    mNetwork->DelReconnected = {this, [this] {
                                    ForgetHeld();
                                    OnReconnected();
                                }};
    mNetwork->DelConnectFailed = {this, [this] { OnConnectFailed(); }};
    mNetwork->ReceiveMsg({this, &BQNetwork::ReceiveMsg});
}

int BQNetwork::VersionNumber() {
    return CommonUtils::VersionToInt(BQGame::GetSettings<GameSettings>().AppVersion, 2);
}

void BQNetwork::GetServer(const std::string& serverURL, int loginType, const std::string& account, int versionNum) {
    const auto onFound = [this](const ServerInfo& server) {
        PlayerData::Instance().ServerID = server.id;
        Connect(server.addr, server.port);
    };
    ServerLookup::FindServer(serverURL, ToJsonText(ServerReq{loginType, account, versionNum}), {this, onFound},
                             {this, [this] { OnGetServerFailed(); }});
}

void BQNetwork::GetServerList(const std::string& serverURL, int loginType, const std::string& account, int versionNum) {
    ServerLookup::ListServers(serverURL, ToJsonText(ServerReq{loginType, account, versionNum}),
                              {this, [this](const ServerSelectData& data) { OnGetServerListSuccess(data); }},
                              {this, [this] { OnGetServerListFailed(); }});
}

bool BQNetwork::IsConnected() const {
    return mNetwork->IsConnected();
}

void BQNetwork::Connect(const std::string& address, int port) {
    if (!mIsShutDown) mNetwork->Connect(address, port);
}

void BQNetwork::Reconnect() {
    if (!mIsShutDown) mNetwork->Reconnect();
}

void BQNetwork::ResetReconnectState() {
    mNetwork->ResetReconnectState();
}

void BQNetwork::ShutDown() {
    mIsShutDown = true;
    ForgetHeld();
    mNetwork->ShutDown(true, true);
}

void BQNetwork::ShutdownAndReconnect() {
    mIsShutDown = false;
    ForgetHeld();
    mNetwork->ShutDown(true, false);
}

void BQNetwork::Disconnect() {
    ForgetHeld();
    mNetwork->ShutDown(true, true);
}

void BQNetwork::OnApplicationQuit() {
    BeforeQuit();
    mNetwork->ShutDown(true, true);
}

void BQNetwork::SendMsg(const ProtoMessage& message) {
    const bool isPingAnswer = dynamic_cast<const game::C2SMsgKnPingResp*>(&message) != nullptr;
    if (mIsHolding && !isPingAnswer) {
        if (!IsConnected()) return;
        mHeld.emplace_back(message.New())->CopyFrom(message);
        return;
    }
    Transmit(message);
}

void BQNetwork::Transmit(const ProtoMessage& message) {
    const CmdData packet = ProtoBuffType::Pack(message);
    const bool isWatched = !packet.IsKeepAlive() && BQGame::GetSettings<GameSettings>().IsTestVer();
    if (isWatched) Log::Warning("发送消息{0}", MessageText::Describe(packet));

    ByteArray buffer = Pool_ByteArray::Get();
    if (!IsConnected() || !mSerializer->Encode(packet, buffer)) return;
    const auto frame = buffer.Bytes().first(buffer.Length());
    mNetwork->SendMsg({frame.begin(), frame.end()});

    // A ping's reply counts as much as a request: the server confirms by it what it remembers.
    if (dynamic_cast<const game::C2SGetServerTime*>(&message)) {
        mQuestions.push_back({mSent, mIsAskingTime, Time::Unscaled()});
    } else {
        ++mSent;
        mIsSettled = false;
    }
    // Only what has really gone out can be expected to get an answer.
    if (isWatched) {
        mIsHeartBeatCheckOn = true;
        mHeartBeatTimer = HEART_BEAT_DELTA;
    }
}

void BQNetwork::WhenSettled(Action then) {
    if (mIsSettled) return then();
    // Each waits once, however often it asks.
    mOnSettled -= then;
    mOnSettled += then;
    AskTime();
}

// One question at a time serves all that wait, unless something has gone after it.
void BQNetwork::AskTime() {
    if (!IsConnected() || (!mQuestions.empty() && mQuestions.back().SentBefore == mSent)) return;
    mIsAskingTime = true;
    Transmit(game::C2SGetServerTime());
    mIsAskingTime = false;
}

bool BQNetwork::OnTimeAnswered() {
    if (mQuestions.empty()) return false;
    const Question answered = mQuestions.front();
    mQuestions.pop_front();
    mIsSettled = answered.SentBefore == mSent;
    if (mIsSettled) {
        mOnSettled.Take()();
    } else if (mOnSettled) {
        // What went after the question, a ping's reply among them, is known to have been read only from a later
        // one's answer.
        AskTime();
    }
    return answered.IsOwn;
}

void BQNetwork::HoldUntilSettled(Action then) {
    mIsHolding = true;
    mOnHoldEnded += then;
    WhenSettled({this, &BQNetwork::EndHold});
}

void BQNetwork::EndHold() {
    if (!std::exchange(mIsHolding, false)) return;
    for (const auto& held : std::exchange(mHeld, {})) SendMsg(*held);
    mOnHoldEnded.Take()();
}

// What the old connection held is stored where it needs to be sent again, like what was sent on it.
void BQNetwork::ForgetHeld() {
    mIsHolding = false;
    mHeld.clear();
    mOnHoldEnded = nullptr;
    mSent = 0;
    mQuestions.clear();
    mIsSettled = true;
    mOnSettled = nullptr;
    // A silent connection is watched only while it is open: one that has been closed, as while the player is asked
    // whether to try again, is rebuilt by nobody but the player.
    mIsHeartBeatCheckOn = false;
}

void BQNetwork::ReceiveMsg(const std::string& frame) {
    ByteArray buffer(std::vector<uint8_t>(frame.begin(), frame.end()));
    mIsHeartBeatCheckOn = false;
    MessageDispatcher::Instance().Dispatch(mSerializer->Decode(buffer));
}

// A question of the time, of the login or of any request gone out that has no answer within the bound holds the game
// for good otherwise: the player, or a step of the run that waits behind it, such as a level's report behind its
// start. The login after the end sends it again, and what waits behind it goes in its order. Each is bounded from its
// own question, so that steady answers to others do not hold it for good either.
void BQNetwork::EndOverdueWait() {
    if (mIsShutDown || !IsConnected()) return;
    std::optional<float> since = PendingRequests::Instance().AwaitedSince();
    // The oldest question of the time is the first.
    if (!mQuestions.empty()) since = std::min(since.value_or(mQuestions.front().SentAt), mQuestions.front().SentAt);
    const float now = Time::Unscaled();
    if (!since || now - *since < ANSWER_BOUND) return;
    Log::Info("No answer came in time; the connection ends");
    PendingRequests::Instance().OnAnswersOverdue(now - ANSWER_BOUND);
    ShutdownAndReconnect();
}

void BQNetwork::Update() {
    PendingRequests::Instance().SendHeldForSave();
    EndOverdueWait();
    if (mIsShutDown || !IsConnected() || !mIsHeartBeatCheckOn || mHeartBeatTimer <= 0) return;
    mHeartBeatTimer -= Time::UnscaledDelta();
    if (mHeartBeatTimer <= 0) ShutdownAndReconnect();
}

}  // namespace threefold
