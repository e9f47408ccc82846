/*
 * Shows the day's activity points as a bar with chests, above the list of daily tasks. Opening
 * registers Refresh for the task manager's change event and draws once by hand; after that each
 * event redraws the chests, the bar and the list. A click on a chest only asks the manager for the
 * reward, and closing takes the handler off again.
 */
#include "ui/home/tasks/UIPanelTask.h"

#include "data/tables/EconomyTables.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "engine/tween/Tween.h"
#include "framework/dialogs/RewardList.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/NodeSize.h"
#include "ui/home/tasks/TaskList.h"

namespace threefold {

REGISTER_COMPONENT(TaskAPSpot)
REGISTER_COMPONENT(UIPanelTask)

namespace {

constexpr float BAR_WIDTH = 600, FULL_POINTS = 100;

}  // namespace

void TaskAPSpot::InitSpot(int chestID, int points, bool isTaken) {
    const DataTaskActivation& chest = *TableTaskActivation::Instance().GetData(chestID);
    const bool isReached = points >= chest.ActivationCondition;
    mChestID = chestID;
    mIsTaken = isTaken;
    mReward->ConfigCell(chest.ActivationRewardItem.at(0), chest.ActivationRewardNum.at(0));
    mReward->SetTaken(isTaken);
    mTxtNum->SetText(std::to_string(chest.ActivationCondition));
    mGobAvailable->SetActive(isReached && !isTaken);

    const Ref<Node> reward = mReward->GetNode();
    // The pulse loops without end and InitSpot runs again at each refresh. Without the kill,
    // tweens would pile up and a taken chest would go on pulsing; without the reset, it could stay
    // at a size between 1 and 1.1.
    Tween::KillAll(reward);
    reward->SetLocalScale(1);
    if (isReached && !isTaken) Tween::Scale(reward, 1.1f, 0.5f).Ease(Ease::InOutQuad).Loops(-1, LoopType::Yoyo);
    if (isReached) mReward->DelClick = {this, &TaskAPSpot::Claim};
}

// The manager's event redraws the chest once it has been taken.
void TaskAPSpot::Claim() {
    // The click handler is set for every reached chest, taken or not, so this check is what stops
    // a second request.
    if (!mIsTaken) TaskManager::Instance().GetDailyAPReward(mChestID);
}

void UIViewTask::RegistView() {
    DismissableView::RegistView();
    Bind(Txt_Title, "Txt@Title");
    Bind(Txt_DailyAP, "Txt@DailyAP");
    Bind(Rct_DailyAPProgress, "Rct@DailyAPProgress");
    Bind(Ctn_APSpot, "Ctn@APSpot");
    Bind(TaskList_Daily, "TaskList@Daily");
}

void UIPanelTask::OnInit() {
    DismissablePopup::OnInit();
    mAPSpots = CommonUtils::GetChildListFirstLayer<TaskAPSpot>(mUIView->Ctn_APSpot);
    mUIView->TaskList_Daily->DelGo = {this, &UIPanelTask::PopOut};
}

void UIPanelTask::OnOpen() {
    DismissablePopup::OnOpen();
    EventManager::Instance().Register(TaskManager::EVENT_TASK_CHANGED, {this, &UIPanelTask::Refresh});
    Refresh();
}

void UIPanelTask::OnClose() {
    EventManager::Instance().Unregister(TaskManager::EVENT_TASK_CHANGED, {this, &UIPanelTask::Refresh});
    DismissablePopup::OnClose();
}

void UIPanelTask::Refresh() {
    TaskManager& tasks = TaskManager::Instance();
    const std::vector<int>& chests = tasks.DailyAPList();
    // Spots and chests are paired by index. A spot beyond the end of the chest list is hidden and
    // must not be initialised.
    for (std::size_t i = 0; i < mAPSpots.size(); ++i) {
        mAPSpots[i]->GetNode()->SetActive(i < chests.size());
        if (i < chests.size()) mAPSpots[i]->InitSpot(chests[i], tasks.DailyAP, tasks.IsChestTaken(chests[i]));
    }
    // At 600 units for 100 points, 45 points give a width of 270.
    SetWidth(*mUIView->Rct_DailyAPProgress, static_cast<float>(tasks.DailyAP) * BAR_WIDTH / FULL_POINTS);
    mUIView->Txt_DailyAP->SetText(std::to_string(tasks.DailyAP));
    mUIView->TaskList_Daily->LoadData();
}

}  // namespace threefold
