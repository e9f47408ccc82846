#pragma once

#include "net/features/TaskManager.h"
#include "ui/home/tasks/TaskRow.h"

namespace threefold {

class RewardCell;
struct DataTask;

// One daily task.
class TaskCell : public TaskRow {
    COMPONENT(TaskCell, TaskRow, mTxtAP, mTxtGo, mGobAPTaken, mReward)

public:
    // For the tasks that are done on another page of the home screen.
    Delegate<void(TaskCondition)> DelGo;

    void ConfigCell(const TaskInfo& info);
    void RefreshState();

private:
    void Awake() override;
    void OnClickGet() override;
    void OnClickGo();

    Ref<Text> mTxtAP, mTxtGo;
    Ref<Node> mGobAPTaken;
    Ref<RewardCell> mReward;
    const DataTask* mData = nullptr;
    TaskInfo mInfo;
};

// The task manager's daily tasks.
class TaskList : public ListView<TaskCell> {
    COMPONENT(TaskList, IListView)

public:
    // Runs before the home screen turns to a task's page.
    Action DelGo;

    int Count() const override;
    void OnClickGo(TaskCondition condition);

private:
    void ConfigCell(TaskCell& cell) override;
};

}  // namespace threefold
