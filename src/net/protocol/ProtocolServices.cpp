/*
 * Runs the sign-in, ranking, notice, gift code, server time and task requests. Each public method
 * first handles local-test mode, then fills a message and hands it to Ask together with an answer
 * step from the unnamed namespace, which runs when the answer arrives. Sign-in, ranking and notice
 * steps publish what they got through EventManager and then run done; the task list goes into the
 * TaskManager singleton; gift items, task reward items and the time reach the caller as callback
 * arguments.
 */
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/kernel/EventManager.h"
#include "net/features/RankManager.h"
#include "net/features/SignInManager.h"
#include "net/features/TaskManager.h"
#include "net/protocol/Request.h"
#include "net/wire/AnswerCodes.h"

namespace threefold {
using namespace request;
using ItemsCallback = ProtocolUtils::ItemsCallback;

namespace {

// The one code at which OnSignSetResp stops; any other, zero or not, goes on to the event, which
// carries the code along.
constexpr uint32_t RESULT_SIGN_REFUSED = 1;
constexpr uint32_t LAST_GIFT_ERROR = 5;

using TimeCallback = Delegate<void(TimePoint, int64_t)>;

void OnSignSetResp(const game::S2CSignSet& answer, const Action& done) {
    if (answer.result() == RESULT_SIGN_REFUSED) return ShowTip("Net_SignError", CodeText(answer.result()));
    std::vector<int> item(answer.itemlst().begin(), answer.itemlst().end());
    // Listeners get exactly two numbers however many the answer lists: a lone 7 becomes 7, 0, an
    // empty list becomes 0, 0, and a third entry is dropped.
    item.resize(2);
    EventManager::Instance().Send(SignInManager::EVT_SET_DATA, SignInSetData(answer.result(), answer.typ(), item,
                                                                             answer.signidx(), answer.signagain()));
    done();
}

void OnSignInInfoGet(const game::S2CSignInfo& answer, const Action& done) {
    EventManager::Instance().Send(SignInManager::EVT_INFO_DATA, SignInInfoData(answer.signidx(), answer.signagain(),
                                                                               answer.signtoday(), answer.daysmax()));
    done();
}

void OnRankInfoGetResp(const game::S2CRankInfo& answer, const Action& done) {
    // A refusal only skips the event; done runs either way, so a caller that waits for it goes on
    // without new rows.
    if (!Refused(answer, "Net_RankError")) {
        EventManager::Instance().Send(RankManager::EVT_RANK_SELF_INFO,
                                      RankSelfInfo(answer.result(), static_cast<RankType>(answer.typ()), answer.mynum(),
                                                   ToRankRows(answer.lst())));
    }
    done();
}

void OnNoticeGetResp(const game::S2CGetNoticeResp& answer, const Action& done) {
    if (Refused(answer, "Net_NoticeError")) return;
    EventManager::Instance().Send(NoticeManager::EVT_NOTICE_DATA, ToNotices(answer));
    done();
}

void OnGetGift(const game::S2CGiftGet& answer, const ItemsCallback& onItems) {
    const uint32_t result = answer.result();
    // Codes 1 to 5 have a text of their own, and higher ones share that of 1: a result of 3 shows
    // Net_CodeError3, a result of 9 shows Net_CodeError1.
    if (result != 0) return ShowTip(Format("Net_CodeError{0}", result > LAST_GIFT_ERROR ? 1 : result));
    onItems(ToItemPairs(answer.itemlst()));
}

void OnCurServerTimeGet(const game::S2CGetServerTime& answer, const TimeCallback& onTime) {
    onTime(CommonUtils::TimestampToDate(answer.time()), answer.time());
}

void OnGetTasks(const game::S2CQuestInfo& answer, const Action& done) {
    TaskManager& tasks = TaskManager::Instance();
    // Cleared first, because the loops below add to what the manager holds and would otherwise mix
    // this answer with an earlier one.
    tasks.Clear();
    for (const auto& one : answer.daily()) {
        // One state becomes two flags, of which at most one is set: a task whose reward is taken
        // is not passed as finished, and any other state leaves both false.
        tasks.AddDailyTask(
            TaskInfo(one.id(), one.num(), one.state() == QuestState::FINISHED, one.state() == QuestState::TAKEN));
    }
    for (const int chestID : answer.dailyacti()) tasks.MarkDailyAPRewardTaken(chestID);
    tasks.DailyAP = answer.dailyvalue();
    // Comes after the tasks, the taken marks and the points are in, so that the check sees the
    // whole answer and not half of it.
    tasks.CheckAvailableReward();
    done();
}

void OnGetTaskReward(const game::S2CQuestGet& answer, const ItemsCallback& onItems) {
    const int result = answer.result();
    if (result != 0) return ShowTip(result == RESULT_REWARD_TAKEN ? "Net_RewardTaken" : "Net_RewardError");
    // Set before the callback, so that onItems already finds the new points; a refusal has
    // returned above and leaves the old ones.
    TaskManager::Instance().DailyAP = answer.dailyvalue();
    onItems(ToItemPairs(answer.itemlst()));
}

}  // namespace

void ProtocolUtils::SignInSet(SignInRewardGetType type, const Action& done) {
    if (IsLocalTest()) return done();
    game::C2SSignSet message;
    message.set_typ(Typ(type));
    Ask<game::S2CSignSet>({"C2SSignSet"}, message, OnSignSetResp, done);
}

void ProtocolUtils::SignInInfoGet(uint32_t userID, const Action& done) {
    if (IsLocalTest()) return done();
    Ask<game::S2CSignInfo>({"C2SSignInfo"}, From<game::C2SSignInfo>(userID), OnSignInInfoGet, done);
}

void ProtocolUtils::RankInfoGet(RankType type, const Action& done) {
    if (IsLocalTest()) return done();
    // Both operations send the same message, so the answer's typ decides who takes it: LEVEL
    // accepts RankType::Level alone, TREASURE everything else. Any ranking type other than Level
    // therefore shares the TREASURE slot.
    constexpr Operation LEVEL{.Key = "C2SRankInfo", .Slot = "DelRankLevelInfoGet", .TakesTyp = AnyOf<RankType::Level>};
    constexpr Operation TREASURE{.Key = LEVEL.Key, .Slot = "DelTreasureInfoGet", .TakesTyp = AllBut<RankType::Level>};
    game::C2SRankInfo message;
    message.set_typ(static_cast<game::RankType>(type));
    Ask<game::S2CRankInfo>(type == RankType::Level ? LEVEL : TREASURE, message, OnRankInfoGetResp, done);
}

void ProtocolUtils::NoticeGet(const Action& done) {
    if (IsLocalTest()) return done();
    Ask<game::S2CGetNoticeResp>(NOTICES_GET, game::C2SGetNoticeReq(), OnNoticeGetResp, done);
}

void ProtocolUtils::GetGift(const std::string& code, const ItemsCallback& onItems) {
    if (IsLocalTest()) return onItems({});
    game::C2SGiftGet message;
    message.set_id(code);
    Ask<game::S2CGiftGet>({"C2SGiftGet"}, message, OnGetGift, onItems);
}

void ProtocolUtils::CurServerTimeGet(const TimeCallback& onTime) {
    // The date comes from the device's clock, while the number is the lowest int64_t, a marker
    // that no real time in seconds would reach. Callers must not do arithmetic on it without
    // checking.
    if (IsLocalTest())
        return onTime(CommonUtils::TimestampToDate(Time::UnixSeconds()), std::numeric_limits<int64_t>::min());
    Ask<game::S2CGetServerTime>({"C2SGetServerTime"}, game::C2SGetServerTime(), OnCurServerTimeGet, onTime);
}

void ProtocolUtils::GetTasks(const Action& done) {
    if (IsLocalTest()) return done();
    Ask<game::S2CQuestInfo>({"C2SQuestInfo"}, From<game::C2SQuestInfo>(OwnUserID()), OnGetTasks, done);
}

void ProtocolUtils::GetTaskReward(int id, TaskRewardKind kind, const ItemsCallback& onItems) {
    if (IsLocalTest()) return onItems({});
    game::C2SQuestGet message;
    message.set_id(id);
    message.set_typ(Typ(kind));
    Ask<game::S2CQuestGet>({"C2SQuestGet"}, message, OnGetTaskReward, onItems);
}

}  // namespace threefold
