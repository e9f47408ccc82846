// The sign-in calendar, the daily tasks and their chests.

#include "net/wire/AnswerCodes.h"
#include "standin/server/Exchange.h"

namespace threefold::standin {
namespace {

// The code comes from the wire header, and the cast lets it be passed to set_result like the em
// values.
constexpr auto ALREADY_TAKEN = static_cast<em::PbResult>(RESULT_REWARD_TAKEN);
// ClaimChest treats a chest of any other type as not found.
constexpr int DAILY_CHEST = 1;

// SignDay is the number, from 1, of the calendar day last taken, not the one due next.
void GetSignIn(Exchange& exchange, const game::C2SSignInfo&, game::S2CSignInfo& answer) {
    answer.set_signidx(exchange.Player.SignDay);
    answer.set_signtoday(exchange.Player.Today.HasSignedIn);
    answer.set_signagain(exchange.Player.Today.HasSignedAhead);
    answer.set_daysmax(exchange.Content.SignDays.Count());
}

// Allows two sign-ins a day: first Normal or Double, then a single Again, which takes the next
// calendar day ahead. Any other order is refused before the state changes.
void SignIn(Exchange& exchange, const game::C2SSignSet& request, game::S2CSignSet& answer) {
    using enum SignInRewardGetType;
    Account& player = exchange.Player;
    const auto kind = static_cast<SignInRewardGetType>(request.typ());
    const bool isDue =
        player.Today.HasSignedIn ? kind == Again && !player.Today.HasSignedAhead : kind == Normal || kind == Double;
    auto days = exchange.Content.SignDays.GetAll();
    answer.set_typ(request.typ());
    if (!isDue || days.empty()) return answer.set_result(REFUSED);

    // SignDay is a position in order of ID, so the rows are sorted before it is used as an index.
    std::ranges::sort(days, {}, &DataSign::ID);
    // Wraps to the first day after the last: with 7 days, 6 becomes 7 and 7 becomes 1. A stored
    // day beyond a shorter calendar also restarts at 1, so the index below stays in range.
    player.SignDay = player.SignDay < std::ssize(days) ? player.SignDay + 1 : 1;
    player.Today.HasSignedIn = true;
    player.Today.HasSignedAhead = kind == Again;
    const DataSign& day = *days[player.SignDay - 1];
    exchange.Grant({{day.RewardItem, day.RewardItemNumber * (kind == Double ? 2 : 1)}}, answer.mutable_itemlst());
    answer.set_signidx(player.SignDay);
    answer.set_signagain(player.Today.HasSignedAhead);
}

// A task without an entry has made no progress today and counts as 0.
int ProgressOf(const DataTask& task, const DailyState& today) {
    const auto found = today.TaskProgress.find(task.TaskID);
    return found == today.TaskProgress.end() ? 0 : found->second;
}

// Taken is tested first, because the progress still meets the condition after the reward is
// claimed. Progress equal to ConditionVal is enough to finish.
std::uint32_t StateOf(const DataTask& task, const DailyState& today) {
    if (today.TasksTaken.contains(task.TaskID)) return QuestState::TAKEN;
    return ProgressOf(task, today) >= task.ConditionVal ? QuestState::FINISHED : QuestState::IN_PROGRESS;
}

void GetTasks(Exchange& exchange, const game::C2SQuestInfo&, game::S2CQuestInfo& answer) {
    const DailyState& today = exchange.Player.Today;
    for (const DataTask& task : exchange.Content.Tasks) {
        game::PbQuestOne& entry = *answer.add_daily();
        entry.set_id(task.TaskID);
        entry.set_num(ProgressOf(task, today));
        entry.set_state(StateOf(task, today));
    }
    answer.mutable_dailyacti()->Add(today.ChestsTaken.begin(), today.ChestsTaken.end());
    answer.set_dailyvalue(today.ActivityPoints);
}

// Stops at the shorter list, so 3 items with 2 counts give 2 pairs and the third item is dropped.
ItemPairs Zip(const IntList& items, const IntList& counts) {
    ItemPairs pairs;
    for (std::size_t i = 0; i < std::min(items.size(), counts.size()); ++i) pairs.emplace_back(items[i], counts[i]);
    return pairs;
}

void ClaimTask(Exchange& exchange, int id, game::S2CQuestGet& answer) {
    DailyState& today = exchange.Player.Today;
    const DataTask* task = exchange.Content.Tasks.Find(id);
    if (!task) return answer.set_result(em::TARGET_NOT_FIND);
    // Only unfinished tasks are stopped here. One already taken passes on to the insert below,
    // which fails on the duplicate and gives the more exact answer.
    if (StateOf(*task, today) == QuestState::IN_PROGRESS) return answer.set_result(em::TASK_NOT_FINISHED);
    if (!today.TasksTaken.insert(id).second) return answer.set_result(ALREADY_TAKEN);
    // Follows the insert, so a repeated claim can't add the points twice.
    today.ActivityPoints += task->TaskActivation;
    exchange.Grant(Zip(task->TaskRewardItem, task->TaskRewardNum), answer.mutable_itemlst());
}

void ClaimChest(Exchange& exchange, int id, game::S2CQuestGet& answer) {
    DailyState& today = exchange.Player.Today;
    const DataTaskActivation* chest = exchange.Content.Chests.Find(id);
    if (!chest || chest->Type != DAILY_CHEST) return answer.set_result(em::TARGET_NOT_FIND);
    // The points are a threshold and are not spent: with 40 points, chests at 20 and at 40 can
    // both be claimed.
    if (today.ActivityPoints < chest->ActivationCondition) return answer.set_result(em::TASK_NOT_FINISHED);
    if (!today.ChestsTaken.insert(id).second) return answer.set_result(ALREADY_TAKEN);
    exchange.Grant(Zip(chest->ActivationRewardItem, chest->ActivationRewardNum), answer.mutable_itemlst());
}

void ClaimReward(Exchange& exchange, const game::C2SQuestGet& request, game::S2CQuestGet& answer) {
    answer.set_id(request.id());
    answer.set_typ(request.typ());
    const auto kind = static_cast<TaskRewardKind>(request.typ());
    if (kind == TaskRewardKind::DailyTask) {
        ClaimTask(exchange, request.id(), answer);
    } else if (kind == TaskRewardKind::ActivityChest) {
        ClaimChest(exchange, request.id(), answer);
    } else {
        answer.set_result(em::TYP_ERR);
    }
    // Read after the claim, so it includes points just earned, and it is sent on refusals as well.
    answer.set_dailyvalue(exchange.Player.Today.ActivityPoints);
}

}  // namespace

void Routes::AddDailyRequests() {
    Add(GetSignIn);
    Add(SignIn);
    Add(GetTasks);
    Add(ClaimReward);
}

}  // namespace threefold::standin
