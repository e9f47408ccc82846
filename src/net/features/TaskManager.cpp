/*
 * Tracks the daily tasks and activity chests, claims their rewards from the server and reports
 * progress to it. Claims go out by ID, and the taken mark is set only when the answer comes, just
 * before the reward is granted and the events are sent. The methods that fill the lists send
 * nothing, so CheckAvailableReward has to be called after them.
 */
#include "net/features/TaskManager.h"

#include <algorithm>

#include "data/tables/EconomyTables.h"
#include "framework/helpers/UIUtils.h"
#include "net/protocol/ProtocolUtils.h"

namespace threefold {
namespace {

constexpr int DAILY_CHEST = 1;

}  // namespace

const std::vector<int>& TaskManager::DailyAPList() {
    // Built from the table on first use and then kept, as Clear leaves it alone.
    if (mDailyAPList.empty()) {
        for (const DataTaskActivation& row : TableTaskActivation::Instance()) {
            if (row.Type == DAILY_CHEST) mDailyAPList.push_back(row.id);
        }
    }
    return mDailyAPList;
}

void TaskManager::Clear() {
    mDailyTaskList.clear();
    mDailyAPTaken.clear();
}

void TaskManager::AddDailyTask(const TaskInfo& task) {
    // A task already listed keeps its old state, so a refresh has to call Clear first.
    if (!FindTask(task.TaskID)) mDailyTaskList.push_back(task);
}

void TaskManager::MarkDailyAPRewardTaken(int chestID) {
    if (!IsChestTaken(chestID)) mDailyAPTaken.push_back(chestID);
}

void TaskManager::CheckAvailableReward() {
    const auto taskWaits = [](const TaskInfo& task) { return task.IsFinished && !task.IsRewardTaken; };
    const auto chestWaits = [this](int chestID) {
        const auto* row = TableTaskActivation::Instance().GetData(chestID);
        // Reaching the condition exactly is enough: with ActivationCondition 60, 60 points open
        // the chest and 59 do not. A chest without a table row never counts.
        return row && DailyAP >= row->ActivationCondition && !IsChestTaken(chestID);
    };
    const bool hasReward =
        std::ranges::any_of(mDailyTaskList, taskWaits) || std::ranges::any_of(DailyAPList(), chestWaits);
    EventManager::Instance().Send(EVENT_TASK_HAS_REWARD, hasReward);
}

void TaskManager::GetDailyTaskReward(int taskID) {
    const auto onTaken = [this, taskID](const ItemPairs& rewards) {
        // Looked up again by ID, since the list may have changed while the answer was under way.
        // The reward is granted even if the task is gone.
        if (TaskInfo* task = FindTask(taskID)) task->IsRewardTaken = true;
        UIUtils::GetReward(rewards);
        CheckAvailableReward();
        EventManager::Instance().Send(EVENT_TASK_CHANGED);
    };
    ProtocolUtils::GetTaskReward(taskID, TaskRewardKind::DailyTask, {this, onTaken});
}

void TaskManager::GetDailyAPReward(int chestID, const Action& done) {
    const auto onTaken = [this, chestID, done](const ItemPairs& rewards) {
        MarkDailyAPRewardTaken(chestID);
        UIUtils::GetReward(rewards);
        EventManager::Instance().Send(EVENT_TASK_CHANGED);
        CheckAvailableReward();
        // Comes last, so that the caller finds the chest marked and the events sent.
        done();
    };
    ProtocolUtils::GetTaskReward(chestID, TaskRewardKind::ActivityChest, {this, onTaken});
}

void TaskManager::AddTaskVal(TaskType type, int conditionID, int amount) {
    // A video may finish a task, whose reward then waits to be taken.
    const Action refresh = type == TaskType::WatchAds ? Action([] { ProtocolUtils::GetTasks(); }) : Action();
    ProtocolUtils::AddTaskVal(type, conditionID, amount, refresh);
}

void TaskManager::CheckCondition(TaskCondition condition, int param, int amount) {
    for (const TaskInfo& task : mDailyTaskList) {
        const DataTask* row = TableTask::Instance().GetData(task.TaskID);
        if (row && row->Condition == condition && (row->ConditionID == 0 || row->ConditionID == param)) {
            // A row with ConditionID 0 accepts any param, and the row's own ConditionID is what
            // goes out: param 7 is then reported as 0.
            AddTaskVal(ConditionToType(condition), row->ConditionID, amount);
        }
    }
}

void TaskManager::CheckCondition(TaskCondition condition, const std::vector<int>& params) {
    for (const int param : params) CheckCondition(condition, param, 1);
}

TaskType TaskManager::ConditionToType(TaskCondition condition) {
    switch (condition) {
        case TaskCondition::PassWithHero:
            return TaskType::PassWithHero;
        case TaskCondition::PassWithTreasure:
            return TaskType::PassWithTreasure;
        case TaskCondition::PassWithUnit:
            return TaskType::PassWithUnit;
        case TaskCondition::MergeUnit:
            return TaskType::MergeUnit;
        case TaskCondition::SummonUnit:
            return TaskType::SummonUnit;
        case TaskCondition::PassWithEquipment:
            return TaskType::PassWithEquipment;
        default:
            // A condition not listed above ends here, which also makes AddTaskVal fetch the tasks
            // again.
            return TaskType::WatchAds;
    }
}

bool TaskManager::IsChestTaken(int chestID) const {
    return std::ranges::count(mDailyAPTaken, chestID) > 0;
}

// The pointer goes stale once the list grows or is cleared, so it must not be kept.
TaskInfo* TaskManager::FindTask(int taskID) {
    const auto found = std::ranges::find(mDailyTaskList, taskID, &TaskInfo::TaskID);
    return found == mDailyTaskList.end() ? nullptr : &*found;
}

}  // namespace threefold
