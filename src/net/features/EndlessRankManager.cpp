/*
 * Stores the ranking that arrives by event and turns it into records for the screens. RankInfoGet
 * sends a request and, on its answer, builds the record from the stored ranking, so the event must
 * have come before that answer. The reward record joins bands from the table with countdowns to
 * local midnights.
 */
#include "net/features/EndlessRankManager.h"

#include <algorithm>

#include "data/PlayerData.h"
#include "data/tables/LevelTables.h"
#include "engine/core/Time.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/Utilities.h"
#include "net/protocol/ProtocolUtils.h"

namespace threefold {
namespace {

constexpr int FIRST_DAILY_ID = 10000;
constexpr int FIRST_WEEKLY_ID = 20000;
constexpr int IDS_PER_RANKING = 10000;

// The ID tells the ranking: 10000 to 19999 are daily bands, 20000 to 29999 weekly ones.
std::vector<EndlessRankRewardData> RewardBands(int firstID) {
    std::vector<EndlessRankRewardData> bands;
    for (const DataEndlessReward& row : TableEndlessReward::Instance()) {
        if (row.ID >= firstID && row.ID < firstID + IDS_PER_RANKING) {
            bands.push_back({row.MinRanking, row.MaxRanking, ToItemPairs(row.Reward)});
        }
    }
    std::ranges::stable_sort(bands, {}, &EndlessRankRewardData::MinRanking);
    return bands;
}

// The first local midnight strictly later than the given time; a time at midnight sharp yields the
// next day's.
TimePoint MidnightAfter(int64_t unixSeconds) {
    std::tm local = Time::ToLocal(unixSeconds);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    // Lets mktime work out daylight saving for the new date, which may differ from today's.
    local.tm_isdst = -1;
    // mktime normalises an overflow: 32 January becomes 1 February.
    ++local.tm_mday;
    return CommonUtils::TimestampToDate(std::mktime(&local));
}

}  // namespace

void EndlessRankManager::Initialize() {
    EventManager::Instance().Register(EVT_CHALLENGE_INFO,
                                      {this, [this](const auto& ranking) { mEndlessRankChallengeInfo = ranking; }});
}

void EndlessRankManager::RankInfoGet(const RankCallback& done) {
    ProtocolUtils::EndlessRankInfoGet(PlayerData::Instance().UserID(),
                                      {this, [this, done] { SetUIData(mEndlessRankChallengeInfo, done); }});
}

void EndlessRankManager::SetUIData(const EndlessRankChallengeInfo& ranking, const RankCallback& done) {
    const auto& rows = ranking.EndlessRankAllInfoList;
    // Stops at the end of a short list: with two rows, Top3RankInfos gets both and
    // TopOtherRankInfos stays empty. The rows are taken in the order they came.
    const auto fourth = std::ranges::next(rows.begin(), 3, rows.end());
    UIDataEndlessChallengeRank data;
    data.Top3RankInfos.assign(rows.begin(), fourth);
    data.TopOtherRankInfos.assign(fourth, rows.end());
    data.SelfRankInfo = RankOneInfo::FindSelf(rows, ranking.UID, ranking.MyScore);
    data.CurSelfLevel = data.SelfRankInfo.Data;
    data.State = ranking.RankStateType;
    data.WeekEnd = ranking.WeekEnd;
    done(data);
}

// Both countdowns start from the time in the server's answer. Without a stored week end the weekly
// one stays 0.
void EndlessRankManager::GetRankRewardList2UIData(const Delegate<void(UIDataEndlessRankRewards)>& done) {
    ProtocolUtils::CurServerTimeGet(
        {this, [this, done](TimePoint now, int64_t) {
             UIDataEndlessRankRewards data;
             data.DailyRewardList = RewardBands(FIRST_DAILY_ID);
             data.WeeklyRewardList = RewardBands(FIRST_WEEKLY_ID);
             data.DailyTimeDownCount = Utilities::GetSubSeconds(now, MidnightAfter(CommonUtils::DateToTimestamp(now)));
             // A week that ends at midnight sharp ends at that one.
             if (EndTimestamp() > 0)
                 data.WeeklyTimeDownCount = Utilities::GetSubSeconds(now, MidnightAfter(EndTimestamp() - 1));
             done(data);
         }});
}

}  // namespace threefold
