/*
 * Declares the ranking popup and its parts. UIDataRank brings both rankings at once, so a change
 * of tab needs no new request. UIPanelRank hands the chosen one to RankList, whose rows are
 * RankCellViews, and a further RankCellView outside the list shows the player's own row.
 */
#pragma once

#include "framework/dialogs/DismissablePopup.h"
#include "framework/widgets/RecyclingView.h"
#include "net/features/RankManager.h"

namespace threefold {

class Image;
class TabButton;
class Text;
class WebImage;

// The picture behind a place.
enum class RankItemType { Gold = 1, Silver = 2, Bronze = 3, Common = 4, Unranked = 101 };

// One player's row of a ranking.
class RankCellView : public RecyclingCell {
    COMPONENT(RankCellView, Component, Gobs_RankingType, Tex_Ranking, Img_Head, WImg_Head, Tex_Name, Tex_UID, Tex_Score,
              Gob_SelfShow)

public:
    // The type decides how row.Data is worded: as chapter and level for Level, as a plain number
    // otherwise.
    void SetData(RankType type, const RankOneInfo& row, int selfUID);
    void SetRankIsSelfState(bool isSelf) { Gob_SelfShow->SetActive(isSelf); }

protected:
    // All but the score, which each ranking words in its own way.
    void ShowPlayer(const RankOneInfo& row, int selfUID);

    Ref<Text> Tex_UID, Tex_Score;

private:
    void ShowPlace(int place);

    // In the order of RankItemType, with the picture for Unranked last.
    std::vector<Ref<Node>> Gobs_RankingType;
    Ref<Text> Tex_Ranking, Tex_Name;
    Ref<Image> Img_Head;
    Ref<WebImage> WImg_Head;
    Ref<Node> Gob_SelfShow;
};

class RankList : public RecyclingView<RankOneInfo, RankCellView> {
    COMPONENT(RankList, IRecyclingView, mGobEmpty)

public:
    void SetData(RankType type, const std::vector<RankOneInfo>& rows, int selfUID);

private:
    // Rows carry neither the ranking's type nor the player's UID, so both come from the members
    // that SetData keeps.
    void ConfigCell(RankCellView& cell, const RankOneInfo& row) override { cell.SetData(mRankType, row, mSelfUID); }

    Ref<Node> mGobEmpty;
    RankType mRankType = RankType::Level;
    int mSelfUID = 0;
};

struct UIDataRank {
    RankSelfInfo LevelRankInfo{};
    RankSelfInfo TreasureRankInfo{};
    // Also the source of the UID by which the player is recognised within the list.
    RankOneInfo LevelSelfRankInfo{};
    RankOneInfo TreasureSelfRankInfo{};
};

class UIViewRank : public DismissableView {
public:
    Ref<RankList> RankList_ShowPanel;
    Ref<Text> Text_Info;
    Ref<RankCellView> RankCellView_SelfInfo;
    Ref<Node> Ctn_TypeTabs;

    void RegistView() override;
};

// The level and the treasure ranking, with the player's own row below them.
class UIPanelRank : public DismissablePopup<UIDataRank, UIViewRank> {
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnClickTab(int index);
    void ShowTab(RankType type);

    std::vector<Ref<TabButton>> mRankTypeTab;
    // Max means that no ranking is shown, before the first opening and after each closing.
    RankType mCurRankType = RankType::Max;
};

}  // namespace threefold
