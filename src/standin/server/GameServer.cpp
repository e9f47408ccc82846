#include "standin/server/GameServer.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/Database.h"
#include "net/wire/LookupRecords.h"
#include "net/wire/MsgID.h"
#include "net/wire/RequestCodes.h"
#include "net/wire/VardellSerializer.h"
#include "standin/server/SdkBackEnd.h"

namespace threefold::standin {
namespace {

constexpr int SERVER_ID = 1;
constexpr std::size_t MAX_ACCOUNT_BYTES = 256;
constexpr std::uint32_t LOGGED_IN_ELSEWHERE = 4;
// The path of a start's address, before the start's number, and the key under which the last number is kept.
constexpr std::string_view START_PATH = "/start/", LAST_START_KEY = "last start";
// The starts that are looked up and never log in, beyond which the oldest is taken for a reconnect.
constexpr std::size_t MAX_UNUSED_STARTS = 10'000;

}  // namespace

GameServer::GameServer(const ServerContent& content, Realm& realm, Database& store, Listener& listener)
    : mContent(content), mRealm(realm), mListener(listener), mStore(store), mRepeats(store) {}

// Numbered in the store, so that a start of before a restart is never taken for one of after it: a number that is not
// on disk could be handed out again, and is not handed out.
std::optional<std::string> GameServer::NewStart() {
    const std::uint64_t number = ParseNumber<std::uint64_t>(mStore.Get(LAST_START_KEY).value_or("")).value_or(0) + 1;
    if (!mStore.Set(LAST_START_KEY, std::to_string(number))) return std::nullopt;
    if (mUnused.size() >= MAX_UNUSED_STARTS) mUnused.erase(mUnused.begin());
    mUnused.insert(number);
    return Format("ws://127.0.0.1:{0}{1}{2}", mListener.Port(), START_PATH, number);
}

std::optional<HttpReply> GameServer::Lookup(const HttpCall& call) {
    if (call.Path != "/get_login" && call.Path != "/get_svr_lst") return std::nullopt;
    const auto request = ParseJson<ServerReq>(call.Body);
    if (!request) return HttpReply{HttpReply::BAD_REQUEST, ""};
    // The game asks for its server when it starts, and connects to the address that it is given, after every cut
    // too: so its connections are known as those of one start. With no port, the address is taken as it stands.
    const std::optional<std::string> start = NewStart();
    if (!start) return HttpReply{HttpReply::FAULT, ""};
    const ServerInfo server{SERVER_ID, true, "Local", *start, 0};
    if (call.Path == "/get_login") return HttpReply{HttpReply::OK, ToJsonText(ServerResp{LOOKUP_SUCCESS, {server}})};

    ServerListData list{{server}, {}, SERVER_ID};
    if (const Account* account = mRealm.Find(request->Acc)) {
        const auto& profile = account->Profile;
        list.serverIds.push_back({static_cast<int>(profile->uid()), SERVER_ID, account->Progress(),
                                  static_cast<int>(profile->head()), profile->headurl()});
    }
    return HttpReply{HttpReply::OK, ToJsonText(ServerListResp{LOOKUP_SUCCESS, list})};
}

void GameServer::Open(Listener::Peer peer, std::string_view path) {
    if (!path.starts_with(START_PATH)) return;
    const std::string_view start = path.substr(START_PATH.size());
    if (ParseNumber<std::uint64_t>(start)) mStartOf[peer] = start;
}

void GameServer::Receive(Listener::Peer peer, std::string_view frame) {
    const CmdData packet =
        VardellSerializer::FromFrame({reinterpret_cast<const std::uint8_t*>(frame.data()), frame.size()});
    if (packet.ProtoCmd == MsgID::C2SMsgKnPingResp) return Confirm(peer);
    if (!packet.Message || packet.IsKeepAlive()) return;
    if (packet.ProtoCmd == MsgID::C2SMsgLoginReq) {
        mDeletedUnderIt.erase(peer);
        return Login(peer, static_cast<const game::C2SMsgLoginReq&>(*packet.Message));
    }

    // The session decides whose account it is: the user id in a request is never looked at.
    const auto session = mAccountOf.find(peer);
    const Routes::Handler* handle = mRoutes.Find(*packet.Message);
    // A game whose account was deleted on another device would wait out its bound for an answer that never comes; its
    // connection ends instead, so that it logs in again at once and is told.
    if (session == mAccountOf.end() && mDeletedUnderIt.erase(peer) > 0) {
        Log::Warning("Stand-in server: {0} came after its account was deleted, so its connection ends",
                     packet.Message->GetTypeName());
        return mListener.Close(peer);
    }
    if (!handle || session == mAccountOf.end()) {
        return Log::Warning("Stand-in server: dropped {0}, {1}", packet.Message->GetTypeName(),
                            handle ? "sent before the login" : "which it does not serve");
    }
    try {
        Answer(peer, session->second, *handle, packet);
    } catch (const std::exception& fault) {
        // It gets no answer, so the connection ends after what went before it: the client logs in again and sends
        // it again, when it is carried out as new.
        Log::Error("Stand-in server: {0} from {1} failed and changed nothing: {2}", packet.Message->GetTypeName(),
                   session->second, fault.what());
        Forget(peer);
        return mListener.Close(peer);
    }
    if (EndsLogin(peer, packet)) Send(peer, ProtoBuffType::Pack(game::S2CMsgKnPingReq()));
}

void GameServer::Refuse(Listener::Peer peer) {
    Log::Warning("Stand-in server: the store is not open, so a request waits for the client to send it again");
    Forget(peer);
    mListener.Close(peer);
}

// When its login ends, the client sends each stored request again, before it handles anything that came after the
// login's last answer, and it answers a ping only after all that came before. So the requests that come between that
// answer and the receipt of a ping right after it are the ones sent again, and only they can be repeats.
bool GameServer::EndsLogin(Listener::Peer peer, const CmdData& packet) {
    const auto connection = mConnections.find(peer);
    const auto* run = dynamic_cast<const game::C2SWarGet*>(packet.Message.get());
    if (connection == mConnections.end() || !run || run->typ() != static_cast<std::uint32_t>(RunKind::Endless)) {
        return false;
    }
    // A fresh start has nothing to send again, but its client waits for the ping all the same before it sends more.
    using enum Connection::Stage;
    Connection::Stage& stage = connection->second.At;
    if (stage != StartingAfresh && stage != LoggingIn) return false;
    if (!mIsPinging) {
        stage = In;
        return false;
    }
    connection->second.PingsOut.push_back({.EndsBurst = stage == LoggingIn});
    stage = stage == LoggingIn ? SendingAgain : In;
    return true;
}

// A repeat of a request whose answer may have been lost gets that answer again.
void GameServer::Answer(Listener::Peer peer, const std::string& account, const Routes::Handler& handle,
                        const CmdData& packet) {
    const ProtoMessage& request = *packet.Message;
    const std::string kind = Repeats::KindOf(request);
    const std::string bytes = request.SerializeAsString();
    Connection& connection = mConnections[peer];
    const std::string& start = mStartOf[peer];
    const bool isFirstOfItsKind = !kind.empty() && connection.KindsAsked.insert(kind).second;
    const bool mayBeARepeat = !kind.empty() && connection.At == Connection::Stage::SendingAgain;
    // One that the game made while its login was ending comes in the burst, and again in it as the last of its kind.
    const auto carried = connection.CarriedOut.find(kind);
    const bool isCarriedOutHere =
        mayBeARepeat && carried != connection.CarriedOut.end() && carried->second.Bytes == bytes;
    const std::vector<CmdData>* firstAnswers = isCarriedOutHere ? &carried->second.Answers
                                               : mayBeARepeat && isFirstOfItsKind
                                                   ? mRepeats.Find(account, start, peer, kind, bytes)
                                                   : nullptr;

    std::vector<CmdData> answers, pushes;
    std::optional<std::uint64_t> receipt;
    if (firstAnswers) {
        // The login before it has brought the account as it is, and the client books the answer once more on top: the
        // profile after it puts right what the client booked. One carried out here the client has booked already.
        answers = *firstAnswers;
        // What the first answer took that the store does not hold (an older server's entry, which opened no run that
        // it kept; the start of the game that sent a level start) is put right before the repeat is counted as
        // answered.
        if (!isCarriedOutHere &&
            (kind == "C2SChallengeSetLvlStart" || dynamic_cast<const game::C2SWarFight*>(&request))) {
            mRealm.Change(account, [&](Account& player) {
                Exchange exchange{mContent, mRealm, player, player.Profile.Value, account};
                exchange.Start = ParseNumber<std::uint64_t>(start).value_or(0);
                HearRepeat(exchange, request, answers);
            });
        }
        if (!isCarriedOutHere) receipt = mRepeats.Repeated(account, start, peer, kind);
        if (mayBeARepeat) connection.CarriedOut[kind] = {bytes, answers};
        answers.push_back(ProtoBuffType::Pack(mRealm.Find(account)->Profile.Value));
    } else {
        // What is remembered is saved with the change, so that a restart knows a repeat of all that it has made.
        const auto carryOut = [&](Account& player) {
            const std::string before = kind.empty() ? "" : ToJsonText(player);
            Exchange exchange{mContent, mRealm, player, player.Profile.Value, account};
            exchange.TakesJumps = mTakesJumps;
            exchange.Start = ParseNumber<std::uint64_t>(start).value_or(0);
            handle(exchange, request);
            const bool isChanged = !kind.empty() && ToJsonText(player) != before;
            answers = std::move(exchange.ToPlayer);
            pushes = std::move(exchange.ToEveryone);
            if (kind.empty()) return;
            mRepeats.Close(account, start, kind);
            if (mRepeats.NeedsProfile(account, kind)) answers.push_back(ProtoBuffType::Pack(player.Profile.Value));
            if (isChanged) receipt = mRepeats.Remember(account, start, peer, kind, bytes, answers);
        };
        // One whose handling fails changes nothing, in the store, the account or what is remembered.
        Repeats::Kept kept = mRepeats.Keep(account);
        try {
            mRealm.Change(account, [&](Account& player) {
                carryOut(player);
                if (mFailHandlingOfEvery != packet.ProtoCmd) {
                    if (mFailHandlingOf != packet.ProtoCmd) return;
                    mFailHandlingOf.reset();
                }
                throw std::runtime_error("a fault made on purpose");
            });
        } catch (...) {
            mRepeats.PutBack(account, std::move(kept));
            throw;
        }
        if (mayBeARepeat) connection.CarriedOut[kind] = {bytes, answers};
    }
    if (!mIsPinging) receipt.reset();
    if (receipt) {
        const bool isLost = mLoseReceiptOf == packet.ProtoCmd;
        if (isLost) mLoseReceiptOf.reset();
        connection.PingsOut.push_back({.UpTo = *receipt, .IsLost = isLost});
    }

    if (mLoseAnswerTo == packet.ProtoCmd) {
        mLoseAnswerTo.reset();
        return mListener.CutAll();
    }
    if (mDropAnswersTo != packet.ProtoCmd)
        for (const CmdData& answer : answers) Send(peer, answer);
    if (receipt) Send(peer, ProtoBuffType::Pack(game::S2CMsgKnPingReq()));
    for (const CmdData& push : pushes) Broadcast(push);
}

// The client answers a ping after it has handled all that came before it.
void GameServer::Confirm(Listener::Peer peer) {
    const auto connection = mConnections.find(peer);
    const auto session = mAccountOf.find(peer);
    if (connection == mConnections.end() || connection->second.PingsOut.empty()) return;
    const Ping ping = connection->second.PingsOut.front();
    connection->second.PingsOut.pop_front();
    if (ping.IsLost) return mListener.CutAll();
    if (ping.EndsBurst) {
        connection->second.At = Connection::Stage::In;
        connection->second.CarriedOut.clear();
    }
    if (session == mAccountOf.end()) return;
    const std::string& account = session->second;
    if ((!ping.EndsBurst || mRepeats.ConfirmEarlier(account, mStartOf[peer], peer)) &&
        mRepeats.Confirm(account, peer, ping.UpTo)) {
        return;
    }
    // The client takes what it asked as confirmed once the network settles, and a restart would take the next request
    // of those bytes for a repeat. So the connection ends before it answers the time, and the next login confirms it.
    Log::Warning("Stand-in server: the store refused what {0} confirmed, so its connection ends", account);
    Forget(peer);
    mListener.Close(peer);
}

void GameServer::Login(Listener::Peer peer, const game::C2SMsgLoginReq& request) {
    const std::string& name = request.account();
    game::S2CMsgLoginResp answer;
    if (name.empty() || name.size() > MAX_ACCOUNT_BYTES) {
        Forget(peer);
        answer.set_result(name.empty() ? game::RR_ACCOUNTEMPT : game::RR_ERROR);
        return Send(peer, ProtoBuffType::Pack(answer));
    }
    // Refused, it ends no other session of the account.
    if (const auto refusal = RefusalOf(request)) {
        Log::Warning("Stand-in server: refused a login of {0}: {1}", name, game::LoginRetResp_Name(*refusal));
        Forget(peer);
        answer.set_result(*refusal);
        return Send(peer, ProtoBuffType::Pack(answer));
    }

    try {
        mRealm.Change(name, [&](Account& player) {
            if (!request.verification().empty()) player.HasShownToken = true;
            if (request.numberstasksteps()) {
                const auto [series, lastStep] = player.HandTaskSeries(request.taskseries());
                answer.set_taskseries(series);
                answer.set_taskstep(lastStep);
            }
            answer.set_uid(player.Profile->uid());
            if (mFailHandlingOfEvery == MsgID::C2SMsgLoginReq) throw std::runtime_error("a fault made on purpose");
        });
    } catch (const std::exception& fault) {
        // As a request that fails: the client logs in again, and the start is still unused. No login was made, so the
        // account's other sessions go on.
        Log::Error("Stand-in server: the login of {0} failed and changed nothing: {1}", name, fault.what());
        Forget(peer);
        return mListener.Close(peer);
    }
    EndOtherSessions(peer, name);
    mAccountOf[peer] = name;
    // Only the first login of a start is fresh; one without a lookup may be a reconnect.
    const auto start = mStartOf.find(peer);
    const bool startsAfresh =
        start != mStartOf.end() && mUnused.erase(ParseNumber<std::uint64_t>(start->second).value_or(0)) > 0;
    mConnections[peer].At = startsAfresh ? Connection::Stage::StartingAfresh : Connection::Stage::LoggingIn;
    answer.set_account(name);
    answer.set_logintype(request.logintype());
    Send(peer, ProtoBuffType::Pack(answer));
    Send(peer, ProtoBuffType::Pack(mRealm.Find(name)->Profile.Value));
}

// The game sends the token that the back end gave its user, whose id names the account. An older game sends none, and
// logs in by name until its account has shown the token once; from then on it is told to update, which every version
// shows, since the login of the version that sends the token is taken. A login with a token that is not the user's is
// refused for it, and one naming a user that was deleted, which the game says so, makes no account of that id.
std::optional<game::LoginRetResp> GameServer::RefusalOf(const game::C2SMsgLoginReq& request) const {
    const bool isOlderGame = request.verification().empty();
    if (mRealm.IsDeleted(request.account())) return isOlderGame ? game::RR_CLIENT_VER_LOW : game::RR_NO_ROLE;
    if (!isOlderGame) {
        if (SdkBackEnd::IsTokenOf(mStore, request.account(), request.verification())) return std::nullopt;
        return game::RR_VERIFICATION;
    }
    const Account* account = mRealm.Find(request.account());
    if (account && account->HasShownToken) return game::RR_CLIENT_VER_LOW;
    return std::nullopt;
}

void GameServer::ForgetAccount(const std::string& account) {
    mRepeats.Forget(account);
    for (const auto& [peer, name] : std::map(mAccountOf)) {
        if (name != account) continue;
        Forget(peer);
        mDeletedUnderIt.insert(peer);
    }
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
