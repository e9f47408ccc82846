#pragma once

#include "ui/home/rank/UIPanelRank.h"

namespace threefold {

// A row of the endless ranking. Others who have not won a level are hidden.
class EndlessRankCellView : public RankCellView {
    COMPONENT(EndlessRankCellView, RankCellView)

public:
    void SetData(const EndlessRankOneInfo& row, int selfUID);
};

// One of the three places on the podium, where the player's own id shows too.
class EndlessRankTopItem : public EndlessRankCellView {
    COMPONENT(EndlessRankTopItem, EndlessRankCellView)

public:
    void SetData(const EndlessRankOneInfo& row, int selfUID);
};

// The places below the podium.
class EndlessRankList : public RecyclingView<EndlessRankOneInfo, EndlessRankCellView> {
    COMPONENT(EndlessRankList, IRecyclingView)

public:
    void SetData(const std::vector<EndlessRankOneInfo>& rows, int selfUID);

private:
    void ConfigCell(EndlessRankCellView& cell, const EndlessRankOneInfo& row) override { cell.SetData(row, mSelfUID); }

    int mSelfUID = 0;
};

}  // namespace threefold
