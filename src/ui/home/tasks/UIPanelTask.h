#pragma once

#include "framework/dialogs/DismissablePopup.h"

namespace threefold {

class RewardCell;
class TaskList;
class Text;

// A chest on the bar of activity points.
class TaskAPSpot : public Component {
    COMPONENT(TaskAPSpot, Component, mReward, mTxtNum, mGobAvailable)

public:
    void InitSpot(int chestID, int points, bool isTaken);

private:
    void Claim();

    Ref<RewardCell> mReward;
    Ref<Text> mTxtNum;
    Ref<Node> mGobAvailable;
    int mChestID = 0;
    bool mIsTaken = false;
};

class UIViewTask : public DismissableView {
public:
    Ref<Text> Txt_Title, Txt_DailyAP;
    Ref<Node> Rct_DailyAPProgress, Ctn_APSpot;
    Ref<TaskList> TaskList_Daily;

    void RegistView() override;
};

// The day's tasks, and the chests that their activity points open.
class UIPanelTask : public DismissablePopup<UIDataBase, UIViewTask> {
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void Refresh();

private:
    std::vector<Ref<TaskAPSpot>> mAPSpots;
};

}  // namespace threefold
