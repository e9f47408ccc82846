#include <gmock/gmock.h>

#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "framework/helpers/BQUtils.h"
#include "framework/kernel/TimerManager.h"
#include "net/LoopbackPeer.h"
#include "net/features/ServerSelectManager.h"
#include "net/protocol/MessageDispatcher.h"
#include "net/protocol/ProtocolUtils.h"
#include "net/transport/BQNetwork.h"
#include "net/transport/NetworkWebSocket.h"
#include "net/wire/MsgID.h"
#include "net/wire/ProtoBuffType.h"
#include "net/wire/VardellSerializer.h"
#include "schema/game.pb.h"
#include "standin/server/Account.h"
#include "standin/server/StandInServer.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::Field;
using testing::IsEmpty;

BQNetwork& Network() {
    return BQNetwork::Instance();
}

// True once an answer of each listed type is in the cache. It does not tell whether the answer
// granted the request.
template <class... Answers>
bool HaveArrived() {
    return (MessageDispatcher::Instance().GetMsgCache<Answers>() && ...);
}

// The real transport and the stand-in server, wired as the start-up procedure wires them.
template <class Transport>
class Connection : public testing::Test {
protected:
    Connection() {
        StartServer();
        PlayerData::Instance().SetAccount("ada");
        Network().SetTransport(std::make_unique<Transport>());
        Network().OnReconnected = &ProtocolUtils::OnReconnected;
        Network().OnConnectFailed = &ProtocolUtils::OnConnectionFailed;

        // OnConnected writes to this local, so the constructor pumps until the login is done and
        // clears the callback before it returns. A later reconnect would otherwise write to a
        // variable that is gone.
        bool isLoggedIn = false;
        Network().OnConnected = [&] { ProtocolUtils::Login([&] { isLoggedIn = true; }); };
        Network().GetServer(mServer->Url() + "/get_login", BQNetwork::LOGIN_TYPE_ACCOUNT, "ada", 10000);
        PumpUntil([&] { return isLoggedIn; });
        Network().OnConnected = nullptr;
    }

    void StartServer() { mServer.emplace(standin::ServerOptions{mServerFolder.Path()}, mGame.App().ContentFolder()); }

    void AwaitRetry(int number) {
        // The number is the total for the test, not a count from here, and the match is exact.
        PumpUntil([number] { return TimesLogged("start reconnect!!!") == number; });
        // Gives the retry's message up to 60 frames to follow. This loop does not fail when the
        // message stays out, so the caller's checks have to notice.
        for (int frames = 0; TimesLogged("次重连") < number && frames < 60; ++frames) mGame.Step();
    }

    static void AwaitRelogin() {
        // An earlier success satisfies this too, so it suits a test's first relogin. A second one
        // has to be awaited by its count.
        PumpUntil([] { return WasLogged("重连成功！"); });
    }

    // The server then says why it ends the game's session, and closes that socket politely.
    void LogInElsewhere() {
        game::C2SMsgLoginReq login;
        login.set_account("ada");
        const auto frame = VardellSerializer::ToFrame(ProtoBuffType::Pack(login));
        // A second socket for the same account, apart from the game's own connection. Its callback
        // refers to frame and other, which both live until the pumping ends.
        WebSocket other(Format("ws://127.0.0.1:{0}", mServer->Port()));
        other.OnOpen = [&] { other.Send({frame.begin(), frame.end()}); };
        other.Connect();
        PumpUntil([] { return !Network().IsConnected(); });
    }

    // Destruction runs in reverse order, so the server ends before its folder and the game go.
    FrameworkDriver mGame;
    TemporaryFolder mServerFolder;
    std::optional<standin::StandInServer> mServer;
};

using Transports = testing::Types<NetworkWebSocketAndroid, NetworkWebSocketIos>;
TYPED_TEST_SUITE(Connection, Transports);

