#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/wire/CmdData.h"
#include "standin/server/Calendar.h"

namespace threefold::standin {

struct Account;
struct ServerContent;

struct ServerOptions {
    std::filesystem::path DataFolder;
    // By default the port of the last run, since a client may have stored it; 0 takes any free one.
    std::optional<int> Port{};
    // Called on the server's thread.
    Clock Now = SystemClock;
    // By default from the system.
    std::optional<std::uint64_t> Seed{};
    // Without a thread, the server works only inside `Poll`, which makes a test repeatable.
    bool OwnThread = true;
    // For testing: a level start at any level of any chapter is taken, and opens or moves the run there, as the debug
    // page's jumps make one. Every other rule of a run stands.
    bool TakesJumps = false;
};

// Everything that the game would reach over the network, on one loopback port: the server lookup, the game server
// and the SDK's back end. It uses none of the application's singletons.
class StandInServer {
public:
    // Both throw, with one clear line, when the content or the state cannot be read or the port is in use.
    StandInServer(ServerOptions options, const std::filesystem::path& contentFolder);
    StandInServer(ServerOptions options, ServerContent content);
    ~StandInServer();

    int Port() const;
    // The base address of the lookups and of the SDK's back end, without a trailing slash.
    std::string Url() const;

    void Poll();

    // With these a test sets the stage and plays a faulty network.

    // Reads or changes an account, making it if it is new. A client sees a change at its next login.
    void WithAccount(const std::string& name, const std::function<void(Account&)>& visit);
    void Push(const ProtoMessage& message);
    void CutConnections();
    // The next request with this `MsgID` is carried out, but the connection is cut in place of the answer.
    void LoseAnswerTo(std::uint32_t commandId);
    // The next request with this `MsgID` is answered, but the connection is cut before the client's receipt of the
    // answer comes.
    void LoseReceiptOf(std::uint32_t commandId);
    // The next request with this `MsgID` is carried out, but fails at the end, before it is saved, as a fault in its
    // handling would.
    void FailHandlingOf(std::uint32_t commandId);
    // Every request with this `MsgID` fails so, until 0 is given.
    void FailHandlingOfEvery(std::uint32_t commandId);
    // Requests with this `MsgID` are carried out, but their answers never go out, until 0 is given.
    void DropAnswersTo(std::uint32_t commandId);
    // From now on the server sends no ping, as one that knows no requests sent again: it carries out every request as
    // new.
    void StopPinging();
    // HTTP paths that begin with the prefix fail with a server error, until an empty prefix is given.
    void FailPaths(std::string prefix);
    // HTTP paths that begin with the prefix are carried out, but fail with a server error in place of the answer,
    // until an empty prefix is given.
    void LoseAnswersOn(std::string prefix);

private:
    struct Parts;
    std::unique_ptr<Parts> mParts;
};

}  // namespace threefold::standin
