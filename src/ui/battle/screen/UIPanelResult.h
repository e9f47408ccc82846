#pragma once

#include "framework/services/UIPanelPop.h"
#include "net/protocol/ProtocolUtils.h"

namespace threefold {

struct ShownResult;
class Button;
class Text;

struct UIDataResult {
    bool IsWin = false;
    int ChapterID = 0;
    int LevelIdx = 0;
    int DiamondReward = 0;  // Before the doubling of a first pass.
    int RecastStoneRward = 0;
    bool IsFirstPass = false;
    bool CanRevive = true;
    // Its doubling's video has been watched, and the claim may be made already.
    bool IsDoubleDue = false;
    std::int64_t WeekEnd = 0;  // Of an endless run's result; 0 takes the stored run's.
    int Run = 0;               // The server's number of the run whose result it is; 0 for none known.
};

class UIViewResult : public UIViewBase {
public:
    Ref<Node> Gob_WinTop, Gob_LoseTop, Gob_EndTop, Gob_Center;
    Ref<Node> Gob_Revive, Gob_BlessNotFull, Gob_BlessFull;
    Ref<Button> Btn_Revive, Btn_No;
    Ref<Node> Gob_Reward, Gob_ADIcon, Gob_FirstPassReward, Gob_NormalReward, Gob_RecastStone;
    Ref<Button> Btn_Get, Btn_Double;
    Ref<Text> Txt_FirstPassReward, Txt_NormalReward, Txt_RecastStone;

    void RegistView() override;
};

// The end of a run: the offer of a revive after a loss, and the reward, which a video doubles. It shows what has been
// booked (see ResultBooking), and books nothing itself.
class UIPanelResult : public UIPanelPop<UIDataResult, UIViewResult> {
public:
    Action DelBackHome;
    Action DelRevive;
    Action DelRejectRevive;  // Settles the run, and then calls ShowResult.

    void OnInit() override;
    void OnOpen() override;

    // Shows the reward, once it has been booked.
    void ShowResult(int rwdDiamond, int rwdRecastStone);
    const UIDataResult& Data() const { return mUIData; }
    // The run that the server settled, which the double names.
    void NameRun(int run) { mUIData.Run = run; }
    // The open data that shows a kept result again, and the other way round.
    static UIDataResult DataOf(const ShownResult& shown);
    static ShownResult ShownOf(const UIDataResult& data);
    void ForceDouble() { OnClickDouble(); }

private:
    void ShowRevive();
    void OnClickGet();
    // An advert that doubles nothing is not offered.
    bool CanDouble() const;
    void OnClickDouble();
    void OnClickNo();
    void OnClickRevive();
    void KeepDoubleDue();
    void AskForDouble();
    void GetDoubleReward(const ProtocolUtils::Settlement& paid);
    // The claim was refused: the server holds no doubling for it, because it paid it before a quit or another result
    // has replaced it.
    void OnDoubleRefused();
    int Diamonds() const { return mUIData.DiamondReward * mFirstPassMultiple; }

    int mFirstPassMultiple = 1;
    bool mIsEndless = false;
    // The revive offer has been answered, by a tap on "No" or by a revive's video.
    bool mHasDecided = false;
};

}  // namespace threefold
