#pragma once

#include <string>
#include <vector>

namespace threefold {

enum class ServerState { Good, Ordinary, Blocked, Unopen };

// One game server; Head, Level and HeadUrl are set only where the account has played.
struct SelectServerInfo {
    int ID = 0;
    ServerState State = ServerState::Good;
    std::string Addr{};
    int Port = 0;
    int Head = 0;
    int Level = 0;
    std::string HeadUrl{};
};

// The servers that the player can choose from.
struct ServerSelectData {
    std::vector<SelectServerInfo> AllServerList{};
    std::vector<SelectServerInfo> PlayerServersInfo{};
    int CurPlayerServerID = 0;
};

}  // namespace threefold
