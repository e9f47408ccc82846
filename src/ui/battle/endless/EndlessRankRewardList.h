#pragma once

#include "framework/widgets/NodePool.h"
#include "framework/widgets/RecyclingView.h"
#include "net/features/EndlessRankManager.h"

namespace threefold {

class Text;

// A band of places and what it wins.
class EndlessRankRewardCellView : public RecyclingCell {
    COMPONENT(EndlessRankRewardCellView, Component, Gobs_RewardSortTypes, Gob_SelfCurLevelReward, Tex_Sort, Scroll,
              ReweadCellRoot, ReweadCellPrefab)

public:
    std::vector<Ref<Node>> Gobs_RewardSortTypes;  // Places 1, 2 and 3, then any other band.
    Ref<Node> Gob_SelfCurLevelReward;
    Ref<Text> Tex_Sort;
    Ref<ScrollView> Scroll;
    Ref<Node> ReweadCellRoot, ReweadCellPrefab;

    void SetData(const EndlessRankRewardData& band, int selfRanking);

private:
    static constexpr float WIDTH_OFFSET = 50;

    void ShowPlaces(const EndlessRankRewardData& band);
    void ShowRewards(const ItemPairs& rewards);

    NodePool mRewardCells;
};

// The bands of the daily or the weekly payout.
class EndlessRankRewardList : public RecyclingView<EndlessRankRewardData, EndlessRankRewardCellView> {
    COMPONENT(EndlessRankRewardList, IRecyclingView)

public:
    void SetData(const std::vector<EndlessRankRewardData>& bands, int selfRanking);

private:
    void ConfigCell(EndlessRankRewardCellView& cell, const EndlessRankRewardData& band) override {
        cell.SetData(band, mCurLevel);
    }

    int mCurLevel = 0;  // The player's place.
};

}  // namespace threefold
