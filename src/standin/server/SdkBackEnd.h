#pragma once

#include <optional>
#include <string>

#include "engine/storage/Database.h"
#include "standin/server/Calendar.h"
#include "standin/server/Listener.h"
#include "standin/server/ServerContent.h"

namespace threefold::standin {

// The publishing SDK's back end: accounts, purchase checks and the word filter. The protocol proves nothing about
// who is asking, which is one reason why the stand-in listens on loopback only.
class SdkBackEnd {
public:
    SdkBackEnd(const ServerContent& content, Database& database, Clock clock);

    // Nothing for a path that is not its own.
    std::optional<HttpReply> Serve(const HttpCall& call);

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
    Result Censor(const Params& params);

    std::optional<std::string> TokenOf(const std::string& userId) const;
    int TypeOf(const std::string& userId) const;

    const ServerContent& mContent;
    Database& mDatabase;
    Clock mClock;
};

}  // namespace threefold::standin