TYPED_TEST(Connection, CutInMidRequestLogsInAgainAndSendsItAgain) {
    // The game has logged in before this change, so the 77 in Diamond below shows that the data of
    // a second login was taken in.
    this->mServer->WithAccount("ada", [](standin::Account& account) { account.Profile->set_gold(77); });
    this->mServer->LoseAnswerTo(MsgID::C2SRegisterNickname);
    int answers = 0;
    // The request is sent twice, but its callback may run just once.
    ProtocolUtils::RegisterNickname("Ada", [&] { ++answers; });
    this->AwaitRetry(1);
    PumpUntil([] { return HaveArrived<game::S2CRegisterNickname>(); });

    EXPECT_EQ(answers, 1);
    EXPECT_EQ(PlayerData::Instance().Diamond(), 77);
    EXPECT_FALSE(this->mGame.Find("UIPanelWaiting"));
}

TYPED_TEST(Connection, PoliteCloseIsNoticedAndFinalOnlyWhenTheServerSaysWhy) {
    this->LogInElsewhere();
    // The server's reason makes this close final: a dialog comes up and no retry follows in these
    // 2 seconds.
    this->mGame.Wait(2);
    EXPECT_TRUE(this->mGame.Find("UIPanelConfirm"));
    EXPECT_EQ(TimesLogged("次重连"), 0);

    Network().ShutdownAndReconnect();
    this->mGame.Wait(NetworkWebSocket::RECONNECT_DELAY + 0.1f);
    this->AwaitRelogin();

    // Without its handler the reason goes unheard, so the same kind of close counts as a lost
    // connection and leads to a second relogin.
    MessageDispatcher::Instance().Remove(MsgID::S2CCloseClient);
    ExpectError("消息未注册");
    this->LogInElsewhere();
    this->mGame.Wait(NetworkWebSocket::RECONNECT_DELAY + 0.1f);
    PumpUntil([] { return TimesLogged("重连成功！") == 2; });
}

TYPED_TEST(Connection, RetryThatAProcedureChangeOverlapsStillLogsIn) {
    this->mServer->CutConnections();
    this->AwaitRetry(1);
    // The reset comes while a retry is under way and must not keep it from logging in.
    Network().ResetReconnectState();
    this->AwaitRelogin();
}

TYPED_TEST(Connection, RetryOutlastsASceneLoad) {
    this->mServer->CutConnections();
    PumpUntil([] { return TimesLogged("start reconnect!!!") == 1; });
    // As a procedure does when it is entered, such as after a revive, and then its scene load.
    Network().ResetReconnectState();
    TimerManager::Instance().ClearAll();
    // ClearAll has just dropped the timers, yet the retry has to go ahead, so its delay must not
    // depend on one of them.
    ASSERT_TRUE(this->mGame.WaitUntil([] { return TimesLogged("次重连") == 1; }, 5));
    this->AwaitRelogin();
}

TYPED_TEST(Connection, DeadServerGetsThreeRetriesAndThenTheDialog) {
    this->mServer.reset();
    for (int retry = 1; retry <= 3; ++retry) {
        this->AwaitRetry(retry);
        EXPECT_TRUE(WasLogged(Format("第{0}次重连……", retry)));
    }
    PumpUntil([this] { return this->mGame.Find("UIPanelConfirm") != nullptr; });
    // No fourth retry may start by itself. The one that the tap on Yes starts brings the total to
    // 4.
    this->mGame.Wait(5);
    EXPECT_EQ(TimesLogged("次重连"), 3);

    this->StartServer();
    this->mGame.Tap("UIPanelConfirm/Btn@Yes");
    ASSERT_TRUE(this->mGame.WaitUntil([] { return TimesLogged("次重连") == 4; }));
    this->AwaitRelogin();
}

TYPED_TEST(Connection, ShutDownHoldsUntilItIsTakenBack) {
    // Neither the reset nor a plain Reconnect lifts a shutdown, whereas ShutdownAndReconnect does.
    Network().ShutDown();
    Network().ResetReconnectState();
    Network().Reconnect();
    this->mGame.Wait(2);
    EXPECT_EQ(TimesLogged("次重连"), 0);

    Network().ShutdownAndReconnect();
    this->AwaitRetry(1);
    this->AwaitRelogin();
}

