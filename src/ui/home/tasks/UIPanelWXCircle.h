#pragma once

#include "data/GameSettings.h"
#include "framework/dialogs/DismissablePopup.h"
#include "ui/home/tasks/TaskRow.h"

namespace threefold {

// One community task.
class CircleTaskItem : public TaskRow {
    COMPONENT(CircleTaskItem, TaskRow, mTxtReward)

public:
    void InitItem(const CircleTaskData& task);
    void RefreshState();

private:
    void OnClickGet() override;

    Ref<Text> mTxtReward;
    CircleTaskData mData;
};

class UIViewWXCircle : public DismissableView {
public:
    Ref<Node> Ctn_Task;
    Ref<Button> Btn_Enter;

    void RegistView() override;
};

// The one-time community tasks. Each visit to the community counts a step for all of them, from zero at each opening.
class UIPanelWXCircle : public DismissablePopup<UIDataBase, UIViewWXCircle> {
public:
    void OnInit() override;
    void OnOpen() override;

private:
    void OnClickEnter();
    void ShowTasks();

    std::vector<Ref<CircleTaskItem>> mTaskItems;
    std::vector<CircleTaskData> mTaskList;
};

}  // namespace threefold
