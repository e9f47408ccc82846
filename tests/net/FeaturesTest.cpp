/*
 * Checks the managers behind the online features by playing the server's side of each exchange. A
 * test calls a manager, uses Take to see what was sent and Say to deliver an answer written as
 * text. Callbacks made by Record add their name and arguments to mCalls, so their order is checked
 * as well. The managers and tables are shared instances, so where exact rows matter a test clears
 * the table before it merges its own.
 */
#include <gmock/gmock.h>

#include "data/Const.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/tables/AllTables.h"
#include "net/OnlineTest.h"
#include "net/features/ChatManager.h"
#include "net/features/EndlessRankManager.h"
#include "net/features/EquipmentAwakeManager.h"
#include "net/features/MailManager.h"
#include "net/features/NoticeManager.h"
#include "net/features/RankManager.h"
#include "net/features/SignInManager.h"
#include "net/features/TaskManager.h"
#include "sdk/game/SDKFake.h"
#include "sdk/game/SDKManager.h"

namespace threefold {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

using Features = OnlineTest;

std::vector<int64_t> MailIDs() {
    std::vector<int64_t> ids;
    for (const MailPtr& mail : MailManager::Instance().MailList()) ids.push_back(mail->MailID);
    return ids;
}

TEST_F(Features, MailboxKeepsItsOrderAndGrantsEachRewardOnce) {
    MailManager& mailbox = MailManager::Instance();
    // Item lists are pairs of ID and count, so the last 102 of mail 1 has no count. Mail 2 comes
    // in both messages and stays one entry, and the 900 of its second version are not granted.
    mServer.Say<game::S2CMailInfo>(
        R"(Lst [{ ID: 1 ItemLst: [101, 5, 102] }, { ID: 2 }, { ID: 3 Type2: 6 ItemLst: [101, 900] }])");
    mServer.Say<game::S2CGmMailInfo>("Lst [{ ID: 4 Type2: 2 ItemLst: [101, 20] }, { ID: 2 ItemLst: [101, 900] }]");
    EXPECT_THAT(MailIDs(), ElementsAre(2, 1, 4, 3));

    const MailPtr plain = mailbox.MailList()[0];
    mailbox.OpenMail(*plain);
    // Reading marks the mail at once but leaves its place. It moves to the end later, when a
    // reward is taken.
    mServer.Say<game::S2CMailRead>();
    EXPECT_TRUE(plain->IsRead);
    EXPECT_THAT(MailIDs(), ElementsAre(2, 1, 4, 3));

    mailbox.TakeMailReward(*mailbox.MailList()[2], Record("taken"));
    EXPECT_EQ(mServer.Take<game::C2SMailGet>().at(0).types(), em::MAIL_GLOBAL);
    mServer.Say<game::S2CMailGet>();
    EXPECT_THAT(mCalls, ElementsAre("taken"));
    EXPECT_THAT(MailIDs(), ElementsAre(1, 4, 3, 2));

    // The first answer refuses and leaves the rewards to be taken, the second grants them, and the
    // third round has nothing to ask for. So two requests go out, and the total is 5 from mail 1
    // and 20 from mail 4.
    for (const char* answer : {"Result: 1", "", ""}) {
        mailbox.TakeAllRewards();
        mServer.Say<game::S2CMailGetAll>(answer);
    }
    EXPECT_THAT(mServer.Take<game::C2SMailGetAll>(), SizeIs(2));
    EXPECT_EQ(PlayerData::Instance().Diamond(), 25);
    EXPECT_FALSE(mailbox.HasAvailable());

    mServer.Say<game::S2CMailAdd>("One { ID: 5 }");
    mServer.Say<game::S2CGmMailAdd>("One { ID: 6 }");
    // The unknown 77 is passed over and mail 6 goes. DeleteUseless then clears the four older
    // mails and spares the unread 5.
    mServer.Say<game::S2CGmMailDel>("ID: [6, 77]");
    mailbox.DeleteUseless();
    mServer.Say<game::S2CMailDelAll>();
    EXPECT_THAT(MailIDs(), ElementsAre(5));
}

TEST_F(Features, ChatKeepsTheLatestLinesAndPacesThePlayer) {
    SDKManager::Instance().InitSDK(std::make_unique<SDKFake>(), {});
    ChatManager& chat = ChatManager::Instance();
    // 31 lines come in and 30 are kept, so the oldest, from UID 0, drops out.
    for (int i = 0; i <= 30; ++i) mServer.Say<game::S2CChatServerChat>(Format("UID: {0}", i));
    EXPECT_THAT(chat.AllMsg(), SizeIs(30));
    EXPECT_EQ(chat.AllMsg().front().UserID, 1);

    // A plain and an ideographic space together still count as blank, so nothing is sent.
    chat.SendMsg(" \u3000");
    EXPECT_TRUE(ShowsTip("Main_ContentNull"));
    chat.SendMsg("first", Record("sent"));
    // 29 seconds after the first line is too soon and 30.5 is enough, so the refused line does not
    // start the pause anew.
    mGame.Wait(29);
    chat.SendMsg("too soon", Record("sent"));
    mGame.Wait(1.5f);
    chat.SendMsg("second", Record("sent"));
    EXPECT_THAT(mCalls, SizeIs(2));
    EXPECT_EQ(mServer.Take<game::C2SChatServerChat>().at(1).msg(), "second");
}

TEST_F(Features, RankingsGiveThePlayerARowEvenWhenRefused) {
    PlayerData::Instance().SetUserID(7);
    std::vector<RankOneInfo> own;
    RankManager::Instance().RankInfoAllGet(
        [&](const auto& level, const auto& treasure, const auto& inLevel, const auto& inTreasure) {
            EXPECT_THAT(level.RankInfoList, IsEmpty());
            EXPECT_THAT(treasure.RankInfoList, SizeIs(2));
            own = {inLevel, inTreasure};
        });
    // A refused answer is ignored although it lists the player: the list stays empty and the place
    // is 9999. In the second answer the place is the position in the list, 2.
    mServer.Say<game::S2CRankInfo>("result: 2 lst { UID: 7 }");
    mServer.Say<game::S2CRankInfo>("typ: BaoWu lst [{ UID: 3 }, { UID: 7 }]");
    EXPECT_THAT(own, ElementsAre(Field(&RankOneInfo::Ranking, 9999), Field(&RankOneInfo::Ranking, 2)));
}

TEST_F(Features, SignInAndNoticesFillInWhatIsAbsent) {
    SignInManager::Instance().SignInSet(SignInRewardGetType::Double, [this](const SignInSetData& data) {
        Record("signed")(data.Result, data.ItemList.at(0), data.ItemList.at(1));
    });
    mServer.Say<game::S2CSignSet>("Result: 2 itemLst: 101");
    const auto countNotices = [this](const NoticeList& notices) { Record("notices")(notices.size()); };
    NoticeManager::Instance().NoticeGet(countNotices);
    // One notice is filled in, yet the caller gets 3. The same kind of message counts as news when
    // it comes unasked, as the next one does.
    mServer.Say<game::S2CGetNoticeResp>("One2 { Titel: 'News' }");
    EXPECT_FALSE(NoticeManager::Instance().IsNewNotice()) << "the answer was taken for news";
    mServer.Say<game::S2CGetNoticeResp>("One2 { Titel: 'Pushed' }");
    EXPECT_TRUE(NoticeManager::Instance().IsNewNotice());

    // From here on the managers answer by themselves: no Say follows, and the callbacks still run.
    BQGame::GetSettings<GameSettings>().IsLocalTest = true;
    SignInManager::Instance().SetSignRedByToday(Record("open today"));
    EndlessRankManager::Instance().RankInfoGet(
        [this](const auto& data) { Record("place")(data.SelfRankInfo.Ranking); });
    EXPECT_THAT(mCalls, ElementsAre("signed 2 101 0", "notices 3", "open today 1", "place 9999"));
}

TEST_F(Features, TasksReportMatchingProgressAndAnnounceRewards) {
    // A ConditionID of 0 fits any unit. Passing with 110101 and 110102 thus advances tasks 1 and
    // 2, and task 1 again because the daily list names it twice. Task 3 has another condition and
    // reports nothing.
    TableTask::Instance().Merge("TaskID,Condition,ConditionID\n1,8,0\n2,8,110101\n3,9,0");
    TableTaskActivation::Instance().Clear();
    TableTaskActivation::Instance().Merge("id,Type,ActivationCondition\n1,1,20\n2,1,40\n3,2,0");
    EventManager::Instance().Register(TaskManager::EVENT_TASK_HAS_REWARD, Record("reward"));
    TaskManager& tasks = TaskManager::Instance();
    ProtocolUtils::GetTasks();
    mServer.Say<game::S2CQuestInfo>(
        "daily [{ id: 1 }, { id: 2 }, { id: 3 state: 1 }, { id: 1 }] dailyActi: 1 dailyValue: 20");

    tasks.CheckCondition(TaskCondition::PassWithUnit, {110101, 110102});
    // One step is out at a time.
    std::vector<std::pair<int, int>> reports;
    // Each answer lets the next step out, so the loop ends once an answer brings no further
    // request.
    for (auto sent = mServer.Take<game::C2SWarCnt>(); !sent.empty(); sent = mServer.Take<game::C2SWarCnt>()) {
        for (const auto& step : sent) reports.emplace_back(step.typ(), step.id());
        EXPECT_EQ(sent.size(), 1u);
        mServer.Say<game::S2CWarCnt>("typ: 412");
    }
    EXPECT_THAT(reports, ElementsAre(Pair(412, 0), Pair(412, 110101), Pair(412, 0)));

    // Task 3 lifts the activity from 20 to 40, which opens chest 2, so a reward is still waiting.
    // Taking the chest leaves none, and that event comes before the caller's callback.
    tasks.GetDailyTaskReward(3);
    mServer.Say<game::S2CQuestGet>("dailyValue: 40");
    tasks.GetDailyAPReward(2, Record("chest"));
    mServer.Say<game::S2CQuestGet>("dailyValue: 40 itemLst: [101, 30]");
    EXPECT_THAT(mCalls, ElementsAre("reward 1", "reward 1", "reward 0", "chest"));
    EXPECT_EQ(PlayerData::Instance().Diamond(), 30);
}

TEST_F(Features, EndlessRewardsCountDownToLocalMidnights) {
    TableEndlessReward::Instance().Clear();
    // The daily list starts with 10001 although 10002 stands first here, and the 109 without a
    // count is dropped. 20001 is the one weekly row, and 30000 belongs to neither list.
    TableEndlessReward::Instance().Merge("ID,MinRanking,Reward\n10002,4,\n10001,1,\"101,50,109\"\n20001,1,\n30000,1,");
    std::tm day{};
    day.tm_year = 126;
    day.tm_mday = 12;
    day.tm_isdst = -1;
    const int64_t midnight = std::mktime(&day);
    constexpr int HOUR = 3600;

    // At 10 o'clock the day has 14 hours left. The week's end moves up to the next midnight: 45
    // becomes 48 and leaves 38 hours, 48 stays, and 49 becomes 72 and leaves 62.
    for (const auto& [weekEndHour, hoursLeft] : {std::pair{48, 38}, {45, 38}, {49, 62}}) {
        UIDataEndlessChallengeRank screen;
        EndlessRankManager::Instance().RankInfoGet([&](const auto& data) { screen = data; });
        mServer.Say<game::S2CChallengeInfo>(
            Format("UID: 7 weekEnd: {0} lst [{{}}, {{}}, {{}}, {{ UID: 7 Data: 12 }}]", midnight + weekEndHour * HOUR));
        // The first three places are kept out of this list, so it begins with place 4.
        EXPECT_THAT(screen.TopOtherRankInfos, ElementsAre(Field(&RankOneInfo::Ranking, 4)));
        EXPECT_EQ(screen.CurSelfLevel, 12);

        UIDataEndlessRankRewards rewards;
        EndlessRankManager::Instance().GetRankRewardList2UIData([&](const auto& data) { rewards = data; });
        mServer.Say<game::S2CGetServerTime>(Format("time: {0}", midnight + 10 * HOUR));
        EXPECT_EQ(rewards.DailyTimeDownCount, 14 * HOUR);
        EXPECT_EQ(rewards.WeeklyTimeDownCount, hoursLeft * HOUR);
        ASSERT_THAT(rewards.DailyRewardList, SizeIs(2));
        EXPECT_THAT(rewards.DailyRewardList[0].RankRewardList, ElementsAre(Pair(101, 50)));
        EXPECT_THAT(rewards.WeeklyRewardList, SizeIs(1));
    }
}

TEST_F(Features, AwakeningFollowsTheTablesAndDescribesAffixes) {
    TableEquipment::Instance().Clear();
    TableEquipment::Instance().Merge("EquipmentID,EquipmentQuality\n2,2\n1,3");
    // Equipment 2, of quality 2, takes its 3 affixes from row 10054, and equipment 1, of quality
    // 3, its 4 from row 10055.
    TableGlobal::Instance().Merge("id,value2\n10054,3\n10055,4");
    TableAffix::Instance().Merge(
        "AffixID,AffixType,AffixQuality,AttrID,AttrType,MaxAttrVal\n1,1,3,213,1,9\n2,1,2,100,1,9");
    EquipmentAwakeManager& awakening = EquipmentAwakeManager::Instance();

    // Key 3 is not in the equipment table, so it is logged and left out.
    ExpectError("未能在武器表中查询到此ID: 3");
    ProtocolUtils::EquipmentAwakeInfoGet(7, {});
    mServer.Say<game::S2CEquipAwakenInfo>(
        R"(lst [{ key: 1 value { LstAffix { affixID: 1 } } }, { key: 2 value { LstAffix { affixID: 0 } } }, { key: 3 }])");
    EXPECT_THAT(awakening.EquipmentAwakeDic(), ElementsAre(testing::Key(2), testing::Key(1)));
    EXPECT_TRUE(awakening.IsEquipmentAwaken(1));
    EXPECT_FALSE(awakening.IsEquipmentAwaken(2));
    EXPECT_EQ(awakening.GetAwakeAffixCountByEquipmentID(2), 3);
    EXPECT_EQ(awakening.GetAwakeAffixCountByEquipmentID(1), 4);

    const auto line = [&](int affixID) {
        return awakening.GetInfoStr(awakening.GetAffixData(affixID), {0, affixID, 9}, "00ff00");
    };
    // Both affixes stand at 9 of 9, but just the first, of quality 3, is marked. Its value is also
    // a percentage, while the second is a plain number.
    EXPECT_EQ(line(1), "<color=#ff4646>[MAX]</color> " + Const::Name::GetAttrName(AttrName::CriticalChance) +
                           " <color=#00ff00>+9%</color>");
    EXPECT_EQ(line(2), " " + Const::Name::GetAttrName(AttrName::PhysicalAttack) + " <color=#00ff00>+9</color>");
}

}  // namespace
}  // namespace threefold