using StandIn = Connection<NetworkWebSocketAndroid>;

// A request has no time-out, so one that the server passes over would leave the player behind the waiting panel.
TEST_F(StandIn, AnswersEveryKindOfRequest) {
    using namespace game;
    using P = ProtocolUtils;
    const uint32_t userID = PlayerData::Instance().UserID();
    // The login's end asks the server's time, so that answer must be in before the last question is asked.
    PumpUntil([] { return HaveArrived<S2CGetServerTime>(); });
    // The callbacks can stay empty, since the checks look at the cache. A refusal, such as for an
    // unknown gift code, counts as an answer too.
    P::SetBattleData();
    P::StartLevel(false, false, {});
    P::EndLevel(true, 9001, 0, {});
    P::GetCoin(5, CoinOpType::LevelGet, {});
    P::GetReward(RewardType::SpeedUp, {});
    P::FinishGuide(0);
    P::BuyHeroFragment(HeroFragmentBuyType::AD, {});
    P::UpgradeHero(false, 400001, {});
    P::ChooseHero(400001, {});
    P::SetSlotScheme(1, {});
    P::EndlessRankInfoGet(userID, {});
    P::StartEndless(EndlessStartKind::FreeEntry, {});
    P::AwakeAffixUnlockGet(0, 0, {});
    P::AwakeAffixRefresh(0, {}, {});
    P::AwakeAffixRecastConfirm(0, {}, RecastChoice::KeepOld, {});
    P::GetShopInfo(userID, {});
    P::GetOrderNum(userID, {});
    P::PurchaseGood(1, 0, 1, "order", 0, {});
    P::GetMonthlyCardReward(0, {});
    P::SignInInfoGet(userID, {});
    P::SignInSet(SignInRewardGetType::Normal, {});
    P::RankInfoGet(threefold::RankType::Level, {});
    P::NoticeGet({});
    P::GetGift("NO SUCH CODE", {});
    P::GetTasks();
    P::GetTaskReward(0, TaskRewardKind::DailyTask, {});
    P::GetMails();
    P::ReadMail(0, 0, {});
    P::TakeMailReward(0, 0, {});
    P::TakeAllMailRewards({});
    P::DeleteUselessMails({});
    P::SendChatMsg("hello");
    P::SetNickname("Ada", {});
    P::SetPlayerHead(1002);
    bool isLastAnswered = false;
    // Asked last, so its answer marks the point by which the earlier ones should be in.
    P::CurServerTimeGet([&](auto&&...) { isLastAnswered = true; });
    PumpUntil([&] { return isLastAnswered; });

    // The extra parentheses keep the macro from splitting the type list at its commas.
    EXPECT_TRUE((HaveArrived<S2CWarSet, S2CWarFight, S2CWarSetMapLvl, S2CWarCoin, S2CWarCnt, S2CWarGuide>()));
    EXPECT_TRUE(
        (HaveArrived<S2CWarBuy, S2CWarCompose, S2CWarSetHero, S2CWarWear, S2CChallengeInfo, S2CChallengeSetLvl>()));
    EXPECT_TRUE((HaveArrived<S2CEquipAwakenUnlock, S2CEquipAwakenRefresh, S2CEquipAwakenConfirm>()));
    EXPECT_TRUE(
        (HaveArrived<S2CShopInfo, S2CShopReadyOrder, S2CShopBuy, S2CShopMonthlyCardGet, S2CSignInfo, S2CSignSet>()));
    EXPECT_TRUE(
        (HaveArrived<S2CRankInfo, S2CGetNoticeResp, S2CGiftGet, S2CQuestInfo, S2CQuestGet, S2CChatServerChat>()));
    EXPECT_TRUE((HaveArrived<S2CMailInfoEnd, S2CMailRead, S2CMailGet, S2CMailGetAll, S2CMailDelAll>()));
    EXPECT_TRUE((HaveArrived<S2CChangeNickname, S2CSetAppearance>()));
}

