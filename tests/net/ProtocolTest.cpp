#include <gmock/gmock.h>

#include "battle/run/BattleChapter.h"
#include "battle/run/BattleData.h"
#include "battle/run/BattleEndless.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/tables/AccountTables.h"
#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"
#include "engine/storage/SaveFile.h"
#include "framework/helpers/UIUtils.h"
#include "net/OnlineTest.h"
#include "net/features/MailManager.h"
#include "net/features/RankManager.h"
#include "net/protocol/MessageDispatcher.h"
#include "net/transport/BQNetwork.h"
#include "net/wire/MsgID.h"
#include "support/driver/UnsyncedWrites.h"

namespace threefold {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

class Protocol : public OnlineTest {
protected:
    void LogIn(const std::string& account) {
        PlayerData::Instance().SetAccount(account);
        ProtocolUtils::Login();
        mServer.AcceptLogin();
    }

    void ReconnectAndLogIn() {
        ProtocolUtils::OnReconnected();
        mServer.AcceptLogin();
    }
};

TEST_F(Protocol, EveryServerMessageAndNoOtherHasAHandler) {
    ExpectError("重复注册：");
    for (const auto& entry : ProtoBuffType::All()) MessageDispatcher::Instance().Register(entry.Cmd, {});
    EXPECT_EQ(
        std::ranges::count_if(LoggedLines(), [](const auto& line) { return line.find("重复注册：") != line.npos; }),
        68);

    MessageDispatcher::Instance().Remove(MsgID::S2CGetCliIPResp);
    ExpectError(Format("消息未注册：{0}", MsgID::S2CGetCliIPResp));
    mServer.Say<game::S2CGetCliIPResp>();
    mServer.Say<game::S2CMsgKnPingReq>();
    EXPECT_THAT(mServer.Take<game::C2SMsgKnPingResp>(), SizeIs(1));
    EXPECT_EQ(MessageDispatcher::Instance().GetMsgCache<game::S2CGetCliIPResp>(), nullptr);
    EXPECT_NE(MessageDispatcher::Instance().GetMsgCache<game::S2CMsgKnPingReq>(), nullptr);
}

TEST_F(Protocol, LoginFetchesTheAccountAndBothRunsInTurn) {
    BQGame::GetSettings<GameSettings>().AppVersion = "1.2.3";
    PlayerData::Instance().SetAccount("ada");
    PlayerData::Instance().SetToken("secret");
    ProtocolUtils::Login(Record("in"));
    EXPECT_EQ(mServer.Take<game::C2SMsgLoginReq>().at(0).ShortDebugString(),
              R"(account: "ada" loginType: Q_ACCOUNT verification: "secret" ver: 10203 numbersTaskSteps: true)");

    mServer.Say<game::S2CMsgLoginResp>("uId: 7");
    mServer.Say<game::S2CUserBaseResp>("gold: 30");
    EXPECT_EQ(mServer.Take<game::C2SWarGet>().at(0).ShortDebugString(), "UID: 7");
    mServer.Say<game::S2CWarGet>("typ: 1 coin: 1");
    EXPECT_FALSE(mServer.HasUntaken());
    mServer.Say<game::S2CWarGet>("typ: 0 chapter: 9002 coin: 12 cardLst { unitID: 110101 }");
    EXPECT_EQ(mServer.Take<game::C2SWarGet>().at(0).typ(), 1u);
    EXPECT_THAT(mCalls, IsEmpty());
    mServer.Say<game::S2CWarGet>("typ: 1 coin: 99 Result: ERR");

    EXPECT_THAT(mCalls, ElementsAre("in"));
    EXPECT_EQ(PlayerData::Instance().Diamond(), 30);
    EXPECT_EQ(BattleChapter::Instance().Coin, 12);
    EXPECT_EQ(BattleEndless::Instance().Coin, 0);

    mServer.Say<game::S2CUserBaseResp>("gold: 31");
    EXPECT_EQ(PlayerData::Instance().Diamond(), 31);
    EXPECT_FALSE(mServer.HasUntaken());
}

TEST_F(Protocol, ALoginRefusedForItsTokenSaysWhy) {
    for (const auto& [refusal, tip] :
         {std::pair("RR_VERIFICATION", "Net_LoginTip4"), std::pair("RR_NO_ROLE", "Net_LoginTip5")}) {
        ProtocolUtils::Login(Record("in"));
        mServer.Say<game::S2CMsgLoginResp>(Format("result: {0}", refusal));
        EXPECT_TRUE(BQNetwork::Instance().IsShutDown()) << refusal;
        EXPECT_TRUE(ShowsDialog(tip)) << refusal;
        UIUtils::HideConfirm();
    }
}

TEST_F(Protocol, RefusedLoginAndServersCloseEndTheConnectionForGood) {
    ProtocolUtils::Login(Record("in"));
    mServer.Say<game::S2CMsgLoginResp>("result: RR_CLIENT_VER_LOW uId: 9");
    EXPECT_TRUE(BQNetwork::Instance().IsShutDown());
    EXPECT_TRUE(ShowsDialog("Net_LoginTip2"));
    EXPECT_EQ(PlayerData::Instance().UserID(), 0u);
    EXPECT_THAT(mCalls, IsEmpty());

    mServer.Say<game::S2CCloseClient>("result: 4");
    EXPECT_TRUE(ShowsDialog("Net_CloseTip1"));
    EXPECT_EQ(mServer.TimesCut, 2);
}

TEST_F(Protocol, AnswersOfOneClassFindTheirOperationByTyp) {
    ProtocolUtils::GetReward(RewardType::SpeedUp, Record("reward"));
    ProtocolUtils::UseTool(RewardType::UnitRefresh, Record("tool"));
    ProtocolUtils::AddTaskVal(TaskType::MergeUnit, 0, 1);
    ProtocolUtils::EndLevel(true, 9001, 3, [level = Record("level")](const ProtocolUtils::LevelEnd& end) {
        level(end.ChapterID, end.LevelIndex);
    });
    ProtocolUtils::GetDoubleDiamond(
        9001, 3, 0, [double_ = Record("double")](const ProtocolUtils::Settlement& paid) { double_(paid.Diamonds); });
    EXPECT_EQ(mServer.Take<game::C2SWarCnt>().at(1).typ(), 300u);
    EXPECT_TRUE(IsWaiting());

    mServer.Say<game::S2CWarCnt>("typ: 401");
    mServer.Say<game::S2CWarCnt>("typ: 300 cardBranch: 2 cardAcc: 50");
    // The double goes behind the level's result, whose listener takes no answer of the double's typ.
    mServer.Say<game::S2CWarSetMapLvl>("typ: 3 goldAdd: 40");
    mServer.Say<game::S2CWarCnt>("typ: 201 cardBranch: 50 cardAcc: 10");
    mServer.Say<game::S2CWarSetMapLvl>("Result: ERR chapter: 9001 level: 3");
    EXPECT_EQ(mServer.Take<game::C2SWarSetMapLvl>().back().typ(), 3u);
    mServer.Say<game::S2CWarSetMapLvl>("typ: 3 goldAdd: 40");
    EXPECT_THAT(mCalls, ElementsAre("tool 2", "reward 10", "level 9001 3", "double 40"));
    EXPECT_FALSE(IsWaiting());
}

// After a cut only the step that was out goes again as the login ends. The ones made meanwhile, summed by task, follow
// it one at a time, after the ping that ends what is sent again has been answered.
TEST_F(Protocol, TaskStepsMadeWhileDownFollowWhatIsSentAgain) {
    const auto steps = [this] {
        std::vector<std::string> sent;
        for (const auto& step : mServer.Take<game::C2SWarCnt>()) sent.push_back(ScriptedServer::Fields(step));
        return sent;
    };
    LogIn("ada");
    ProtocolUtils::AddTaskVal(TaskType::MergeUnit, 0, 1);
    EXPECT_THAT(steps(), ElementsAre("typ: 401 val: 1"));
    mServer.SetConnected(false);
    ProtocolUtils::AddTaskVal(TaskType::MergeUnit, 0, 1);
    ProtocolUtils::AddTaskVal(TaskType::SummonUnit, 0, 2);
    ProtocolUtils::AddTaskVal(TaskType::MergeUnit, 0, 1);
    mServer.SetConnected(true);
    ReconnectAndLogIn();
    EXPECT_THAT(steps(), ElementsAre("typ: 401 val: 1"));
    mServer.Say<game::S2CWarCnt>("typ: 401");
    EXPECT_THAT(steps(), ElementsAre("typ: 401 val: 2"));
    mServer.Say<game::S2CWarCnt>("typ: 401");
    EXPECT_THAT(steps(), ElementsAre("typ: 402 val: 2"));
    mServer.Say<game::S2CWarCnt>("typ: 402");
    EXPECT_THAT(steps(), IsEmpty());
}

// A treasure taken out while down goes after the steps of the win made with it, as the player made them, so that the
// server counts the win with it; a step made after the wear is summed with none made before it, and a cut or a
// refusal drops or doubles none of them.
TEST_F(Protocol, AWearMadeWhileDownGoesInItsPlaceAmongTheTaskSteps) {
    constexpr int WHETSTONE = 300001;
    const auto win = [] { ProtocolUtils::AddTaskVal(TaskType::PassWithTreasure, WHETSTONE, 1); };
    const auto merge = [] { ProtocolUtils::AddTaskVal(TaskType::MergeUnit, 0, 1); };
    LogIn("ada");
    merge();
    EXPECT_THAT(mServer.TakeAll(), ElementsAre("C2SWarCnt typ: 401 val: 1"));
    mServer.SetConnected(false);
    merge();
    win();
    merge();
    ProtocolUtils::EquipTreasure(1, 0, Record("taken out"));
    merge();
    win();
    mServer.SetConnected(true);
    ReconnectAndLogIn();
    EXPECT_THAT(mServer.TakeAll(), ElementsAre("C2SWarCnt typ: 401 val: 1")) << "only the one out goes again";
    mServer.Say<game::S2CWarCnt>("typ: 401");
    EXPECT_THAT(mServer.TakeAll(), ElementsAre("C2SWarCnt typ: 401 val: 2"));
    mServer.Say<game::S2CWarCnt>("typ: 401");
    EXPECT_THAT(mServer.TakeAll(), ElementsAre("C2SWarCnt typ: 411 id: 300001 val: 1", "C2SWarWear idx: 1"));
    // Cut as they go: the next login sends both again in that order. A refused count holds back nothing behind it.
    ReconnectAndLogIn();
    EXPECT_THAT(mServer.TakeAll(), ElementsAre("C2SWarCnt typ: 411 id: 300001 val: 1", "C2SWarWear idx: 1"));
    mServer.Say<game::S2CWarCnt>("Result: NOT_UNLOCKED typ: 411");
    mServer.Say<game::S2CWarWear>();
    EXPECT_THAT(mServer.TakeAll(), ElementsAre("C2SWarCnt typ: 401 val: 1"));
    mServer.Say<game::S2CWarCnt>("typ: 401");
    EXPECT_THAT(mServer.TakeAll(), ElementsAre("C2SWarCnt typ: 411 id: 300001 val: 1"));
    mServer.Say<game::S2CWarCnt>("typ: 411");
    EXPECT_THAT(mServer.TakeAll(), IsEmpty());
    EXPECT_THAT(mCalls, ElementsAre("taken out"));
}

// A wear that the player waits for behind a step whose answer never comes, while the connection stays up, is held
// for no longer than any awaited answer: the connection ends, and after the login the step goes again, then the wear.
TEST_F(Protocol, AWearHeldBehindAnUnansweredStepWaitsNoLongerThanTheBound) {
    LogIn("ada");
    ProtocolUtils::AddTaskVal(TaskType::PassWithHero, 400001, 1);
    ProtocolUtils::AddTaskVal(TaskType::PassWithTreasure, 300001, 1);
    ProtocolUtils::EquipTreasure(1, 0, Record("taken out"));
    EXPECT_THAT(mServer.TakeAll(), ElementsAre("C2SWarCnt typ: 410 id: 400001 val: 1"));
    mGame.Wait(BQNetwork::ANSWER_BOUND + 1);
    EXPECT_EQ(mServer.TimesCut, 1) << "the wait has no end";
    mServer.SetConnected(true);
    ReconnectAndLogIn();
    EXPECT_THAT(mServer.TakeAll(), ElementsAre("C2SWarCnt typ: 410 id: 400001 val: 1"));
    mServer.Say<game::S2CWarCnt>("typ: 410");
    EXPECT_THAT(mServer.TakeAll(), ElementsAre("C2SWarCnt typ: 411 id: 300001 val: 1", "C2SWarWear idx: 1"));
    mServer.Say<game::S2CWarCnt>("typ: 411");
    mServer.Say<game::S2CWarWear>();
    EXPECT_THAT(mCalls, ElementsAre("taken out"));
    EXPECT_FALSE(IsWaiting());
}

// Each request gone out is awaited from its own sending: one never answered ends the connection within the bound,
// however steadily others are answered meanwhile, and the login sends it again.
TEST_F(Protocol, ARequestNeverAnsweredEndsTheConnectionWithinTheBoundWhileOthersAreAnswered) {
    LogIn("ada");
    ProtocolUtils::ChooseHero(400002, Record("hero"));
    EXPECT_THAT(mServer.Take<game::C2SWarSetHero>(), SizeIs(1));
    float waited = 0;
    while (mServer.TimesCut == 0 && waited < 2 * BQNetwork::ANSWER_BOUND) {
        ProtocolUtils::GetReward(RewardType::SpeedUp, Record("reward"));
        mGame.Step(2);
        EXPECT_THAT(mServer.Take<game::C2SWarCnt>(), SizeIs(1));
        mServer.Say<game::S2CWarCnt>("typ: 201 cardAcc: 10");
        mGame.Wait(2);
        waited += 2;
    }
    EXPECT_EQ(mServer.TimesCut, 1) << "the answers to others put its bound back";
    EXPECT_LE(waited, BQNetwork::ANSWER_BOUND + 2);
    mServer.SetConnected(true);
    ReconnectAndLogIn();
    EXPECT_THAT(mServer.Take<game::C2SWarSetHero>(), SizeIs(1));
    EXPECT_FALSE(mServer.HasUntaken()) << "only the unanswered one goes again";
    mServer.Say<game::S2CWarSetHero>();
    EXPECT_EQ(std::ranges::count(mCalls, "hero"), 1);
    EXPECT_FALSE(IsWaiting());
}

TEST_F(Protocol, RefusalsShowTheirTipAndSkipTheCallback) {
    const auto noItems = [this](const ItemPairs&) { mCalls.emplace_back("items"); };
    ProtocolUtils::BuyHeroFragment(HeroFragmentBuyType::One, noItems);
    mServer.Say<game::S2CWarBuy>("Result: NOT_ENOUGH_MONEY");
    EXPECT_TRUE(ShowsTip("Net_HeroBuyError", "NotEnoughMoney"));

    ProtocolUtils::SetSlotScheme(1, Record("scheme"));
    mServer.Say<game::S2CWarWear>("Result: 4");
    EXPECT_TRUE(ShowsTip("Net_SchemeError", "4"));

    // The run's coins are the device's own, so a change is booked as it is asked, and a refusal books nothing more.
    ProtocolUtils::ConsumeCoin(5, CoinOpType::BuyUnit, Record("coin"));
    EXPECT_THAT(std::exchange(mCalls, {}), ElementsAre("coin -5"));
    mServer.Say<game::S2CWarCoin>("Result: 3 typ: 1");
    EXPECT_TRUE(ShowsTip("Game_CoinLack"));

    for (const auto& [result, key] : {std::pair{"3", "Net_CodeError3"}, {"6", "Net_CodeError1"}}) {
        ProtocolUtils::GetGift("CODE", noItems);
        mServer.Say<game::S2CGiftGet>(std::string("Result: ") + result);
        EXPECT_TRUE(ShowsTip(key));
    }
    EXPECT_THAT(mCalls, IsEmpty());
    EXPECT_FALSE(IsWaiting());
}

TEST_F(Protocol, OnlyUnansweredRequestsAreSentAgainAfterAReconnect) {
    LogIn("ada");
    ProtocolUtils::ChooseHero(400002, Record("refused"));
    mServer.Say<game::S2CWarSetHero>("Result: ERR");
    mServer.Take<game::C2SWarSetHero>();

    mServer.SetConnected(false);
    ProtocolUtils::GetCoin(1, CoinOpType::SellUnit, Record("first"));
    ProtocolUtils::GetCoin(2, CoinOpType::SellUnit, Record("second"));
    EXPECT_THAT(mCalls, ElementsAre("first 1", "second 3")) << "booked as they are asked";
    ProtocolUtils::GetMails();
    EXPECT_TRUE(ShowsDialog("Net_ConnectTip"));

    mServer.SetConnected(true);
    ReconnectAndLogIn();
    EXPECT_FALSE(ShowsDialog("Net_ConnectTip"));
    EXPECT_EQ(mServer.Take<game::C2SWarCoin>().at(0).num(), 1u);
    EXPECT_FALSE(mServer.HasUntaken());
    mServer.Say<game::S2CWarCoin>("coin: 11");
    EXPECT_EQ(mServer.Take<game::C2SWarCoin>().at(0).num(), 2u);
    mServer.Say<game::S2CWarCoin>("coin: 13");
    EXPECT_THAT(mCalls, ElementsAre("first 1", "second 3"));

    ReconnectAndLogIn();
    EXPECT_FALSE(mServer.HasUntaken());
}

// The disk's watch comes before the modules, which open the save file.
struct FullDisk {
    UnsyncedWrites writes;
    bool isFull = false;
};

class ProtocolOnAFullDisk : public FullDisk, public Protocol {};

// While the save file refuses writes, requests and notes wait unsent in their order, the player's under the waiting
// panel, without being taken for a connection that gives no answer; a login goes all the same, and what waited goes
// once, after it, when the file takes its writes again.
TEST_F(ProtocolOnAFullDisk, RequestsWaitForTheSaveFileAndGoInTheirOrderOnceItTakesWrites) {
    LogIn("ada");
    isFull = true;
    writes.Refuses = [&](const std::string& name) { return isFull && name.starts_with("save.db"); };
    AllowError("save.db could not be written");
    EXPECT_FALSE(SaveFile::Instance().SaveText("Probe", "1"));
    ProtocolUtils::GetCoin(1, CoinOpType::SellUnit, Record("coin"));
    ProtocolUtils::ChooseHero(400002, Record("hero"));
    ProtocolUtils::AddNote(7, 1);
    mGame.Wait(BQNetwork::ANSWER_BOUND + 1);
    EXPECT_FALSE(mServer.HasUntaken());
    EXPECT_TRUE(Shows("UIPanelWaiting", "Save_Waiting"));
    EXPECT_FALSE(ShowsDialog("Net_ConnectTip"));

    ReconnectAndLogIn();
    EXPECT_FALSE(mServer.HasUntaken());
    isFull = false;
    EXPECT_TRUE(SaveFile::Instance().Retry());
    mGame.Step();
    EXPECT_THAT(mServer.Take<game::C2SWarCoin>(), SizeIs(1));
    EXPECT_THAT(mServer.Take<game::C2SWarSetHero>(), SizeIs(1));
    EXPECT_THAT(mServer.Take<game::C2SWarClientSet>(), SizeIs(1)) << "a note is the player's own on the server";
    EXPECT_FALSE(mServer.HasUntaken());
    mServer.Say<game::S2CWarCoin>("coin: 11");
    mServer.Say<game::S2CWarSetHero>();
    // The run's coins are booked as they are asked; the answer books nothing more.
    EXPECT_THAT(mCalls, ElementsAre("coin 1", "hero"));
    EXPECT_FALSE(IsWaiting());
}

// What is asked within a step of the run goes once the step's save has been tried, at the step's end: where the disk
// refuses that save, it waits for the disk as well, so that the server never holds a step that a stop loses.
TEST_F(ProtocolOnAFullDisk, ARequestAskedWithinAStepGoesOnlyOnceTheStepIsSaved) {
    LogIn("ada");
    writes.Refuses = [&](const std::string& name) { return isFull && name.starts_with("save.db"); };
    AllowError("save.db could not be written");
    for (const bool isRefused : {false, true}) {
        SCOPED_TRACE(isRefused);
        {
            const BattleData::StepHold step = BattleData::Instance().OpenStep();
            ProtocolUtils::AddTaskVal(TaskType::MergeUnit, 0, 1);
            ProtocolUtils::ChooseHero(400002, Record("hero"));
            EXPECT_FALSE(mServer.HasUntaken()) << "not before the step's save";
            isFull = isRefused;
            // The step's own save.
            EXPECT_EQ(SaveFile::Instance().SaveText("Step", std::to_string(isRefused)), !isRefused);
        }
        mGame.Step();
        if (isRefused) {
            EXPECT_FALSE(mServer.HasUntaken()) << "the disk refused the step";
            isFull = false;
            EXPECT_TRUE(SaveFile::Instance().Retry());
            mGame.Step();
        }
        EXPECT_THAT(mServer.Take<game::C2SWarCnt>(), SizeIs(1));
        EXPECT_THAT(mServer.Take<game::C2SWarSetHero>(), SizeIs(1));
        mServer.Say<game::S2CWarCnt>("typ: 401");
        mServer.Say<game::S2CWarSetHero>();
        mGame.Step(2);
    }
    EXPECT_THAT(mCalls, ElementsAre("hero", "hero"));
}

// A login is on a new connection, so the panel then covers only what goes out again: nothing after a login that sends
// nothing again, and of two rankings under one key the second, while the first no longer holds back its next ask.
TEST_F(Protocol, TheWaitingPanelStaysWhileARequestThatShowsItIsUnanswered) {
    LogIn("ada");
    ProtocolUtils::ChooseHero(400002, Record("hero"));
    ProtocolUtils::NoticeGet(Record("notices"));
    mServer.Say<game::S2CGetNoticeResp>();
    EXPECT_TRUE(IsWaiting());
    mServer.Say<game::S2CWarSetHero>();
    EXPECT_FALSE(IsWaiting());

    ProtocolUtils::ChooseHero(400002, Record("hero again"));
    // It follows an answer of its key, so it goes once the server has answered the time after that answer.
    mGame.Step(2);
    LogIn("ada");
    ProtocolUtils::NoticeGet(Record("notices"));
    mServer.Say<game::S2CGetNoticeResp>();
    EXPECT_FALSE(IsWaiting());
    mServer.Take<game::C2SWarSetHero>();

    ProtocolUtils::RankInfoGet(RankType::Level, Record("level"));
    ProtocolUtils::RankInfoGet(RankType::Treasure, Record("treasure"));
    ReconnectAndLogIn();
    EXPECT_TRUE(IsWaiting());
    EXPECT_EQ(mServer.Take<game::C2SRankInfo>().back().typ(), game::BaoWu);
    mServer.Take<game::C2SWarSetHero>();
    mServer.Say<game::S2CRankInfo>("typ: BaoWu");
    EXPECT_TRUE(IsWaiting());
    mServer.Say<game::S2CWarSetHero>();
    EXPECT_FALSE(IsWaiting());
    ProtocolUtils::RankInfoGet(RankType::Level, Record("level"));
    mServer.Say<game::S2CRankInfo>("typ: GuanQia");
    EXPECT_FALSE(IsWaiting());
    EXPECT_THAT(mCalls, ElementsAre("notices", "hero", "notices", "treasure", "hero again", "level"));
}

// Answers of one class and typ cannot be told apart, so an operation that the player waits for goes out only once the
// one before it with such answers has had its answer, which calls back only its own operation.
TEST_F(Protocol, OperationsWithAnswersAlikeGoOutInTurn) {
    LogIn("ada");
    ProtocolUtils::UpgradeHero(false, 400001, Record("hero"));
    ProtocolUtils::AddTreasureStar(true, 300001, Record("star"));
    ProtocolUtils::UpgradeHero(false, 400001, Record("hero again"));
    ProtocolUtils::EquipTreasure(0, 300001, Record("equip"));
    ProtocolUtils::SetSlotScheme(1, Record("scheme"));
    EXPECT_THAT(mServer.Take<game::C2SWarCompose>(), SizeIs(1));
    EXPECT_THAT(mServer.Take<game::C2SWarWear>(), SizeIs(1));

    mServer.Say<game::S2CWarCompose>();
    EXPECT_EQ(mServer.Take<game::C2SWarCompose>().at(0).typ(), 2u);
    mServer.Say<game::S2CWarWear>("Result: 4");
    EXPECT_EQ(mServer.Take<game::C2SWarWear>().at(0).typ(), 1u);
    ReconnectAndLogIn();
    EXPECT_EQ(mServer.Take<game::C2SWarCompose>().at(0).typ(), 2u);
    EXPECT_EQ(mServer.Take<game::C2SWarWear>().at(0).typ(), 1u);
    EXPECT_FALSE(mServer.HasUntaken());
    mServer.Say<game::S2CWarCompose>();
    mServer.Say<game::S2CWarWear>();
    EXPECT_TRUE(IsWaiting());
    EXPECT_EQ(mServer.Take<game::C2SWarCompose>().at(0).typ(), 1u);
    mServer.Say<game::S2CWarCompose>();
    EXPECT_THAT(mCalls, ElementsAre("hero 0", "star 0", "scheme", "hero again 0"));
    EXPECT_FALSE(IsWaiting());
}

// The panel goes only when nothing waits any more: neither a login on a new connection, which still has to bring the
// account and the runs and holds what is asked meanwhile, nor a request that another caller's wait has ended.
TEST_F(Protocol, TheWaitingPanelStaysUntilTheLastWaitEnds) {
    LogIn("ada");
    ProtocolUtils::OnReconnected();
    ProtocolUtils::GetTasks();
    mServer.Say<game::S2CQuestInfo>();
    EXPECT_TRUE(IsWaiting());
    EXPECT_THAT(mServer.Take<game::C2SQuestInfo>(), IsEmpty());
    mServer.AcceptLogin();
    EXPECT_THAT(mServer.Take<game::C2SQuestInfo>(), SizeIs(1));
    EXPECT_TRUE(IsWaiting());
    mServer.Say<game::S2CQuestInfo>();
    EXPECT_FALSE(IsWaiting());

    ProtocolUtils::ChooseHero(400002, Record("hero"));
    UIUtils::ShowWaiting(false);
    EXPECT_TRUE(IsWaiting());
    mServer.Say<game::S2CWarSetHero>();
    EXPECT_FALSE(IsWaiting());
    EXPECT_THAT(mCalls, ElementsAre("hero"));
}

TEST_F(Protocol, ARequestMadeInsideItsOwnCallbackKeepsItsCopyAndItsPanel) {
    LogIn("ada");
    RankManager::Instance().RankInfoAllGet([this](const auto&...) { mCalls.emplace_back("both"); });
    mServer.Say<game::S2CRankInfo>("typ: GuanQia");
    EXPECT_THAT(mServer.Take<game::C2SRankInfo>(), SizeIs(2));
    EXPECT_TRUE(IsWaiting());

    ReconnectAndLogIn();
    EXPECT_EQ(mServer.Take<game::C2SRankInfo>().at(0).typ(), game::BaoWu);
    mServer.Say<game::S2CRankInfo>("typ: BaoWu");
    EXPECT_THAT(mCalls, ElementsAre("both"));
}

TEST_F(Protocol, AnotherAccountInheritsNeitherRequestsNorMails) {
    LogIn("ada");
    mServer.Say<game::S2CMailAdd>("One { ID: 1 ItemLst: [101, 500] }");
    ProtocolUtils::ChooseHero(400002, Record("ada's"));
    mServer.Take<game::C2SWarSetHero>();
    LogIn("ada");
    EXPECT_THAT(MailManager::Instance().MailList(), SizeIs(1));

    LogIn("bob");
    ReconnectAndLogIn();
    EXPECT_FALSE(mServer.HasUntaken());
    EXPECT_THAT(MailManager::Instance().MailList(), IsEmpty());
    mServer.Say<game::S2CWarSetHero>();
    EXPECT_THAT(mCalls, IsEmpty());
}

TEST_F(Protocol, LevelStartRatesTheArmy) {
    TableUnitCard::Instance().Merge("UnitID,Level\n1,3");
    TableEquipment::Instance().Merge("EquipmentID,EquipmentQuality\n1,2\n2,3");
    TableBless::Instance().Merge("BlessID,FamilyID,BlessQuality\n1,0,4\n2,5,4");
    BattleChapter& run = BattleChapter::Instance();
    run.CardList = {{.UnitID = 1, .Equipments = {1, 0, 2}}, {.UnitID = 1}, {.UnitID = 404}};
    run.EquipmentList = {2};
    run.BlessList = {{1}, {2, 5}};
    run.ApplySource(BattleData::Instance());

    ExpectError("[TableUnitCard]找不到ID为[404]");
    ProtocolUtils::StartLevel(false, true, {});
    const auto sent = mServer.Take<game::C2SWarFight>().at(0);
    EXPECT_THAT((std::array{sent.lineup(), sent.equip(), sent.bless(), sent.typ2()}), ElementsAre(6, 8, 5, 1));
}

TEST_F(Protocol, EndlessStartChargesOnlyAnAcceptedEntry) {
    PlayerData& player = PlayerData::Instance();
    player.SetEndlessTicketCount(2);
    for (const char* answer : {"typ: 2 result: 3", "typ: 4", "typ: 2"}) {
        ProtocolUtils::StartEndless(EndlessStartKind::Ticket, Record("start"));
        mServer.Say<game::S2CChallengeSetLvl>(answer);
    }
    EXPECT_THAT(mCalls, ElementsAre("start 3", "start 0", "start 0"));
    EXPECT_EQ(player.EndlessTicketCount(), 1);
    EXPECT_EQ(player.EndlessFreeCount(), 1);
}

TEST_F(Protocol, IncompleteAnswersAreReadSafely) {
    ItemPairs fragments;
    std::vector<int> treasures;
    ProtocolUtils::BuyHeroFragment(HeroFragmentBuyType::Ten, [&](const ItemPairs& got) { fragments = got; });
    ProtocolUtils::BuyTreasure(TreasureBuyType::Ten, [&](const std::vector<int>& got) { treasures = got; });
    mServer.Say<game::S2CWarBuy>("itemLst: [1, 2, 3, 4, 5]");
    EXPECT_THAT(fragments, ElementsAre(Pair(1, 2), Pair(3, 4)));
    EXPECT_THAT(treasures, IsEmpty());
    mServer.Say<game::S2CWarBuy>("itemLst: [1, 2, 3, 4, 5]");
    EXPECT_THAT(treasures, ElementsAre(1, 3, 5));

    ProtocolUtils::AwakeAffixUnlockGet(5001, 500101,
                                       [this](const EquipmentAwakeData* data) { Record("record")(data != nullptr); });
    mServer.Say<game::S2CEquipAwakenUnlock>("equipId: 5001");
    EXPECT_THAT(mCalls, ElementsAre("record 0"));
}

TEST_F(Protocol, WatchdogOfTestBuildsFiresOnlyForARealSendThatGetsNoFrameBack) {
    const auto cutsAfterAsking = [this] {
        ProtocolUtils::GetMails();
        mGame.Wait(2 * BQNetwork::HEART_BEAT_DELTA + 1);
        return mServer.TimesCut;
    };
    BQGame::GetSettings<GameSettings>().IsDebug = false;
    EXPECT_EQ(cutsAfterAsking(), 0);

    BQGame::GetSettings<GameSettings>().IsDebug = true;
    ProtocolUtils::GetMails();
    mServer.Say<game::S2CMsgKnPingReq>();
    mServer.SetConnected(false);
    EXPECT_EQ(cutsAfterAsking(), 0);

    mServer.SetConnected(true);
    Time::SetScale(0);
    EXPECT_EQ(cutsAfterAsking(), 1);
}

class LocalTest : public OnlineTest {
protected:
    LocalTest() : OnlineTest({"GameSettings.IsLocalTest=true", "GameSettings.TreasureFullCount=10"}) {}
    ~LocalTest() override { EXPECT_FALSE(mServer.HasUntaken()); }
};

TEST_F(LocalTest, AnswersAtOnce) {
    PlayerData::Instance().SetRecastLockCount(4);
    ProtocolUtils::Login(Record("in"));
    ProtocolUtils::GetReward(RewardType::RecastLock, Record("locks"));
    ProtocolUtils::UseTool(RewardType::SpeedUp, Record("tool"));
    ProtocolUtils::SetNickname("Ada", Record("never"));
    ProtocolUtils::SetBattleData();
    EXPECT_THAT(mCalls, ElementsAre("in", "locks 5", "tool -1"));
}

// An endless level won goes on and pays nothing; the run's end pays its levels won as the server would.
TEST_F(LocalTest, PaysAnEndlessEndAsTheServerWould) {
    TableGlobal::Instance().Merge("id,value2\n10063,15\n10064,5");
    BattleData::Instance().SetCurLevelIndex(3);
    for (const bool isFinal : {false, true}) {
        ProtocolUtils::EndEndless(isFinal,
                                  [end = Record(isFinal ? "end" : "won")](const ProtocolUtils::Settlement& paid) {
                                      end(paid.IsSettled, paid.Diamonds, paid.RecastStones);
                                  });
    }
    EXPECT_THAT(mCalls, ElementsAre("won 1 0 0", "end 1 45 15"));
}

TEST_F(LocalTest, DrawsFromTheTables) {
    TableHero::Instance().Clear();
    TableHero::Instance().Merge("HeroID,HeroQuality,HeroWeight\n400005,5,1");
    ItemPairs fragments;
    ProtocolUtils::BuyHeroFragment(HeroFragmentBuyType::Ten, [&](const ItemPairs& got) { fragments = got; });
    EXPECT_THAT(fragments, AllOf(SizeIs(10), Each(Pair(400005, 1))));

    TableTreasure::Instance().Clear();
    TableTreasure::Instance().Merge("TreasureID,TreasureQuality,TreasureWeight\n300001,3,1000\n300002,4,1");
    PlayerData::Instance().SetTreasureGetCount(9);
    std::vector<int> treasures;
    ProtocolUtils::BuyTreasure(TreasureBuyType::Ten, [&](const std::vector<int>& got) { treasures = got; });
    EXPECT_THAT(treasures, AllOf(SizeIs(10), Each(300002)));
}

}  // namespace
}  // namespace threefold
