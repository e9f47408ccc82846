// Rewarded claims, used tools and reported task progress, which all travel as one request.

#include "standin/server/Exchange.h"

namespace threefold::standin {
namespace {

using Profile = game::S2CUserBaseResp;

// A diamond reward that can be taken once, and the profile's flag for it.
struct OnceReward {
    // ClaimDiamonds looks rows up by this value, so it has to be unique in the table.
    RewardType Type;
    // Pointers to the profile's own getter and setter let one claim routine serve flags with
    // different names. Any value other than 0 counts as taken.
    std::uint32_t (Profile::*IsTaken)() const;
    void (Profile::*SetTaken)(std::uint32_t);
};

// This table decides which types ClaimDiamonds accepts, and a type without a row is answered with
// TYP_ERR. A new reward also needs an amount that DiamondsFor can find.
constexpr OnceReward ONCE_REWARDS[] = {
    {RewardType::Share, &Profile::cntshare, &Profile::set_cntshare},
    {RewardType::WXPublish, &Profile::cntgamepublish, &Profile::set_cntgamepublish},
    {RewardType::WXAdmire, &Profile::cntgamelike, &Profile::set_cntgamelike},
    {RewardType::Daily, &Profile::cntdailyreward, &Profile::set_cntdailyreward},
    {RewardType::BDSideBar, &Profile::cntdouyinreward, &Profile::set_cntdouyinreward},
    {RewardType::BDAddDesktop, &Profile::cntdouyinreward2, &Profile::set_cntdouyinreward2},
};

// Share and Daily have settings of their own. The other types are searched for in CircleTaskList,
// and a type with no entry there yields 0.
int DiamondsFor(RewardType type, const SharedSettings& settings) {
    if (type == RewardType::Share) return settings.ShareDiamond;
    if (type == RewardType::Daily) return settings.DailyDiamond;
    const auto task = std::ranges::find(settings.CircleTaskList, type, &CommunityReward::RwdType);
    return task == settings.CircleTaskList.end() ? 0 : task->Reward;
}

void ClaimDiamonds(Exchange& exchange, RewardType type, game::S2CWarCnt& answer) {
    const auto reward = std::ranges::find(ONCE_REWARDS, type, &OnceReward::Type);
    if (reward == std::end(ONCE_REWARDS)) return answer.set_result(em::TYP_ERR);
    // Checked before anything changes, so a repeated claim gets RECEIVED_ERR and leaves both the
    // flag and the diamonds as they are.
    if ((exchange.Profile.*reward->IsTaken)()) return answer.set_result(em::RECEIVED_ERR);
    (exchange.Profile.*reward->SetTaken)(1);
    const int diamonds = DiamondsFor(type, exchange.Content.Settings);
    exchange.Player.Grant({{IdOf(ItemType::Diamond), diamonds}});
    answer.set_goldadd(diamonds);
}

// Re-rolls and speed-ups answer with the amount granted, tickets and locks with the new total.
void Claim(Exchange& exchange, RewardType type, game::S2CWarCnt& answer) {
    const ServerContent& content = exchange.Content;
    Profile& profile = exchange.Profile;
    // Returns the count so that a case can grant and answer in one expression. The ticket and lock
    // cases ignore it and read the total from the profile instead.
    const auto grant = [&](ItemType item, int count) {
        exchange.Player.Grant({{IdOf(item), count}});
        return count;
    };
    switch (type) {
        case RewardType::UnitRefresh:
            return answer.set_cardbranch(grant(ItemType::UnitRefresh, content.Rules.RerollsPerAd));
        case RewardType::SpeedUp:
            return answer.set_cardacc(grant(ItemType::SpeedUp, content.Settings.ADSpeedUpCount));
        // Nothing is booked for these three: the answer goes out with just the fields that Count
        // copied from the request.
        case RewardType::BlessRefresh:
        case RewardType::ShopRefresh:
        case RewardType::EquipmentRefresh:
            return;
        case RewardType::EndlessTicket:
            if (!IsEndlessOpen(exchange)) return answer.set_result(em::NOT_UNLOCKED);
            // The counter rises with each ticket granted, so a limit of 2 lets claims through at 0
            // and 1 and refuses the third at 2. The std comparison keeps a signed and an unsigned
            // operand from being converted into each other.
            if (std::cmp_greater_equal(profile.cardchallengeadnum(),
                                       EndlessChallengeRules(content.Globals).TicketVideosPerDay())) {
                return answer.set_result(em::NOT_ENOUGH_AD_CNT);
            }
            profile.set_cardchallengeadnum(profile.cardchallengeadnum() + 1);
            grant(ItemType::EndlessTicket, 1);
            // Has to come after the grant, since the answer carries the total that includes the
            // new ticket.
            return answer.set_cardchallengead(profile.cardchallengead());
        case RewardType::RecastLock:
            if (!IsAwakeningOpen(exchange)) return answer.set_result(em::NOT_UNLOCKED);
            grant(ItemType::RecastLock, 1);
            return answer.set_numawakelock(profile.numawakelock());
        // The type is cast straight from the request's number, so unknown values arrive here too
        // and are refused by the table lookup.
        default:
            return ClaimDiamonds(exchange, type, answer);
    }
}

// A tool is taken only from a count above 0, so the count can't drop below zero. Both totals are
// answered even on refusal, which lets the client correct its own numbers.
void UseTool(Profile& profile, RewardType tool, game::S2CWarCnt& answer) {
    if (tool == RewardType::UnitRefresh && profile.cardbranch() > 0) {
        profile.set_cardbranch(profile.cardbranch() - 1);
    } else if (tool == RewardType::SpeedUp && profile.cardacc() > 0) {
        profile.set_cardacc(profile.cardacc() - 1);
    } else {
        answer.set_result(em::ITEM_NOT_ENOUGH);
    }
    answer.set_cardbranch(profile.cardbranch());
    answer.set_cardacc(profile.cardacc());
}

// The switch has no default: a number that matches no task type, which a request can carry, drops
// out of it and gives None.
TaskCondition ConditionOf(TaskType type) {
    switch (type) {
        case TaskType::WatchAds:
            return TaskCondition::WatchAds;
        case TaskType::MergeUnit:
            return TaskCondition::MergeUnit;
        case TaskType::SummonUnit:
            return TaskCondition::SummonUnit;
        case TaskType::PassWithHero:
            return TaskCondition::PassWithHero;
        case TaskType::PassWithTreasure:
            return TaskCondition::PassWithTreasure;
        case TaskType::PassWithUnit:
            return TaskCondition::PassWithUnit;
        case TaskType::PassWithEquipment:
            return TaskCondition::PassWithEquipment;
    }
    return TaskCondition::None;
}

// A win is counted with a hero or a treasure only while the account fights with it. A task of no hero or treasure in
// particular, id 0, the game counts with every win.
bool IsCountable(const Account& account, TaskType type, std::uint32_t id) {
    if (id == 0) return true;
    switch (type) {
        case TaskType::PassWithHero:
            return account.FightsWithHero(id);
        case TaskType::PassWithTreasure:
            return account.FightsWithTreasure(id);
        // Only heroes and treasures are checked against the account; the other task types count
        // with whatever id the request names.
        default:
            return true;
    }
}

// Sorts the request by the range its number falls in: task progress, tool use or reward claim. The
// request's fields are copied first, so that every early return still answers with them.
void Count(Exchange& exchange, const game::C2SWarCnt& request, game::S2CWarCnt& answer) {
    answer.set_typ(request.typ());
    answer.set_id(request.id());
    answer.set_val(request.val());
    const int typ = static_cast<int>(request.typ());
    // The tool test below has no upper bound, so this one must come first, or task numbers would
    // be taken for tools.
    if (typ >= CounterTyp::FIRST_TASK) {
        // Settled already: the answer that the device never had, changing nothing. A step with no number, an older
        // client's, is new every time.
        const bool isHanded = request.handedseries() != 0;
        // A handed series other than 0 takes the place of the request's own. Step 0 short-circuits
        // the condition, so nothing is settled for it and the progress is counted.
        if (request.step() != 0 && !exchange.Player.SettleTaskStep(isHanded ? request.handedseries() : request.series(),
                                                                   request.step(), isHanded)) {
            return;
        }
        if (!IsCountable(exchange.Player, static_cast<TaskType>(typ), request.id()))
            return answer.set_result(em::NOT_UNLOCKED);
        exchange.Player.AdvanceTasks(exchange.Content.Tasks, ConditionOf(static_cast<TaskType>(typ)), request.val(),
                                     request.id());
    } else if (typ >= CounterTyp::FIRST_TOOL) {
        // Tool numbers are reward types shifted up by TOOL_OFFSET. Any that come out as neither
        // re-roll nor speed-up end in ITEM_NOT_ENOUGH.
        UseTool(exchange.Profile, static_cast<RewardType>(typ - CounterTyp::TOOL_OFFSET), answer);
    } else {
        Claim(exchange, static_cast<RewardType>(typ), answer);
    }
}

}  // namespace

// One route covers claims, tools and tasks, because Count tells them apart by number and not by
// message type.
void Routes::AddCounterRequests() {
    Add(Count);
}

}  // namespace threefold::standin
