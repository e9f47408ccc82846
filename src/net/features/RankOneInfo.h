#pragma once

#include <span>
#include <string>

namespace threefold {

// One row of a ranking. Its nickname comes from another player and must be shown literally.
struct RankOneInfo {
    static constexpr int UNRANKED = 9999;

    int UID = 0;
    int Ranking = 0;  // from 1
    int Sex = 0;
    int Head = 0;
    int Data = 0;  // the ranked score
    std::string NickName{};
    std::string HeadURL{};

    // The player's row among the rows, or an unranked one made from the profile.
    static RankOneInfo FindSelf(std::span<const RankOneInfo> rows, int userID, int score);
};

using EndlessRankOneInfo = RankOneInfo;

}  // namespace threefold
