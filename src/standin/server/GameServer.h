#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "standin/server/Exchange.h"
#include "standin/server/Listener.h"
#include "standin/server/Repeats.h"

namespace threefold::standin {

// The game server: the two lookups, the login, and the routing of a session's requests to its account.
class GameServer {
public:
    // What a request sent again needs to be known after a restart is kept in the store, beside the accounts.
    GameServer(const ServerContent& content, Realm& realm, Database& store, Listener& listener);
    // Reads the store anew, as at the start, for one that could be opened only since.
    void Load() { mRepeats.Load(); }

    // Nothing for a path that is not a lookup.
    std::optional<HttpReply> Lookup(const HttpCall& call);

    // The path names the start of the game that connects, when it came from a lookup.
    void Open(Listener::Peer peer, std::string_view path);
    void Receive(Listener::Peer peer, std::string_view frame);
    // While the store cannot be opened, a frame is carried out no further than a request that fails: its connection
    // ends, and the client logs in again and sends it again.
    void Refuse(Listener::Peer peer);
    void Forget(Listener::Peer peer) {
        mAccountOf.erase(peer);
        mConnections.erase(peer);
    }
    void Gone(Listener::Peer peer) {
        Forget(peer);
        mStartOf.erase(peer);
        mDeletedUnderIt.erase(peer);
    }
    void Broadcast(const CmdData& packet);
    // A user that the back end deleted: Erase writes what goes with it inside the deletion's transaction, and once that
    // has gone through, ForgetAccount ends what is known of it here. Its sessions take no more requests, but stay
    // open, since the game, told of the deletion, ends its connection itself and signs in anew; a request on one, from
    // a device that was not told, ends it.
    void Erase(const std::string& account) { mRepeats.Erase(account); }
    void ForgetAccount(const std::string& account);
    // See ServerOptions.
    void TakeJumps(bool takesJumps) { mTakesJumps = takesJumps; }

    // The next request of this class is carried out, but its connection is cut in place of the answer.
    void LoseAnswerTo(std::uint32_t commandId) { mLoseAnswerTo = commandId; }
    // The next request of this class is answered, but its connection is cut before the client's receipt comes.
    void LoseReceiptOf(std::uint32_t commandId) { mLoseReceiptOf = commandId; }
    // The next request of this class is carried out, but fails before its change is saved, as a fault would.
    void FailHandlingOf(std::uint32_t commandId) { mFailHandlingOf = commandId; }
    // Every request of this class fails so, until 0 is given.
    void FailHandlingOfEvery(std::uint32_t commandId) { mFailHandlingOfEvery = commandId; }
    // Requests of this class are carried out, but no answer to them goes out, until 0 is given.
    void DropAnswersTo(std::uint32_t commandId) { mDropAnswersTo = commandId; }
    // No ping goes out any more, so no login is followed by requests sent again.
    void StopPinging() { mIsPinging = false; }

private:
    struct Ping {
        std::uint64_t UpTo = 0;  // the number of the last answer before it
        bool EndsBurst = false;  // the one right after the login's last answer
        bool IsLost = false;     // its receipt never arrives
    };
    struct Carried {
        std::string Bytes;
        std::vector<CmdData> Answers;
    };
    // Where a connection is in the login, what it has asked for, and the answers of which it has not yet confirmed the
    // receipt.
    struct Connection {
        // A fresh start of the game holds no request to send again.
        enum class Stage { Out, StartingAfresh, LoggingIn, SendingAgain, In };
        Stage At = Stage::Out;
        std::set<std::string> KindsAsked;
        // The last request of each kind that came with the requests sent again, until they have all come: what the game
        // makes while its login is ending is still stored when the login ends, and comes again.
        std::map<std::string, Carried> CarriedOut;
        std::deque<Ping> PingsOut;
    };

    // The address by which one start of the game connects, again after each cut.
    std::optional<std::string> NewStart();
    void Answer(Listener::Peer peer, const std::string& account, const Routes::Handler& handle, const CmdData& packet);
    void Confirm(Listener::Peer peer);
    void Login(Listener::Peer peer, const game::C2SMsgLoginReq& request);
    // Nothing for a login that is taken.
    std::optional<game::LoginRetResp> RefusalOf(const game::C2SMsgLoginReq& request) const;
    bool EndsLogin(Listener::Peer peer, const CmdData& packet);
    void EndOtherSessions(Listener::Peer peer, const std::string& account);
    void Send(Listener::Peer peer, const CmdData& packet);

    const ServerContent& mContent;
    Realm& mRealm;
    Listener& mListener;
    Database& mStore;
    const Routes mRoutes = Routes::All();
    std::map<Listener::Peer, std::string> mAccountOf;
    std::map<Listener::Peer, Connection> mConnections;
    Repeats mRepeats;
    bool mTakesJumps = false;
    std::map<Listener::Peer, std::string> mStartOf;  // empty for a client that came without a lookup
    std::set<std::uint64_t> mUnused;                 // starts handed out that no login has come from yet
    std::set<Listener::Peer> mDeletedUnderIt;        // connections whose session ended with its account's deletion
    std::optional<std::uint32_t> mLoseAnswerTo, mLoseReceiptOf, mFailHandlingOf;
    std::uint32_t mFailHandlingOfEvery = 0, mDropAnswersTo = 0;
    bool mIsPinging = true;
};

}  // namespace threefold::standin
