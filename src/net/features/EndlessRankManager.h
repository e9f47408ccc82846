#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/kernel/EventManager.h"
#include "framework/kernel/Singletons.h"
#include "net/features/RankOneInfo.h"
#include "net/wire/ItemPairs.h"

namespace threefold {

enum class EndlessRankStateType { Default, Opening, Closing, Reward };

// The week's ranking as the server sent it; times are Unix seconds.
struct EndlessRankChallengeInfo {
    int UID = 0;
    int MyScore = 0;
    EndlessRankStateType RankStateType = EndlessRankStateType::Default;
    int64_t WeekBegin = 0;
    int64_t WeekEnd = 0;
    std::vector<EndlessRankOneInfo> EndlessRankAllInfoList{};
};

// What a band of places wins.
struct EndlessRankRewardData {
    int MinRanking = 0;
    int MaxRanking = 0;
    ItemPairs RankRewardList{};
};

// Opens the endless challenge screen.
struct UIDataEndlessChallengeRank {
    std::vector<EndlessRankOneInfo> Top3RankInfos;
    std::vector<EndlessRankOneInfo> TopOtherRankInfos;
    EndlessRankOneInfo SelfRankInfo;
    bool InProgress = false;  // for the caller to set
    EndlessRankStateType State = EndlessRankStateType::Default;
    int CurSelfLevel = 0;
    int64_t WeekEnd = 0;
};

// Opens the popup of the ranking's rewards.
struct UIDataEndlessRankRewards {
    int CurRewardLevel = 0;  // the player's place, for the caller to set
    std::vector<EndlessRankRewardData> DailyRewardList;
    std::vector<EndlessRankRewardData> WeeklyRewardList;
    int DailyTimeDownCount = 0;  // seconds
    int WeeklyTimeDownCount = 0;
};

// Keeps the endless mode's weekly ranking, and makes the records of its screens from it.
class EndlessRankManager : public D_MonoSingleton<EndlessRankManager> {
public:
    static constexpr EventKey<const EndlessRankChallengeInfo&> EVT_CHALLENGE_INFO{"EndlessRankChallengeInfo"};

    using RankCallback = Delegate<void(UIDataEndlessChallengeRank)>;

    int64_t EndTimestamp() const { return mEndlessRankChallengeInfo.WeekEnd; }
    void RankInfoGet(const RankCallback& done);
    static void SetUIData(const EndlessRankChallengeInfo& ranking, const RankCallback& done);
    void GetRankRewardList2UIData(const Delegate<void(UIDataEndlessRankRewards)>& done);

protected:
    void Initialize() override;

private:
    EndlessRankChallengeInfo mEndlessRankChallengeInfo;
};

}  // namespace threefold
