/*
 * Draws daily tasks and sends the player to where a task can be worked on. TaskList gives each
 * cell its task from TaskManager by index, and the cell joins it with the table row for that task.
 * A go click either opens a detail panel straight from the cell or passes through the cell's DelGo
 * to the list, which switches the home tab.
 */
#include "ui/home/tasks/TaskList.h"

#include "data/Const.h"
#include "data/tables/EconomyTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/dialogs/RewardList.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "ui/battle/details/UIPanelEquipmentDetail.h"
#include "ui/battle/details/UIPanelUnitDetail.h"
#include "ui/battle/heroes/UIPanelHeroDetail.h"
#include "ui/battle/treasures/UIPanelTreasureDetail.h"
#include "ui/home/main/UIPanelMain.h"

namespace threefold {

REGISTER_COMPONENT(TaskCell)
REGISTER_COMPONENT(TaskList)

namespace {

// The four conditions with a label of their own are the ones for which OnClickGo opens a detail
// panel; a change to one switch usually needs the same change in the other.
const char* GoKeyOf(TaskCondition condition) {
    switch (condition) {
        case TaskCondition::PassWithUnit:
            return "Task_CheckUnit";
        case TaskCondition::PassWithTreasure:
            return "Task_CheckTreasure";
        case TaskCondition::PassWithHero:
            return "Task_CheckHero";
        case TaskCondition::PassWithEquipment:
            return "Task_CheckEquipment";
        default:
            return "Task_Go";
    }
}

// Conditions without a tab of their own lead to the chapter page. For example, ConsumeDiamond goes
// to the treasure page, while a PassWithHero task does not get here because its cell opens the
// hero panel.
int HomeTabOf(TaskCondition condition) {
    using enum MainPageView::Page;
    if (condition == TaskCondition::DrawHero) return HERO_PAGE;
    if (condition == TaskCondition::ConsumeDiamond || condition == TaskCondition::DrawTreasure) return TREASURE_PAGE;
    return CHAPTER_PAGE;
}

}  // namespace

void TaskCell::Awake() {
    TaskRow::Awake();
    UIUtils::BindBtn(mBtnGo, {this, &TaskCell::OnClickGo});
}

void TaskCell::ConfigCell(const TaskInfo& info) {
    mInfo = info;
    mData = TableTask::Instance().GetData(info.TaskID);
    // The server may know tasks that this version does not.
    if (!mData) return GetNode()->SetActive(false);

    LanguageExtension::SetText(mTxtTaskName, Const::Name::GetTaskDesc(info.TaskID));
    LanguageExtension::SetLangText(mTxtGo, GoKeyOf(mData->Condition));
    mTxtAP->SetText(std::to_string(mData->TaskActivation));
    // Just the first reward is drawn, so a table row needs at least one item and one number.
    mReward->ConfigCell(mData->TaskRewardItem.at(0), mData->TaskRewardNum.at(0));
    mReward->SetTaken(info.IsRewardTaken);
    mGobAPTaken->SetActive(info.IsRewardTaken);
    RefreshState();
}

// Reads mData without a check, so it may run only after ConfigCell has found the table row. The
// progress comes from mInfo, the amount needed from the table.
void TaskCell::RefreshState() {
    ShowState({.Count = mInfo.ProgressCount,
               .Needed = mData->ConditionVal,
               .IsFinished = mInfo.IsFinished,
               .IsTaken = mInfo.IsRewardTaken});
}

void TaskCell::OnClickGet() {
    // Nothing is redrawn here; the cell shows the reward as taken when ConfigCell next receives a
    // task with IsRewardTaken set.
    TaskManager::Instance().GetDailyTaskReward(mInfo.TaskID);
}

void TaskCell::OnClickGo() {
    // What this ID refers to depends on the condition: a hero, a treasure, a unit or a piece of
    // equipment.
    const int id = mData->ConditionID;
    switch (mData->Condition) {
        case TaskCondition::PassWithHero:
            BQUtils::OpenPanel<UIPanelHeroDetail>({.HeroID = id});
            break;
        case TaskCondition::PassWithTreasure:
            BQUtils::OpenPanel<UIPanelTreasureDetail>({.TreasureID = id, .OpType = TreasureOpType::Check});
            break;
        case TaskCondition::PassWithUnit:
            BQUtils::OpenPanel<UIPanelUnitDetail>(UIDataUnitDetail::ViewOf(id, false));
            break;
        case TaskCondition::PassWithEquipment:
            BQUtils::OpenPanel<UIPanelEquipmentDetail>({.EquipmentID = id});
            break;
        default:
            DelGo(mData->Condition);
    }
}

// Taken from the same collection that ConfigCell indexes, so that a cell's index always has a task
// behind it.
int TaskList::Count() const {
    return static_cast<int>(TaskManager::Instance().DailyTasks().size());
}

void TaskList::ConfigCell(TaskCell& cell) {
    // Assigned on every configuration, so that a cell can hand over its go click whichever task it
    // shows.
    cell.DelGo = {this, &TaskList::OnClickGo};
    cell.ConfigCell(TaskManager::Instance().DailyTasks()[cell.Index()]);
}

void TaskList::OnClickGo(TaskCondition condition) {
    // The list's own DelGo takes no condition: its listener learns only that the player is
    // leaving, and the tab is chosen here.
    DelGo();
    BQUtils::GetPanel<UIPanelMain>()->ForceClickTab(HomeTabOf(condition));
}

}  // namespace threefold
