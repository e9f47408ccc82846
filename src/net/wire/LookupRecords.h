#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

namespace threefold {

// The JSON of the server lookup. Field names are the peer's.

// The body of both requests.
struct ServerReq {
    int LoginType = 0;
    std::string Acc{};
    int Ver = 0;
};
BOOST_DESCRIBE_STRUCT(ServerReq, (), (LoginType, Acc, Ver))

struct ServerInfo {
    int id = 0;
    bool state = false;  // open
    std::string name{};
    std::string addr{};
    int port = 0;
};
BOOST_DESCRIBE_STRUCT(ServerInfo, (), (id, state, name, addr, port))

inline constexpr int LOOKUP_SUCCESS = 200;

// The answer of /get_login; the first server is the account's.
struct ServerResp {
    int code = 0;
    std::vector<ServerInfo> data{};
    std::string result{};
};
BOOST_DESCRIBE_STRUCT(ServerResp, (), (code, data, result))

// The account's role on one server.
struct ServerPlayerData {
    int uid = 0;
    int sid = 0;
    int mapid = 0;
    int head = 0;
    std::string headurl{};
};
BOOST_DESCRIBE_STRUCT(ServerPlayerData, (), (uid, sid, mapid, head, headurl))

struct ServerListData {
    std::vector<ServerInfo> lst{};
    std::vector<ServerPlayerData> serverIds{};
    int curServerId = 0;
};
BOOST_DESCRIBE_STRUCT(ServerListData, (), (lst, serverIds, curServerId))

// The answer of /get_svr_lst.
struct ServerListResp {
    int code = 0;
    ServerListData data{};
};
BOOST_DESCRIBE_STRUCT(ServerListResp, (), (code, data))

struct EnterCheckData {
    bool InMaintenance = false;
    std::string MaintenanceInfo{};
};
BOOST_DESCRIBE_STRUCT(EnterCheckData, (), (InMaintenance, MaintenanceInfo))

}  // namespace threefold
