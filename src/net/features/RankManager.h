#pragma once

#include <vector>

#include "engine/core/Delegate.h"
#include "framework/kernel/EventManager.h"
#include "framework/kernel/Singletons.h"
#include "net/features/RankOneInfo.h"
#include "net/wire/RequestCodes.h"

namespace threefold {

// One ranking as the server sent it.
struct RankSelfInfo {
    int Result = 0;
    RankType Typ = RankType::Level;
    int SelfScore = 0;
    std::vector<RankOneInfo> RankInfoList{};
};

// The level and the treasure ranking. One that has never arrived is empty, with the player unranked.
class RankManager : public D_MonoSingleton<RankManager> {
public:
    static constexpr EventKey<const RankSelfInfo&> EVT_RANK_SELF_INFO{"RankSelfInfo"};

    // The level ranking, the treasure ranking and the player's row in each.
    using BothCallback =
        Delegate<void(const RankSelfInfo&, const RankSelfInfo&, const RankOneInfo&, const RankOneInfo&)>;

    void RankInfoAllGet(const BothCallback& done);
    void RankInfoGet(RankType type, const Delegate<void(const RankSelfInfo&, const RankOneInfo&)>& done);

protected:
    void Initialize() override;

private:
    void OnRankSelfInfoGet(const RankSelfInfo& ranking);

    RankSelfInfo mLevelRankInfo;
    RankSelfInfo mTreasureRankInfo{.Typ = RankType::Treasure};
};

}  // namespace threefold
