#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "standin/server/Exchange.h"
#include "standin/server/Listener.h"
#include "standin/server/Repeats.h"

namespace threefold::standin {

// The game server: the two lookups, the login, and the routing of a session's requests to its account.
class GameServer {
public:
    GameServer(const ServerContent& content, Realm& realm, Listener& listener);

    // Nothing for a path that is not a lookup.
    std::optional<HttpReply> Lookup(const HttpCall& call);

    void Receive(Listener::Peer peer, std::string_view frame);
    void Forget(Listener::Peer peer) {
        mAccountOf.erase(peer);
        mConnections.erase(peer);
    }
    void Broadcast(const CmdData& packet);

    // The next request of this class is carried out, but its connection is cut in place of the answer.
    void LoseAnswerTo(std::uint32_t commandId) { mLoseAnswerTo = commandId; }

private:
    // What a connection has asked for, and the answers of which it has not yet confirmed the receipt.
    struct Connection {
        std::set<std::string> KindsAsked;
        std::deque<std::uint64_t> PingsOut;  // each with the number of the last answer before it
    };

    void Answer(Listener::Peer peer, const std::string& account, const Routes::Handler& handle, const CmdData& packet);
    void Confirm(Listener::Peer peer);
    void Login(Listener::Peer peer, const game::C2SMsgLoginReq& request);
    void EndOtherSessions(Listener::Peer peer, const std::string& account);
    void Send(Listener::Peer peer, const CmdData& packet);

    const ServerContent& mContent;
    Realm& mRealm;
    Listener& mListener;
    const Routes mRoutes = Routes::All();
    std::map<Listener::Peer, std::string> mAccountOf;
    std::map<Listener::Peer, Connection> mConnections;
    Repeats mRepeats;
    std::optional<std::uint32_t> mLoseAnswerTo;
};

}  // namespace threefold::standin
