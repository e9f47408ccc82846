/*
 * Ties one listener, one database and the parts that answer requests into a single server. HTTP
 * calls and frames come in through the listener's callbacks, which see that the store is open
 * before a request is carried out. An HTTP call goes to the game server's lookup first, and to the
 * back end only if the lookup leaves it. Methods that change a running server go through
 * Sockets.Invoke instead of touching Parts directly, since the listener may be working on its own
 * thread.
 */
#include "standin/server/StandInServer.h"

#include <random>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "standin/server/GameServer.h"
#include "standin/server/SdkBackEnd.h"

namespace threefold::standin {
namespace {

constexpr std::string_view PORT_KEY = "port";

}  // namespace

struct StandInServer::Parts {
    // Members are built in the order of their declaration below. BackEnd's callbacks name Game,
    // and Game takes Sockets, before either exists, so nothing may call through them until
    // construction is done.
    Parts(const ServerOptions& options, ServerContent content)
        : Content(std::move(content)),
          State(options.DataFolder / "server.db"),
          World(Content, State, options.Now, options.Seed.value_or(std::random_device()())),
          BackEnd(Content, State, options.Now,
                  {.Erase =
                       [this](const std::string& user) {
                           World.Erase(user);
                           Game.Erase(user);
                       },
                   .Erased =
                       [this](const std::string& user) {
                           World.Forget(user);
                           Game.ForgetAccount(user);
                       }}),
          Game(Content, World, State, Sockets),
          Sockets({[this](const HttpCall& call) { return Serve(call); },
                   [this](Listener::Peer peer, std::string_view frame) {
                       // Still closed, the store takes nothing of a request, which is asked again.
                       if (!OpenStore()) return Game.Refuse(peer);
                       Game.Receive(peer, frame);
                   },
                   [this](Listener::Peer peer) { Game.Gone(peer); },
                   [this](Listener::Peer peer, std::string_view path) { Game.Open(peer, path); }}) {}

    // A store that could not be opened is tried again at each request, and once it opens, what it holds is read anew.
    bool OpenStore() {
        if (State.IsOpen()) return true;
        if (!State.Reopen()) return false;
        World.Load();
        Game.Load();
        return true;
    }

    // The two faults sit on either side of Answer. A failing path is turned away before the store
    // is touched, so nothing is carried out; a losing path is carried out and only its reply is
    // replaced, so a caller who asks again meets a change already made.
    HttpReply Serve(const HttpCall& call) {
        if (IsAmong(call, FailingPaths)) return {HttpReply::UNAVAILABLE, ""};
        // Answered as a change that the store refused, which the caller asks again.
        if (!OpenStore()) return {HttpReply::FAULT, ""};
        const HttpReply reply = Answer(call);
        return IsAmong(call, LosingPaths) ? HttpReply{HttpReply::UNAVAILABLE, ""} : reply;
    }

    HttpReply Answer(const HttpCall& call) {
        if (call.Method != "POST") return {HttpReply::NOT_FOUND, ""};
        if (auto reply = Game.Lookup(call)) return *reply;
        return BackEnd.Serve(call).value_or(HttpReply{HttpReply::NOT_FOUND, ""});
    }

    static bool IsAmong(const HttpCall& call, const std::string& prefix) {
        // Every string starts with an empty prefix, so without the first test an unset prefix
        // would match each call.
        return !prefix.empty() && call.Path.starts_with(prefix);
    }

    void Listen(std::optional<int> port) {
        const auto usual = ParseNumber<int>(State.Get(PORT_KEY).value_or(""));
        // A port that was asked for is tried alone. Without one, the stored port is tried and then
        // 0, any free port. With 5000 stored but taken, the server may listen on 50123, yet 5000
        // stays stored, since the condition for writing is false.
        const bool listens = port ? Sockets.Listen(*port) : (usual && Sockets.Listen(*usual)) || Sockets.Listen(0);
        if (!listens) throw std::runtime_error(Format("Cannot listen on 127.0.0.1, port {0}", port.value_or(0)));
        // A port that is taken today is still the one that a client may have stored. One that is not kept is as one
        // taken at the next start: the clients look their server up again.
        if (port || !usual) (void)State.Set(PORT_KEY, std::to_string(Sockets.Port()));
    }

    const ServerContent Content;
    Database State;
    Realm World;
    SdkBackEnd BackEnd;
    GameServer Game;
    std::string FailingPaths, LosingPaths;
    Listener Sockets;  // last, so that its thread ends before the rest goes
};

StandInServer::StandInServer(ServerOptions options, const std::filesystem::path& contentFolder)
    : StandInServer(std::move(options), ServerContent::Load(contentFolder)) {}

StandInServer::StandInServer(ServerOptions options, ServerContent content)
    : mParts(std::make_unique<Parts>(options, std::move(content))) {
    // This is set before the port opens and needs no Invoke; the thread starts last, when what it
    // uses is in place.
    mParts->Game.TakeJumps(options.TakesJumps);
    mParts->Listen(options.Port);
    if (options.OwnThread) mParts->Sockets.StartThread();
}

// Defined here, where Parts is complete, since unique_ptr cannot delete a type that is only
// declared, as in the header.
StandInServer::~StandInServer() = default;

int StandInServer::Port() const {
    return mParts->Sockets.Port();
}

std::string StandInServer::Url() const {
    return Format("http://127.0.0.1:{0}", Port());
}

void StandInServer::Poll() {
    mParts->Sockets.Poll();
}

void StandInServer::WithAccount(const std::string& name, const std::function<void(Account&)>& visit) {
    // The lambda holds its arguments by reference, here as in the methods below, so Invoke must
    // have run it by the time it returns.
    mParts->Sockets.Invoke([&] { mParts->World.Change(name, visit); });
}

void StandInServer::Push(const ProtoMessage& message) {
    mParts->Sockets.Invoke([&] { mParts->Game.Broadcast(ProtoBuffType::Pack(message)); });
}

void StandInServer::CutConnections() {
    mParts->Sockets.Invoke([&] { mParts->Sockets.CutAll(); });
}

void StandInServer::LoseAnswerTo(std::uint32_t commandId) {
    mParts->Sockets.Invoke([&] { mParts->Game.LoseAnswerTo(commandId); });
}

void StandInServer::LoseReceiptOf(std::uint32_t commandId) {
    mParts->Sockets.Invoke([&] { mParts->Game.LoseReceiptOf(commandId); });
}

void StandInServer::FailHandlingOf(std::uint32_t commandId) {
    mParts->Sockets.Invoke([&] { mParts->Game.FailHandlingOf(commandId); });
}

void StandInServer::FailHandlingOfEvery(std::uint32_t commandId) {
    mParts->Sockets.Invoke([&] { mParts->Game.FailHandlingOfEvery(commandId); });
}

void StandInServer::DropAnswersTo(std::uint32_t commandId) {
    mParts->Sockets.Invoke([&] { mParts->Game.DropAnswersTo(commandId); });
}

void StandInServer::StopPinging() {
    mParts->Sockets.Invoke([&] { mParts->Game.StopPinging(); });
}

void StandInServer::FailPaths(std::string prefix) {
    // A new prefix replaces the one before. LoseAnswersOn keeps its own, and a path under both
    // fails without being carried out.
    mParts->Sockets.Invoke([&] { mParts->FailingPaths = prefix; });
}

void StandInServer::LoseAnswersOn(std::string prefix) {
    mParts->Sockets.Invoke([&] { mParts->LosingPaths = prefix; });
}

}  // namespace threefold::standin
