/*
 * Stores the level and treasure rankings as their event brings them and answers requests from the
 * stored copies, adding the player's own row. The request callbacks carry no data, so they rely on
 * the event having filled the ranking first.
 */
#include "net/features/RankManager.h"

#include "data/PlayerData.h"
#include "net/protocol/ProtocolUtils.h"

namespace threefold {
namespace {

RankOneInfo SelfRankInfo(const RankSelfInfo& ranking) {
    return RankOneInfo::FindSelf(ranking.RankInfoList, PlayerData::Instance().UserID(), ranking.SelfScore);
}

}  // namespace

void RankManager::Initialize() {
    EventManager::Instance().Register(EVT_RANK_SELF_INFO, {this, &RankManager::OnRankSelfInfoGet});
}

void RankManager::RankInfoAllGet(const BothCallback& done) {
    const Action passBoth{this, [this, done] {
                              done(mLevelRankInfo, mTreasureRankInfo, SelfRankInfo(mLevelRankInfo),
                                   SelfRankInfo(mTreasureRankInfo));
                          }};
    // The treasure ranking is asked for only once the level one has been answered, so passBoth
    // runs after both.
    ProtocolUtils::RankInfoGet(RankType::Level,
                               [passBoth] { ProtocolUtils::RankInfoGet(RankType::Treasure, passBoth); });
}

void RankManager::RankInfoGet(RankType type, const Delegate<void(const RankSelfInfo&, const RankOneInfo&)>& done) {
    // Refers to the member rather than a copy, so the callback reads what the answer has put
    // there.
    const RankSelfInfo& ranking = type == RankType::Level ? mLevelRankInfo : mTreasureRankInfo;
    ProtocolUtils::RankInfoGet(type, {this, [&ranking, done] { done(ranking, SelfRankInfo(ranking)); }});
}

void RankManager::OnRankSelfInfoGet(const RankSelfInfo& ranking) {
    if (ranking.Typ == RankType::Level) mLevelRankInfo = ranking;
    if (ranking.Typ == RankType::Treasure) mTreasureRankInfo = ranking;
}

}  // namespace threefold
