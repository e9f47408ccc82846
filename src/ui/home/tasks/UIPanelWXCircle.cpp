/*
 * Shows tasks whose progress is kept as a note in the player data. Opening copies the tasks from
 * the settings and sets their notes to zero, a press of the enter button adds to the notes of all
 * tasks at once, and both redraw the rows from those notes. Each row claims its own reward and
 * then redraws itself.
 */
#include "ui/home/tasks/UIPanelWXCircle.h"

#include "data/Const.h"
#include "data/PlayerData.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/CommonUtils.h"
#include "net/protocol/ProtocolUtils.h"
#include "ui/home/ServerText.h"

namespace threefold {

REGISTER_COMPONENT(CircleTaskItem)
REGISTER_COMPONENT(UIPanelWXCircle)

void CircleTaskItem::InitItem(const CircleTaskData& task) {
    mData = task;
    mTxtTaskName->SetText(TranslateServerText(task.TaskName));
    mTxtReward->SetText(std::to_string(task.Reward));
    RefreshState();
}

void CircleTaskItem::RefreshState() {
    const PlayerData& player = PlayerData::Instance();
    const int steps = player.GetNote(mData.NoteKey());
    ShowState({.Count = steps,
               .Needed = mData.NeedCount,
               .IsFinished = steps >= mData.NeedCount,
               .IsTaken = player.IsRewardTaken(mData.RwdType)});
}

void CircleTaskItem::OnClickGet() {
    const auto onGranted = [this](int diamonds) {
        // The reward has to be marked as taken before RefreshState, which reads the mark back and
        // hides the claim button because of it.
        PlayerData::Instance().TakeReward(mData.RwdType);
        UIUtils::GetReward({{static_cast<int>(ItemType::Diamond), diamonds}});
        EventManager::Instance().Send(Const::Event::REFRESH_WXCIRCLE);
        RefreshState();
    };
    ProtocolUtils::GetReward(mData.RwdType, {this, onGranted});
}

void UIViewWXCircle::RegistView() {
    DismissableView::RegistView();
    Bind(Ctn_Task, "Ctn@Task");
    Bind(Btn_Enter, "Btn@Enter");
}

void UIPanelWXCircle::OnInit() {
    DismissablePopup::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Enter, {this, &UIPanelWXCircle::OnClickEnter});
    mTaskItems = CommonUtils::GetChildListFirstLayer<CircleTaskItem>(mUIView->Ctn_Task);
}

void UIPanelWXCircle::OnOpen() {
    DismissablePopup::OnOpen();
    mTaskList = BQGame::GetSettings<GameSettings>().CircleTaskList;
    // The reset comes before ShowTasks, since the rows read the notes as they are filled. Taken
    // rewards are looked up by reward type instead, and ShowState draws such a row as full even at
    // zero steps.
    for (const CircleTaskData& task : mTaskList) PlayerData::Instance().SetNote(task.NoteKey(), 0);
    ShowTasks();
}

void UIPanelWXCircle::OnClickEnter() {
    for (const CircleTaskData& task : mTaskList) PlayerData::Instance().AddNote(task.NoteKey());
    ShowTasks();
}

void UIPanelWXCircle::ShowTasks() {
    for (std::size_t i = 0; i < mTaskItems.size(); ++i) {
        mTaskItems[i]->GetNode()->SetActive(i < mTaskList.size());
        if (i < mTaskList.size()) mTaskItems[i]->InitItem(mTaskList[i]);
    }
}

}  // namespace threefold
