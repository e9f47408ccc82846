/*
 * Keeps the chapter pager, its buttons and the player's remembered position in step. Refresh works
 * out which page holds the run in progress and which is the furthest playable one, then moves the
 * pager; OnChapterChanged stores the page it is given and sets the buttons from those two indices.
 * Start, continue and restart leave through the delegates with a chapter id, while the paging
 * itself works with indices from 0.
 */
#include "ui/home/chapter/UIPanelChapter.h"

#include <algorithm>
#include <utility>

#include "battle/run/BattleChapter.h"
#include "data/PlayerData.h"
#include "data/tables/LevelTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "sdk/game/SDKManager.h"
#include "ui/home/chapter/ChapterPage.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelChapter)

namespace {

void Ask(std::string_view questionKey, Action onYes) {
    UIUtils::ShowConfirm(BQUtils::GetLangTxt("Common_Tip"), BQUtils::GetLangTxt(questionKey), std::move(onYes));
}

}  // namespace

void UIViewChapter::RegistView() {
    Bind(ChapterPage_Main, "Content/Chapter/ChapterPage@Main");
    Bind(Btn_LastChapter, "Content/Chapter/Btn@LastChapter");
    Bind(Btn_NextChapter, "Content/Chapter/Btn@NextChapter");
    Bind(Btn_Restart, "Content/Chapter/Btn@Restart");
    Bind(Btn_Start, "Content/Chapter/Btn@Start");
    Bind(Txt_Start, "Content/Chapter/Btn@Start/Txt@Start");
    Bind(Btn_ToLatest, "Content/Chapter/Btn@ToLatest");
    Bind(Gob_Disable, "Content/Chapter/Gob@Disable");
    Bind(Txt_UnlockCondition, "Content/Chapter/Gob@Disable/Txt@UnlockCondition");
}

void UIPanelChapter::OnInit() {
    UIPanelBase::OnInit();
    UIUtils::BindBtn(mUIView->Btn_LastChapter, {this, &UIPanelChapter::OnClickLast});
    UIUtils::BindBtn(mUIView->Btn_NextChapter, {this, &UIPanelChapter::OnClickNext});
    UIUtils::BindBtn(mUIView->Btn_ToLatest, {this, &UIPanelChapter::OnClickToLatest});
    UIUtils::BindBtn(mUIView->Btn_Start, {this, &UIPanelChapter::OnClickStart});
    UIUtils::BindBtn(mUIView->Btn_Restart, {this, &UIPanelChapter::OnClickRestart});
    mUIView->ChapterPage_Main->OnPageChanged = {this, &UIPanelChapter::OnChapterChanged};
}

void UIPanelChapter::OnOpen() {
    UIPanelBase::OnOpen();
    Refresh();
    SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_HomeGems);
}

void UIPanelChapter::Refresh() {
    ChapterPage& pager = *mUIView->ChapterPage_Main;
    // The ids below come from the pager's lists, which are empty until this has run.
    pager.InitData();
    const std::vector<int>& ids = pager.ChapterIDs();
    const auto inProgress = std::ranges::find(ids, BattleChapter::Instance().CurChapterID);
    // A current chapter id that has no page gives -1, the same as no run at all.
    mCurBattleIndex = inProgress == ids.end() ? -1 : static_cast<int>(inProgress - ids.begin());
    const int passed = PlayerData::Instance().UnlockedChapterCount();
    // One row of the table is the tutorial.
    const bool hasPassedAll = passed >= TableChapter::Instance().Count() - 1;
    // The count doubles as the index of the next chapter: 3 gives index 3, the fourth page. With
    // 10 pages, a count of 10 would point past the end, so it falls back to 9.
    mLatestIndex = hasPassedAll ? passed - 1 : passed;
    // Has to come before the paging below, which reads the position chosen here.
    ChooseOpeningPosition();

    pager.LoadData();
    pager.DataPageTo(PlayerData::Instance().CurChapterPos());
    RefreshPageBtn();
}

void UIPanelChapter::ChooseOpeningPosition() {
    PlayerData& player = PlayerData::Instance();
    // Cleared on the first call whichever branch follows, so that a later refresh leaves the
    // player's own choice of page alone.
    const bool isFirstOpen = std::exchange(mFirstOpen, false);
    // A negative position stands for none chosen yet; the run in progress is then preferred to the
    // latest chapter.
    if (player.CurChapterPos() < 0) {
        player.SetCurChapterPos(mCurBattleIndex < 0 ? mLatestIndex : mCurBattleIndex);
    } else if (isFirstOpen && mCurBattleIndex > 0) {
        player.SetCurChapterPos(mCurBattleIndex);
    }
}

void UIPanelChapter::FocusChapter(int index) {
    PlayerData::Instance().SetCurChapterPos(index);
    mUIView->ChapterPage_Main->DataPageTo(index);
}

void UIPanelChapter::OnChapterChanged(int index) {
    mChosenIndex = index;
    const bool isLocked = index > mLatestIndex;
    const bool isInProgress = index == mCurBattleIndex;
    mUIView->Btn_Restart->GetNode()->SetActive(!isLocked && isInProgress);
    mUIView->Btn_Start->GetNode()->SetActive(!isLocked);
    mUIView->Gob_Disable->SetActive(isLocked);
    if (isLocked) {
        // Counted from 0, the index equals the number of the chapter before: page index 3 is
        // chapter 4, and the text is given 3.
        LanguageExtension::SetLangText(mUIView->Txt_UnlockCondition, "Main_PassUnlock", index);
    } else {
        LanguageExtension::SetLangText(mUIView->Txt_Start, isInProgress ? "Main_Continue" : "Main_Start");
        mUIView->Txt_UnlockCondition->SetText("");
    }
    mUIView->Btn_ToLatest->GetNode()->SetActive(index != mLatestIndex);
    RefreshPageBtn();
}

void UIPanelChapter::RefreshPageBtn() {
    mUIView->Btn_LastChapter->GetNode()->SetActive(mChosenIndex > 0);
    mUIView->Btn_NextChapter->GetNode()->SetActive(mChosenIndex < mUIView->ChapterPage_Main->PageCount() - 1);
}

int UIPanelChapter::ChosenID() const {
    return mUIView->ChapterPage_Main->ChapterIDs().at(mChosenIndex);
}

void UIPanelChapter::OnClickLast() {
    mUIView->ChapterPage_Main->LastPage();
    // Read back after the move, so that the pager decides where it ends up.
    PlayerData::Instance().SetCurChapterPos(mUIView->ChapterPage_Main->DataPageIndex());
}

void UIPanelChapter::OnClickNext() {
    mUIView->ChapterPage_Main->NextPage();
    PlayerData::Instance().SetCurChapterPos(mUIView->ChapterPage_Main->DataPageIndex());
}

void UIPanelChapter::OnClickStart() {
    const int chosen = ChosenID();
    // An id of 0 or less means no run, and the start goes straight through. With chapter 5 in
    // progress, choosing 5 continues it, while choosing 6 starts only after the player has agreed.
    const int inProgress = BattleChapter::Instance().CurChapterID;
    if (inProgress <= 0) {
        DelStart(chosen);
    } else if (inProgress == chosen) {
        DelContinue(chosen);
    } else {
        Ask("Main_LevelInProgressTip", {this, [this, chosen] { DelStart(chosen); }});
    }
}

// The chapter that the button stood for: the page may settle on another while the question is open.
void UIPanelChapter::OnClickRestart() {
    Ask("Main_LevelRestartTip", {this, [this, chosen = ChosenID()] { DelRestart(chosen); }});
}

}  // namespace threefold
