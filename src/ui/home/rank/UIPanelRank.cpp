/*
 * Fills the ranking popup. ShowTab picks one of the two rankings already in mUIData and passes it
 * to the list and to the player's own row; both draw through RankCellView. A row's UID is compared
 * with the player's to mark it and to decide what it hides.
 */
#include "ui/home/rank/UIPanelRank.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/ShowOnly.h"
#include "framework/helpers/Utilities.h"
#include "framework/services/LanguageExtension.h"
#include "framework/widgets/TabButton.h"
#include "framework/widgets/WebImage.h"
#include "ui/home/main/PlayerHead.h"

namespace threefold {

REGISTER_COMPONENT(RankCellView)
REGISTER_COMPONENT(RankList)
REGISTER_COMPONENT(UIPanelRank)

namespace {

// A level score is the chapter's id times LEVEL_CHECK plus the level's index, and chapter ids count from 9001.
constexpr int ID_CHECK = 9'000'000, LEVEL_CHECK = 1000;
constexpr int LAST_RANKED_PLACE = 100;

// Places count from 1: 1 to 3 give Gold, Silver and Bronze, 4 to 100 are capped to Common, and 101
// onwards is Unranked.
RankItemType GetRankingType(int place) {
    if (place > LAST_RANKED_PLACE) return RankItemType::Unranked;
    return std::min(static_cast<RankItemType>(place), RankItemType::Common);
}

}  // namespace

void RankCellView::ShowPlayer(const RankOneInfo& row, int selfUID) {
    const bool isSelf = row.UID == selfUID;
    // Cells are reused, and SetData may have hidden this one for its former row.
    GetNode()->SetActive(true);
    ShowPlace(row.Ranking);
    ShowHead(Img_Head, WImg_Head, row.Head, row.HeadURL);
    // A player without a nickname is called by the general word for a player followed by the UID.
    Tex_Name->SetText(row.NickName.empty() ? BQUtils::GetLangTxt("Rank_Player") + std::to_string(row.UID)
                                           : row.NickName);
    Tex_UID->SetText(Format("UID:{0}", row.UID));
    Tex_UID->GetNode()->SetActive(!isSelf);
    SetRankIsSelfState(isSelf);
}

void RankCellView::SetData(RankType type, const RankOneInfo& row, int selfUID) {
    ShowPlayer(row, selfUID);
    if (type != RankType::Level) return Tex_Score->SetText(std::to_string(row.Data));
    // 9003004 leaves 3004 after ID_CHECK, which gives chapter 3 and index 4, shown as 3-5 because
    // indexes count from 0. A score of 0 has no chapter and stays 0-0.
    const int chapter = row.Data % ID_CHECK / LEVEL_CHECK, levelIndex = row.Data % LEVEL_CHECK;
    Tex_Score->SetText(Format("{0}-{1}", chapter, chapter != 0 ? levelIndex + 1 : levelIndex));
    // Must follow ShowPlayer, which switches the node on. Other players without a chapter are
    // hidden, but the player's own row stays.
    if (chapter == 0 && row.UID != selfUID) GetNode()->SetActive(false);
}

void RankCellView::ShowPlace(int place) {
    const RankItemType type = GetRankingType(place);
    const int count = static_cast<int>(Gobs_RankingType.size());
    // Gold to Common take pictures 0 to 3. Unranked has the value 101, which is no position in the
    // list, so it takes the last picture.
    const int shown = type == RankItemType::Unranked ? count - 1 : static_cast<int>(type) - 1;
    ShowOnly(Gobs_RankingType, shown);
    Tex_Ranking->SetText(std::to_string(place));
}

void RankList::SetData(RankType type, const std::vector<RankOneInfo>& rows, int selfUID) {
    // The type and the UID are set before Load, because ConfigCell reads them when it fills a row.
    mRankType = type;
    mSelfUID = selfUID;
    mGobEmpty->SetActive(rows.empty());
    Load(rows);
}

void UIViewRank::RegistView() {
    DismissableView::RegistView();
    Bind(RankList_ShowPanel, "RankList@ShowPanel");
    Bind(Text_Info, "Text@Info");
    Bind(RankCellView_SelfInfo, "RankCellView@SelfInfo");
    Bind(Ctn_TypeTabs, "Ctn@TypeTabs");
}

void UIPanelRank::OnInit() {
    DismissablePopup::OnInit();
    mRankTypeTab = CommonUtils::GetChildList<TabButton>(mUIView->Ctn_TypeTabs);
    for (const auto& tab : mRankTypeTab) tab->DelClick = {this, &UIPanelRank::OnClickTab};
    mUIView->RankList_ShowPanel->Init();
}

void UIPanelRank::OnOpen() {
    DismissablePopup::OnOpen();
    // Calls ShowTab directly, so the level ranking is drawn whatever mCurRankType holds.
    ShowTab(RankType::Level);
    Utilities::SetByTime(0.1f, {this, [this] { mUIView->RankList_ShowPanel->Skip2Target(0); }});
}

void UIPanelRank::OnClose() {
    mCurRankType = RankType::Max;
    DismissablePopup::OnClose();
}

void UIPanelRank::OnClickTab(int index) {
    // The tab's index is cast to the ranking, so the tabs must stand in the order of RankType.
    if (const auto type = static_cast<RankType>(index); type != mCurRankType) ShowTab(type);
}

void UIPanelRank::ShowTab(RankType type) {
    mCurRankType = type;
    TabButton::SetOnlyOn(mRankTypeTab, static_cast<int>(type));

    const bool isLevel = type == RankType::Level;
    const RankSelfInfo& ranking = isLevel ? mUIData.LevelRankInfo : mUIData.TreasureRankInfo;
    const RankOneInfo& self = isLevel ? mUIData.LevelSelfRankInfo : mUIData.TreasureSelfRankInfo;
    LanguageExtension::SetLangText(mUIView->Text_Info, isLevel ? "Rank_Level" : "Rank_Treasure");
    mUIView->RankList_ShowPanel->SetData(type, ranking.RankInfoList, self.UID);
    // Comparing the row with its own UID makes it count as the player's: it gets the self mark,
    // hides the UID and stays visible without a chapter.
    mUIView->RankCellView_SelfInfo->SetData(type, self, self.UID);
}

}  // namespace threefold
