#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/storage/Database.h"
#include "standin/server/Calendar.h"
#include "standin/server/Listener.h"
#include "standin/server/ServerContent.h"

namespace threefold::standin {

// The publishing SDK's back end: accounts, purchase checks and the word filter. A bind and a deletion act only for the
// holder of a user's token; a login proves no more than the identity that it names, as the outside sign-in gave it.
class SdkBackEnd {
public:
    // What a deletion does to the game's data of the user: Erase writes it inside the deletion's transaction, and
    // Erased follows once that transaction has gone through.
    struct Deletion {
        std::function<void(const std::string&userId)> Erase, Erased;
    };

    SdkBackEnd(const ServerContent& content, Database& database, Clock clock, Deletion deletion = {});

    // Nothing for a path that is not its own.
    std::optional<HttpReply> Serve(const HttpCall& call);

    // Whether the token is the one that the back end gave the user, as the game server checks a login.
    static bool IsTokenOf(const Database& database, const std::string& userId, const std::string& token);
    // How far the back end's record of the ids that it deleted can be taken at its word. The version before it deleted
    // users without a record, and left their game data behind.
    enum class DeletionRecord {
        // The store has recorded every deletion since the game server first read it.
        Whole,
        // What the version before deleted is missing, so an id of the back end's form that no user holds is gone too.
        MissesOlderDeletions,
    };
    // Whether the user id is gone: the back end deleted it and never gives it again, and no account is made or paid
    // under it. The one rule of who is gone, for the back end and the game server alike.
    static bool IsGone(const Database& database, const std::string& userId, DeletionRecord record);
    // Inside a transaction: the record of a user's deletion, for one that an older version deleted without it.
    static void RecordDeletion(Database& database, const std::string& userId);

private:
    struct Params;
    struct Result;

    bool IsSigned(const Params& params) const;
    bool IsIssuedByTheStore(const Params& params) const;

    Result Login(const Params& params);
    Result Bind(const Params& params);
    Result Delete(const Params& params);
    Result CheckOrder(const Params& params);
    Result ReportOrder(const Params& params);
    bool IsTakenOver(const Params& params) const;
    Result Censor(const Params& params);

    std::optional<std::string> TokenOf(const std::string& userId) const;
    // The user whose token it is; nothing for an empty or unknown one.
    std::optional<std::string> HolderOf(const std::string& token) const;
    int TypeOf(const std::string& userId) const;

    const ServerContent& mContent;
    Database& mDatabase;
    Clock mClock;
    Deletion mDeletion;
};

}  // namespace threefold::standin
