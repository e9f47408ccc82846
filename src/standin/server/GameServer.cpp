#include "standin/server/GameServer.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "net/wire/LookupRecords.h"
#include "net/wire/MsgID.h"
#include "net/wire/VardellSerializer.h"

namespace threefold::standin {
namespace {

constexpr int SERVER_ID = 1;
constexpr std::size_t MAX_ACCOUNT_BYTES = 256;
constexpr std::uint32_t LOGGED_IN_ELSEWHERE = 4;

}  // namespace

GameServer::GameServer(const ServerContent& content, Realm& realm, Listener& listener)
    : mContent(content), mRealm(realm), mListener(listener) {}

std::optional<HttpReply> GameServer::Lookup(const HttpCall& call) const {
    if (call.Path != "/get_login" && call.Path != "/get_svr_lst") return std::nullopt;
    const auto request = ParseJson<ServerReq>(call.Body);
    if (!request) return HttpReply{HttpReply::BAD_REQUEST, ""};

    const ServerInfo server{SERVER_ID, true, "Local", "ws://127.0.0.1", mListener.Port()};
    if (call.Path == "/get_login") return HttpReply{HttpReply::OK, ToJsonText(ServerResp{LOOKUP_SUCCESS, {server}})};

    ServerListData list{{server}, {}, SERVER_ID};
    if (const Account* account = mRealm.Find(request->Acc)) {
        const auto& profile = account->Profile;
        list.serverIds.push_back({static_cast<int>(profile->uid()), SERVER_ID, account->Progress(),
                                  static_cast<int>(profile->head()), profile->headurl()});
    }
    return HttpReply{HttpReply::OK, ToJsonText(ServerListResp{LOOKUP_SUCCESS, list})};
}

void GameServer::Receive(Listener::Peer peer, std::string_view frame) {
    const CmdData packet =
        VardellSerializer::FromFrame({reinterpret_cast<const std::uint8_t*>(frame.data()), frame.size()});
    if (!packet.Message || packet.IsKeepAlive()) return;
    if (packet.ProtoCmd == MsgID::C2SMsgLoginReq) {
        return Login(peer, static_cast<const game::C2SMsgLoginReq&>(*packet.Message));
    }

    // The session decides whose account it is: the user id in a request is never looked at.
    const auto session = mAccountOf.find(peer);
    const Routes::Handler* handle = mRoutes.Find(*packet.Message);
    if (!handle || session == mAccountOf.end()) {
        return Log::Warning("Stand-in server: dropped {0}, {1}", packet.Message->GetTypeName(),
                            handle ? "sent before the login" : "which it does not serve");
    }

    std::optional<Exchange> exchange;
    mRealm.Change(session->second, [&](Account& player) {
        (*handle)(exchange.emplace(mContent, mRealm, player, player.Profile.Value), *packet.Message);
    });
    if (mLoseAnswerTo == packet.ProtoCmd) {
        mLoseAnswerTo.reset();
        return mListener.CutAll();
    }
    for (const CmdData& answer : exchange->ToPlayer) Send(peer, answer);
    for (const CmdData& push : exchange->ToEveryone) Broadcast(push);
}

void GameServer::Login(Listener::Peer peer, const game::C2SMsgLoginReq& request) {
    const std::string& name = request.account();
    game::S2CMsgLoginResp answer;
    if (name.empty() || name.size() > MAX_ACCOUNT_BYTES) {
        Forget(peer);
        answer.set_result(name.empty() ? game::RR_ACCOUNTEMPT : game::RR_ERROR);
        return Send(peer, ProtoBuffType::Pack(answer));
    }

    EndOtherSessions(peer, name);
    mAccountOf[peer] = name;
    mRealm.Change(name, [&](const Account& player) { answer.set_uid(player.Profile->uid()); });
    answer.set_account(name);
    answer.set_logintype(request.logintype());
    Send(peer, ProtoBuffType::Pack(answer));
    Send(peer, ProtoBuffType::Pack(mRealm.Find(name)->Profile.Value));
}

// Two clients of one account would each book only their own gains.
void GameServer::EndOtherSessions(Listener::Peer peer, const std::string& account) {
    game::S2CCloseClient farewell;
    farewell.set_result(LOGGED_IN_ELSEWHERE);
    for (const auto& [other, name] : std::map(mAccountOf)) {
        if (other == peer || name != account) continue;
        Send(other, ProtoBuffType::Pack(farewell));
        mListener.Close(other);
        Forget(other);
    }
}

void GameServer::Broadcast(const CmdData& packet) {
    for (const auto& [peer, account] : mAccountOf) Send(peer, packet);
}

void GameServer::Send(Listener::Peer peer, const CmdData& packet) {
    const auto frame = VardellSerializer::ToFrame(packet);
    if (!frame.empty()) mListener.Send(peer, {frame.begin(), frame.end()});
}

}  // namespace threefold::standin
