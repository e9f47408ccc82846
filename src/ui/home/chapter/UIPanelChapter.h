#pragma once

#include "framework/services/UIPanelBase.h"

namespace threefold {

class Button;
class ChapterPage;
class Text;

class UIViewChapter : public UIViewBase {
public:
    Ref<ChapterPage> ChapterPage_Main;
    Ref<Button> Btn_LastChapter, Btn_NextChapter, Btn_Restart, Btn_Start, Btn_ToLatest;
    Ref<Text> Txt_Start, Txt_UnlockCondition;
    Ref<Node> Gob_Disable;

    void RegistView() override;
};

// The home screen's chapter page, where the player picks a chapter to start, continue or restart.
class UIPanelChapter : public UIPanelBase<UIDataBase, UIViewChapter> {
public:
    // Each with the chapter id.
    Delegate<void(int)> DelStart;
    Delegate<void(int)> DelContinue;
    Delegate<void(int)> DelRestart;

    void OnInit() override;
    void OnOpen() override;
    // Shows the chapter, and reopens on it from now on.
    void FocusChapter(int index);
    // Shows the chapters and the run as they stand now, as after a run ended behind the screen.
    void Refresh();
    void ForceStart() { OnClickStart(); }

private:
    void ChooseOpeningPosition();
    void OnChapterChanged(int index);
    void RefreshPageBtn();
    int ChosenID() const;
    void OnClickLast();
    void OnClickNext();
    void OnClickToLatest() { FocusChapter(mLatestIndex); }
    void OnClickStart();
    void OnClickRestart();

    int mChosenIndex = 0;
    // Of the chapter in progress; -1 without one.
    int mCurBattleIndex = -1;
    // Of the last chapter that the player may play.
    int mLatestIndex = 0;
    bool mFirstOpen = true;
};

}  // namespace threefold
