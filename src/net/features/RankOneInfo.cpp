/*
 * Looks a player up in ranking rows by UID. A row found is returned as it is; otherwise one is
 * built, so an unlisted player with score 120 gets Ranking 9999 and Data 120.
 */
#include "net/features/RankOneInfo.h"

#include <algorithm>

#include "data/PlayerData.h"

namespace threefold {

RankOneInfo RankOneInfo::FindSelf(std::span<const RankOneInfo> rows, int userID, int score) {
    const auto row = std::ranges::find(rows, userID, &RankOneInfo::UID);
    if (row != rows.end()) return *row;
    const PlayerData& player = PlayerData::Instance();
    return {.UID = userID,
            .Ranking = UNRANKED,
            .Sex = 1,
            .Head = player.PlayerHead(),
            .Data = score,
            .NickName = player.Nickname(),
            .HeadURL = player.HeadURL()};
}

}  // namespace threefold