TEST(Lookup, BadAnswersFailAndLeaveNothingToReconnectTo) {
    FrameworkDriver game;
    LoopbackPeer peer;
    int failures = 0;
    Network().OnGetServerFailed = [&] { ++failures; };
    // Each answer stands beside a part of the error it must log. A code of 200 is not enough: a
    // number as data, an empty list or an entry without an address fails too.
    const std::pair<const char*, const char*> cases[] = {
        {"<html>", "not the expected JSON"},
        {R"({"code":200,"data":7})", "not the expected JSON"},
        {R"({"code":200,"data":[]})", "Error code is : 200"},
        {R"({"code":200,"data":[{"id":3}]})", "names no address for server 3"},
        {R"({"code":500,"result":"full"})", "Error code is : 500, result : full"},
    };
    for (const auto& [answer, error] : cases) {
        ExpectError(error);
        Network().GetServer(peer.Url(), 5, "ada", 10203);
        EXPECT_THAT(peer.ServeHttp(answer), EndsWith(R"({"LoginType":5,"Acc":"ada","Ver":10203})"));
    }
    EXPECT_EQ(failures, std::ssize(cases));

    // No lookup has succeeded, so there is no server to return to and no retry starts.
    Network().ShutdownAndReconnect();
    game.Wait(2);
    EXPECT_EQ(TimesLogged("次重连"), 0);
}

TEST(Lookup, AsksTheTestServerInADebugBuildOrForTheVersionUnderTest) {
    const FrameworkDriver game;
    auto& settings = BQGame::GetSettings<GameSettings>();
    settings.FormalServerUrl = "formal";
    settings.TestServerUrl = "test";
    // Without a remote value, the version under test is the empty one.
    const std::tuple<bool, const char*, const char*> cases[] = {
        {false, "1.2.3", "formal"}, {false, "", "test"}, {true, "1.2.3", "test"}};
    // Outside debug, the formal server is asked unless the version equals the one under test:
    // 1.2.3 differs from the empty value, while an empty version matches it. A debug build asks
    // the test server even for 1.2.3.
    for (const auto& [isDebug, version, url] : cases) {
        settings.IsDebug = isDebug;
        settings.AppVersion = version;
        EXPECT_EQ(BQUtils::GetServerURL(), url) << isDebug << " " << version;
    }
}

TEST(Lookup, ServerListPutsTheCurrentServerFirst) {
    FrameworkDriver game;
    LoopbackPeer peer;
    auto& settings = BQGame::GetSettings<GameSettings>();
    settings.FormalServerUrl = settings.TestServerUrl = peer.Url();
    const auto ownServers = [&](const std::string& data) {
        // The -1 stays if the callback does not run, so a missing call cannot pass for an empty
        // list.
        std::vector<SelectServerInfo> own{{.ID = -1}};
        ServerSelectManager::Instance().ServerSelectDataGet(
            [&](const ServerSelectData& list) { own = list.PlayerServersInfo; });
        peer.ServeHttp(R"({"code":200,"data":)" + data + "}");
        return own;
    };
    const auto id = [](int value) { return Field(&SelectServerInfo::ID, value); };

    // Server 4 is the player's but is not in lst, so it drops out. The current server 9 leads, and
    // 2 and 5 follow as in lst, not as in serverIds.
    EXPECT_THAT(
        ownServers(
            R"({"lst":[{"id":2},{"id":5},{"id":9}],"serverIds":[{"sid":5},{"sid":2},{"sid":4},{"sid":9}],"curServerId":9})"),
        ElementsAre(id(9), id(2), id(5)));
    // Without serverIds a single server is offered, and its absent state reads as Unopen.
    EXPECT_THAT(ownServers(R"({"lst":[{"id":2,"state":true},{"id":1}]})"),
                ElementsAre(AllOf(id(1), Field(&SelectServerInfo::State, ServerState::Unopen))));
    EXPECT_THAT(ownServers("{}"), IsEmpty());
}

}  // namespace
}  // namespace threefold
