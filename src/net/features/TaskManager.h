/*
 * Holds the daily tasks, the activity points and the chests already taken. The lists are exposed
 * as const references and changed through methods, whereas DailyAP is written directly, so
 * CheckAvailableReward must be called after changing it.
 */
#pragma once

#include <vector>

#include "data/tables/GameEnums.h"
#include "engine/core/Delegate.h"
#include "framework/kernel/EventManager.h"
#include "framework/kernel/Singletons.h"
#include "net/wire/RequestCodes.h"

namespace threefold {

// The state of one daily task.
struct TaskInfo {
    int TaskID = 0;
    int ProgressCount = 0;
    bool IsFinished = false;  // the server clears it once the reward is taken
    // TaskManager sets it when the reward answer arrives, so the task stops counting as waiting
    // even while IsFinished is still true.
    bool IsRewardTaken = false;
};

// The daily tasks and the chests that their activity points open.
class TaskManager : public D_MonoSingleton<TaskManager> {
public:
    static constexpr EventKey<bool> EVENT_TASK_HAS_REWARD{"Task_Has_Reward"};
    static constexpr EventKey<> EVENT_TASK_CHANGED{"Task_Changed"};

    int DailyAP = 0;

    const std::vector<TaskInfo>& DailyTasks() const { return mDailyTaskList; }
    // Not const, because the first call fills mDailyAPList.
    const std::vector<int>& DailyAPList();
    const std::vector<int>& DailyAPTaken() const { return mDailyAPTaken; }
    bool IsChestTaken(int chestID) const;

    void Clear();
    void AddDailyTask(const TaskInfo& task);
    void MarkDailyAPRewardTaken(int chestID);
    void CheckAvailableReward();

    void GetDailyTaskReward(int taskID);
    void GetDailyAPReward(int chestID, const Action& done = {});

    void AddTaskVal(TaskType type, int conditionID, int amount);
    void CheckCondition(TaskCondition condition, int param, int amount);
    void CheckCondition(TaskCondition condition, const std::vector<int>& params);
    static TaskType ConditionToType(TaskCondition condition);

private:
    TaskInfo* FindTask(int taskID);

    std::vector<TaskInfo> mDailyTaskList;
    // Table ids of the daily chests, taken or not; mDailyAPTaken holds those already claimed.
    std::vector<int> mDailyAPList;
    std::vector<int> mDailyAPTaken;
};

}  // namespace threefold
