/*
 * Posts a JSON body to a lookup URL and turns the answer into either one server or a list to
 * choose from. Both public calls hand Post a `take` function, which judges the parsed answer and
 * runs the success callback itself. Post runs the failure callback when the transport, the parsing
 * or `take` reports a failure, so callers need not inspect the response.
 */
#include "net/transport/ServerLookup.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"

namespace threefold {
namespace {

// `take` gives false for an answer that reports a failure.
template <class Answer>
void Post(const std::string& url, const std::string& body, auto take, const Action& onFailed) {
    // Holds its own copy of `take`, because the response may arrive after Post has returned.
    const auto read = [take](const HttpResponse& response) {
        if (!response.Ok()) {
            Log::Error(response.Error);
            return false;
        }
        Log::Info("Respond text :{0}", response.Body);
        const auto answer = ParseJson<Answer>(response.Body);
        if (!answer) Log::Error("The server lookup's answer is not the expected JSON");
        // The && keeps an empty optional from being dereferenced.
        return answer && take(*answer);
    };
    Http::Instance().Send({url, "POST", {{"Content-Type", "application/json"}}, body},
                          [read, onFailed](const HttpResponse& response) {
                              if (!read(response)) onFailed();
                          });
}

ServerSelectData ToSelectData(const ServerListData& list) {
    ServerSelectData data{.CurPlayerServerID = list.curServerId};
    for (const ServerInfo& server : list.lst) {
        data.AllServerList.push_back(
            {server.id, server.state ? ServerState::Good : ServerState::Unopen, server.addr, server.port});
    }
    for (const ServerPlayerData& role : list.serverIds) {
        // Copies the server's entry and lays the player's own data over it. A role whose server is
        // not listed is skipped: with servers 1 and 2 and roles on 2 and 7, PlayerServersInfo gets
        // one entry, for server 2.
        const auto server = std::ranges::find(data.AllServerList, role.sid, &SelectServerInfo::ID);
        if (server == data.AllServerList.end()) continue;
        SelectServerInfo& own = data.PlayerServersInfo.emplace_back(*server);
        own.Head = role.head;
        own.Level = role.mapid;
        own.HeadUrl = role.headurl;
    }
    return data;
}

}  // namespace

void ServerLookup::FindServer(const std::string& url, const std::string& body,
                              const Delegate<void(const ServerInfo&)>& onFound, const Action& onFailed) {
    const auto take = [onFound](const ServerResp& answer) {
        // Success without any server counts as a failure too, because front() below needs an
        // element. Further servers in the answer are ignored.
        if (answer.code != LOOKUP_SUCCESS || answer.data.empty()) {
            Log::Error("Error code is : {0}, result : {1}", answer.code, answer.result);
            return false;
        }
        // An address-less server could not be connected to, nor retried, and the launcher would wait for ever.
        if (answer.data.front().addr.empty()) {
            Log::Error("The server lookup names no address for server {0}", answer.data.front().id);
            return false;
        }
        onFound(answer.data.front());
        return true;
    };
    Post<ServerResp>(url, body, take, onFailed);
}

void ServerLookup::ListServers(const std::string& url, const std::string& body,
                               const Delegate<void(const ServerSelectData&)>& onListed, const Action& onFailed) {
    const auto take = [onListed](const ServerListResp& answer) {
        if (answer.code != LOOKUP_SUCCESS) {
            Log::Error("Error code is : {0},", answer.code);
            return false;
        }
        // Unlike in FindServer, an empty list is still a success here.
        Log::Info("Success:{0}", answer.data.lst.size());
        onListed(ToSelectData(answer.data));
        return true;
    };
    Post<ServerListResp>(url, body, take, onFailed);
}

}  // namespace threefold
