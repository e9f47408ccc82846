#include <filesystem>

#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/SettingData.h"
#include "data/tables/EconomyTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/storage/SaveFile.h"
#include "framework/flow/ProcedureChapter.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageManager.h"
#include "net/protocol/ProtocolUtils.h"
#include "net/transport/BQNetwork.h"
#include "net/wire/MsgID.h"
#include "sdk/SdkDriver.h"
#include "sdk/game/IAPManager.h"
#include "sdk/game/SDKFake.h"
#include "sdk/game/SDKManager.h"
#include "sdk/game/SDKNative.h"
#include "sdk/purchase/OrderCache.h"
#include "sdk/server/KWServer.h"
#include "sdk/server/ServerRecords.h"
#include "standin/server/Account.h"
#include "support/GameDriver.h"
#include "support/OlderForms.h"
#include "support/driver/BrokenDatabase.h"
#include "support/driver/UnsyncedWrites.h"
#include "ui/home/shop/UIPanelFirstInvest.h"
#include "ui/home/shop/UIPanelResourceShop.h"

namespace threefold {
namespace {

using namespace testing;

constexpr int DAILY_GIFT = 101, DIAMONDS = 102, STONES = 111, LOCKS = 121, FIRST_OFFER = 201;

IAPManager& Shop() {
    return IAPManager::Instance();
}

PlayerData& Player() {
    return PlayerData::Instance();
}

// The game's side of the SDK with the real servers behind it, but without the launcher and the home screen.
class SdkGame : public Test {
protected:
    struct Playing : ProcedureBase {};

    void Launch(std::unique_ptr<ISDK> client = std::make_unique<SDKNative>()) {
        auto& settings = BQGame::GetSettings<GameSettings>();
        settings.FormalServerUrl = settings.TestServerUrl = game.server.Url();
        Phone().AdSeconds = 1;
        SDKManager::Instance().InitSDK(std::move(client), {});
        Shop().Init();

        const auto account = game.Await<std::string>([](auto done) { SDKManager::Instance().Login(done, {}); });
        Player().SetAccount(account);
        SettingData::Instance().SetLastAccount(account);
        BQNetwork& network = BQNetwork::Instance();
        network.OnConnected = [] {
            ProtocolUtils::Login([] { ProcedureManager::Instance().ChangeProcedure<Playing>(); });
        };
        network.OnReconnected = &ProtocolUtils::OnReconnected;
        network.GetServer(game.server.Url() + "/get_login", BQNetwork::LOGIN_TYPE_ACCOUNT, account, 10000);
        WaitFor<Playing>();
        Shop().CheckRecoveredOrder();
        game.Wait(0.5f);
    }

    template <class Procedure>
    void WaitFor() {
        ASSERT_TRUE(game.WaitUntil([] { return ProcedureManager::Instance().IsCurrent<Procedure>(); }));
    }

    void Buy(int goodsId, Action onDone = {}) {
        Shop().PurchaseGood(goodsId, onDone);
        game.Get<Button>("StoreSheet/Btn@Buy")->Click();
    }

    void CloseReward() {
        game.Tap("UIPanelReward/Btn@OK");
        game.Wait(1);
    }

    int Granted(int goodsId) {
        int count = 0;
        game.server.WithAccount(Player().Account(), [&](standin::Account& account) {
            if (account.Purchases.contains(goodsId)) count = account.Purchases[goodsId].Count;
        });
        return count;
    }

    // The game server drops out, and the game dies before it is back and has granted more diamonds; then it starts.
    void StartAgainUngranted(int granted) {
        game.server.CutConnections();
        game.Step();
        EXPECT_EQ(Granted(DIAMONDS), granted);
        game.Restart();
        Launch();
    }

    // Granted once, also after one more start, and then held by neither the game nor the SDK.
    void ExpectGrantedOnce(int granted) {
        game.Wait(2);
        EXPECT_EQ(Granted(DIAMONDS), granted + 1);
        game.Restart();
        Launch();
        game.Wait(2);
        EXPECT_EQ(Granted(DIAMONDS), granted + 1);
        EXPECT_EQ(Held(), 0u);
        EXPECT_THAT(OrderCache::Load(), IsEmpty());
    }

    // The orders that the game keeps until the game server grants them.
    static std::size_t Held() {
        std::size_t held = 0;
        SaveFile::Instance().LoadJson("UndeliveredOrders", [&](const Json& orders) { held = orders.size(); });
        return held;
    }

    bool ShowsTip(const char* key) const {
        EXPECT_TRUE(LanguageManager::Instance().HasKey(key)) << key;
        const Ref<Node> tips = game.Find("UIPanelTips");
        const std::string text = BQUtils::GetLangTxt(key);
        return tips && std::ranges::any_of(tips->GetComponentsInChildren<Text>(),
                                           [&](const auto& shown) { return shown->GetText() == text; });
    }

    SdkDriver game;
};

TEST_F(SdkGame, AVideoMasksTheGameAndOnlyAWatchedOneSucceeds) {
    Launch();
    std::string outcomes;
    const auto ask = [&] {
        SDKManager::Instance().ShowRV(
            SDKRVPos::RV_Revive, [&] { outcomes += "paid "; }, [&] { outcomes += "failed "; });
    };
    for (const char* button : {"TestAdvert/Btn@Continue", "TestAdvert/Btn@Close"}) {
        ask();
        game.WaitFor(button);
        EXPECT_EQ(Time::Scale(), 0);
        EXPECT_TRUE(game.Find("UIPanelAdsMask"));
        Phone().AdLoadFails = std::string_view(button) == "TestAdvert/Btn@Close";
        game.Tap(button);
        EXPECT_EQ(Time::Scale(), 1);
        // Neither the close nor a reconnection uncovers the screens before the answer has come.
        UIUtils::ShowAdsMask(false);
        game.Wait(0.5f);
        EXPECT_TRUE(game.Find("UIPanelAdsMask"));
        game.Wait(0.5f);
        EXPECT_FALSE(game.Find("UIPanelAdsMask"));
    }
    ask();
    game.Step(3);
    EXPECT_FALSE(game.Find("UIPanelAdsMask"));
    Player().SetHasNoAds(true);
    ask();
    EXPECT_EQ(outcomes, "paid failed failed paid ");
    EXPECT_EQ(game.Told("RV_Show").at(0).ValueOr("Position").Text(), "RV_Revive");
}

TEST_F(SdkGame, APurchaseIsDeliveredExactlyOnceInWhicheverFrameTheGameEnds) {
    Launch();
    int done = 0;
    Buy(DIAMONDS, [&] { ++done; });
    int frames = 0;
    for (; done == 0 && frames < 100; ++frames) game.Step();
    ASSERT_EQ(done, 1);
    const int each = Player().Diamond();
    ASSERT_GT(each, 0);

    for (int frame = 0; frame <= frames; ++frame) {
        Buy(DIAMONDS);
        game.Step(frame);
        game.Restart();
        Launch();
        EXPECT_EQ(Granted(DIAMONDS), frame + 2);
        EXPECT_EQ(Player().Diamond(), each * (frame + 2));
    }
}

TEST_F(SdkGame, OrdersHeldUpByTheBackEndArriveInTurnAndOnlyTheLastBuyersCallbackRuns) {
    Launch();
    game.server.FailPaths("/velk/report");
    Buy(STONES);
    game.Wait(1);
    int done = 0;
    Buy(LOCKS, [&] { ++done; });
    game.Wait(1);
    game.server.FailPaths("");
    ASSERT_TRUE(game.WaitUntil([&] { return Player().RecastStoneCount() > 0; }, 40));
    EXPECT_EQ(done, 0);

    game.Wait(1);
    CloseReward();
    EXPECT_EQ(done, 1);
    EXPECT_GT(Player().RecastLockCount(), 0);
    EXPECT_EQ(Granted(STONES), 1);
    EXPECT_EQ(Granted(LOCKS), 1);
}

TEST_F(SdkGame, AnOrderThatNobodyPaidIsGrantedNothing) {
    Launch();
    const int diamonds = Player().Diamond();
    int refused = 0;
    for (const char* orderId : {"GPA.NEVER-PAID-1", "GPA.NEVER-PAID-2"}) {
        ProtocolUtils::PurchaseGood(
            1, DIAMONDS, 1, orderId, 0, [](const auto&) { ADD_FAILURE() << "granted"; }, [&] { ++refused; });
        game.Wait(1);
    }
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(Granted(DIAMONDS), 0);
    EXPECT_EQ(Player().Diamond(), diamonds);

    Buy(DIAMONDS);
    game.Wait(1);
    EXPECT_EQ(Granted(DIAMONDS), 1);
    EXPECT_GT(Player().Diamond(), diamonds);
}

TEST_F(SdkGame, ALostAnswerOrARefusalNeitherRepeatsNorBlocksAnOrder) {
    Launch();
    game.server.LoseAnswerTo(MsgID::C2SShopBuy);
    Buy(DIAMONDS);
    game.Wait(5);
    EXPECT_EQ(Granted(DIAMONDS), 1);
    const int diamonds = Player().Diamond();
    EXPECT_GT(diamonds, 0);

    int done = 0;
    for (int tries = 0; tries < 2; ++tries) Shop().PurchaseGood(DAILY_GIFT, [&] { ++done; }), game.Wait(1);
    EXPECT_EQ(done, 1);
    Buy(DIAMONDS);
    game.Wait(1);
    EXPECT_EQ(Granted(DIAMONDS), 2);
}

// The back end takes the first report but its answer is lost, and it answers the next that the order exists.
TEST_F(SdkGame, AnOrderThatTheBackEndSaysExistsIsGrantedOnceAlsoWhenTheGameDiesAsItClaimsIt) {
    for (const bool isKilled : {false, true}) {
        SCOPED_TRACE(isKilled ? "killed" : "running");
        Launch();
        const int diamonds = Player().Diamond(), granted = Granted(DIAMONDS);
        game.server.LoseAnswersOn("/velk/report");
        int done = 0;
        Buy(DIAMONDS, [&] { ++done; });
        game.Wait(1);
        ASSERT_EQ(OrderCache::Load().size(), 1u);
        game.server.LoseAnswersOn("");

        // The SDK lets go at the retry, before the game server can have answered the claim.
        ASSERT_TRUE(game.WaitUntil([] { return OrderCache::Load().empty(); }, 40));
        if (isKilled) StartAgainUngranted(granted);
        game.Wait(2);
        EXPECT_EQ(Granted(DIAMONDS), granted + 1);
        EXPECT_GT(Player().Diamond(), diamonds);
        EXPECT_EQ(done, isKilled ? 0 : 1);
        EXPECT_EQ(Held(), 0u);
        EXPECT_THAT(OrderCache::Load(), IsEmpty());
        if (!isKilled) game.Restart();
    }
}

// The store took the payment, and the back end took its report but its answer is lost: the purchase is on its way, not
// failed, and the same goods cannot be paid for again until the back end has verified it, also after a restart; then
// they are granted once. A purchase that the store refused is still told as not completed.
TEST_F(SdkGame, APaymentThatTheBackEndHasNotVerifiedIsOnItsWayAndCannotBeMadeTwice) {
    Launch();
    const int granted = Granted(DIAMONDS);
    game.server.LoseAnswersOn("/velk/report");
    Buy(DIAMONDS);
    game.Wait(1);
    EXPECT_TRUE(ShowsTip("Purchase_Confirming"));
    EXPECT_FALSE(ShowsTip("Purchase_Failed"));
    for (const bool isRestarted : {false, true}) {
        SCOPED_TRACE(isRestarted ? "after a restart" : "at once");
        if (isRestarted) {
            game.Restart();
            Launch();
        }
        game.Wait(3);
        Shop().PurchaseGood(DIAMONDS);
        game.Step();
        EXPECT_FALSE(game.Find("StoreSheet")) << "it can be paid again";
        EXPECT_TRUE(ShowsTip("Purchase_Confirming"));
        ASSERT_EQ(OrderCache::Load().size(), 1u);
    }
    EXPECT_EQ(Granted(DIAMONDS), granted);

    game.server.LoseAnswersOn("");
    ASSERT_TRUE(game.WaitUntil([&] { return Granted(DIAMONDS) == granted + 1; }, 40));
    ExpectGrantedOnce(granted);

    Shop().PurchaseGood(DIAMONDS);
    game.Get<Button>("StoreSheet/Btn@Cancel")->Click();
    game.Step();
    EXPECT_TRUE(ShowsTip("Purchase_Failed"));
    EXPECT_EQ(Granted(DIAMONDS), granted + 1);
}

// Neither the SDK nor the game can keep an order while the save file cannot be opened, so only the store holds it.
TEST_F(SdkGame, AnOrderPaidWhileTheSaveFileCannotBeOpenedIsGrantedOnceAfterAKill) {
    namespace fs = std::filesystem;
    const fs::path saveFile = game.App().DataFolder() / "save.db", aside = saveFile.string() + " elsewhere";
    Launch();
    const int granted = Granted(DIAMONDS);
    game.Restart();
    fs::rename(saveFile, aside);
    fs::create_directory(saveFile);
    ExpectError("save.db cannot be opened");
    game.Restart();
    Launch();
    Buy(DIAMONDS);
    ASSERT_TRUE(game.WaitUntil([] { return Held() == 1; }, 5));
    EXPECT_THAT(OrderCache::Load(), IsEmpty());

    // The game dies before the game server has granted it.
    game.server.CutConnections();
    game.Step();
    ASSERT_EQ(Granted(DIAMONDS), granted);
    fs::remove(saveFile);
    fs::rename(aside, saveFile);
    game.Restart();
    Launch();
    ExpectGrantedOnce(granted);
}

// A save file that no longer reads whole is set aside, and the order that it held for the game server is taken from it.
TEST_F(SdkGame, AnOrderHeldInASaveFileThatIsSetAsideIsGrantedOnce) {
    Launch();
    const int granted = Granted(DIAMONDS);
    Buy(DIAMONDS);
    ASSERT_TRUE(game.WaitUntil([] { return Held() == 1; }, 5));
    // The game dies before the game server has granted it, and its save file is damaged.
    const std::filesystem::path saveFile = game.App().DataFolder() / "save.db";
    game.WhileStopped = [saveFile] { BreakDatabase(saveFile); };
    ExpectError("save.db cannot be read");
    StartAgainUngranted(granted);
    ExpectGrantedOnce(granted);
}

// The save file refuses the game's save of a verified order. Either the game dies before the game server has granted
// it, or it goes on and the SDK reports the order again at its next retry, once the disk takes writes.
TEST_F(SdkGame, AnOrderThatTheGameCouldNotSaveStaysWithTheSdkAndIsGrantedOnce) {
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name.starts_with("save.db"); };
    ExpectError("save.db could not be written");
    for (const bool isKilled : {true, false}) {
        SCOPED_TRACE(isKilled ? "killed" : "running");
        game.Restart();
        Launch();
        const int granted = Granted(DIAMONDS), diamonds = Player().Diamond();
        const PurchaseDone takeOrder = Sdk().OnPurchaseDone;
        // Only the first time.
        Sdk().OnPurchaseDone = [&, takeOrder, isFirst = true](const PurchaseResult& result) mutable {
            isFull = std::exchange(isFirst, false);
            const bool isKept = takeOrder(result);
            isFull = false;
            return isKept;
        };
        Buy(DIAMONDS);
        ASSERT_TRUE(game.WaitUntil([] { return Held() == 1; }, 5));
        EXPECT_THAT(OrderCache::Load(), SizeIs(1));

        if (isKilled) {
            StartAgainUngranted(granted);
        } else {
            ASSERT_TRUE(game.WaitUntil([] { return OrderCache::Load().empty(); }, 40));
        }
        ExpectGrantedOnce(granted);
        EXPECT_GT(Player().Diamond(), diamonds);
    }
}

TEST_F(SdkGame, AnOrderThatExistsAndHasBeenGrantedGivesNothingMore) {
    Launch();
    game.server.FailPaths("/velk/report");
    Buy(DIAMONDS);
    game.Wait(1);
    const std::vector<DataConfig> cached = OrderCache::Load();
    ASSERT_EQ(cached.size(), 1u);
    game.server.FailPaths("");
    ASSERT_TRUE(game.WaitUntil([&] { return Granted(DIAMONDS) == 1; }, 40));
    const int diamonds = Player().Diamond();

    // As a kill would leave it, had it come before the SDK's cache let go of the order.
    OrderCache::SaveOrder(cached[0]);
    game.Restart();
    Launch();
    game.Wait(2);
    EXPECT_THAT(OrderCache::Load(), IsEmpty());
    EXPECT_EQ(Held(), 0u);
    EXPECT_EQ(Granted(DIAMONDS), 1);
    EXPECT_EQ(Player().Diamond(), diamonds);
}

TEST_F(SdkGame, RequestsThatAnAccountChangeDropsDoNotBlockTheShop) {
    Launch();
    Shop().UpdateShopInfo({});
    Shop().PurchaseGood(DAILY_GIFT);
    ProtocolUtils::ForgetAccount();
    game.Wait(1);
    Shop().CheckRecoveredOrder();
    game.Await<UIDataResourceShop>([](auto done) { Shop().GetResourceShopData(done); });
    EXPECT_EQ(Granted(DAILY_GIFT), 1);
}

TEST_F(SdkGame, TheShopsScreensFollowWhatHasBeenBought) {
    Launch();
    Shop().PurchaseGood(DAILY_GIFT);
    game.Wait(1);
    const auto cells =
        game.Await<UIDataResourceShop>([](auto done) { Shop().GetResourceShopData(done); }).ShopCellDatas;
    for (const auto& cell : cells) EXPECT_EQ(cell.IsTodayFreeGet, cell.ID == DAILY_GIFT);

    int bought = 0;
    while (Shop().IsCheckFirstInvest(bought)) {
        const auto offer = game.Await<UIDataFirstInvest>([](auto done) { Shop().GetFirstInvestData(done); });
        ASSERT_EQ(offer.ID, FIRST_OFFER + bought);
        EXPECT_EQ(offer.RewardList.size(), TableMall::Instance().GetData(offer.ID)->Reward.size());
        Buy(offer.ID, [] { Shop().UpdateShopInfo({}); });
        game.Wait(1);
        CloseReward();
    }
    std::string calls;
    Shop().GetFirstInvestData([&](const auto&) { calls += "offer "; });
    Shop().UpdateShopInfo([&] { Shop().UpdateShopInfo([&] { calls += "again"; }); });
    game.Wait(1);
    EXPECT_EQ(calls, "again");
}

TEST_F(SdkGame, AResourceCellShowsItsFirstRewardOrIsLeftOut) {
    TableMall::Instance().Merge(
        "Id,Reward,RewardNum,Type,MoneyType\n"
        "107,\"5005,5001\",\"3,2\",1,3\n"
        "108,\"9999,5001\",\"3,2\",1,3\n");
    ExpectError("9999");
    Launch(std::make_unique<SDKFake>());
    const auto cells =
        game.Await<UIDataResourceShop>([](auto done) { Shop().GetResourceShopData(done); }).ShopCellDatas;
    const DataReward& stones = *TableReward::Instance().GetData(5005);
    EXPECT_THAT(cells,
                Contains(AllOf(Field(&ResourceShopCellData::ID, 107), Field(&ResourceShopCellData::ItemID, stones.Item),
                               Field(&ResourceShopCellData::RewardCount, 3 * stones.Num))));
    EXPECT_THAT(cells, Not(Contains(Field(&ResourceShopCellData::ID, 108))));
}

class SdkGameConflict : public SdkGame {
protected:
    // Gives the identity "alice" an account, and starts again as a guest.
    std::string MakeOtherAccount() {
        game.Start();
        Phone().SignInPlayer = "alice";
        const std::string other = game.Login().userInfo.userID;
        Sdk().Logout();
        game.Restart();
        return other;
    }
};

TEST_F(SdkGameConflict, AnAccountWithoutARoleHereGivesWayUnasked) {
    MakeOtherAccount();
    Launch();
    const std::string guest = Player().Account();
    Phone().SignInPlayer = "alice";
    EXPECT_TRUE(game.Await<bool>([](auto done) { SDKManager::Instance().BindAccount(done); }));
    EXPECT_FALSE(Player().IsGuest);
    EXPECT_EQ(game.Login().userInfo.userID, guest);
}

TEST_F(SdkGameConflict, ChoosingTheOtherAccountEntersItAndLeavesTheGuestsRunOnTheServer) {
    struct PrefersTheOther : SDKNative {
        void BindCurrent() override { BindOther(); }
    };
    const std::string other = MakeOtherAccount();
    Launch(std::make_unique<PrefersTheOther>());
    const std::string guest = Player().Account();
    const auto guestId = Player().UserID();
    game.server.WithAccount(guest, [](standin::Account& account) { account.Runs[0]->set_coin(77); });

    Phone().SignInPlayer = "alice";
    SDKManager::Instance().BindAccount({});
    WaitFor<ProcedureChapter>();
    EXPECT_EQ(Player().Account(), other);
    EXPECT_NE(Player().UserID(), guestId);
    EXPECT_FALSE(Player().IsGuest);
    game.server.WithAccount(guest, [](standin::Account& account) { EXPECT_EQ(account.Runs[0]->coin(), 77u); });
}

// How the back end answers the bind that makes the guest's choice of the other account.
enum class ChoiceAnswer { Refused, LostAfterTheBind, LostBeforeTheBind };
BOOST_DESCRIBE_ENUM(ChoiceAnswer, Refused, LostAfterTheBind, LostBeforeTheBind)

class SdkGameChoiceAnswered : public SdkGameConflict, public WithParamInterface<ChoiceAnswer> {
protected:
    // Chooses the other account, which has no game account yet, after the step given.
    struct PrefersTheOther : SDKNative {
        std::function<void()> BeforeTheChoice;
        void BindCurrent() override {
            BeforeTheChoice();
            BindOther();
        }
    };

    int GrantedTo(const std::string& account) {
        int count = 0;
        game.server.WithAccount(account, [&](standin::Account& player) {
            if (player.Purchases.contains(STONES)) count = player.Purchases[STONES].Count;
        });
        return count;
    }
};

// The guest's order waits on the device, its report not taken yet, when the guest chooses the other account. A bind
// that the back end refuses moved nothing, so the guest claims the order as soon as it is verified. One whose answer
// is lost leaves the order waiting, and the next start finds the device with the other account when the bind went
// through and with the guest when it did not: that account is paid once, also after one more start.
TEST_P(SdkGameChoiceAnswered, DecidesTheOrdersThatTheChoiceWouldMoveByTheBindsAnswer) {
    const ChoiceAnswer answer = GetParam();
    const std::string other = MakeOtherAccount();
    auto sdk = std::make_unique<PrefersTheOther>();
    sdk->BeforeTheChoice = [this, answer] {
        switch (answer) {
            case ChoiceAnswer::Refused:
                KWTools::SaveProtectedString(KWTools::USER_TOKEN, "nobody's");
                break;
            case ChoiceAnswer::LostAfterTheBind:
                game.server.LoseAnswersOn("/velk/user/bind");
                break;
            case ChoiceAnswer::LostBeforeTheBind:
                game.server.FailPaths("/velk/");
                break;
        }
    };
    Launch(std::move(sdk));
    const std::string guest = Player().Account();
    game.server.FailPaths("/velk/report");
    Buy(STONES);
    game.Wait(1);
    ASSERT_EQ(OrderCache::Load().size(), 1u);

    Phone().SignInPlayer = "alice";
    EXPECT_FALSE(game.Await<bool>([](auto done) { SDKManager::Instance().BindAccount(done); }));
    EXPECT_TRUE(ShowsTip(answer == ChoiceAnswer::Refused ? "Account_BindFail" : "Account_BindUnanswered"));
    EXPECT_EQ(Player().Account(), guest);
    game.server.FailPaths("");
    game.server.LoseAnswersOn("");
    game.Wait(31);
    EXPECT_THAT(OrderCache::Load(), IsEmpty());
    EXPECT_EQ(GrantedTo(guest), answer == ChoiceAnswer::Refused ? 1 : 0) << "claimed in this run";

    const std::string payee = answer == ChoiceAnswer::LostAfterTheBind ? other : guest;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        game.Restart();
        Launch();
        game.Wait(2);
        EXPECT_EQ(Player().Account(), payee);
        EXPECT_EQ(GrantedTo(payee), 1);
        EXPECT_EQ(GrantedTo(payee == guest ? other : guest), 0);
        EXPECT_EQ(Held(), 0u);
    }
}

// The guest's verified order waits for its claim when the guest chooses the other account, and the bind goes through
// but its answer is lost; the guest tries again, and that bind is refused. The refusal does not tell that the first
// bind moved nothing, so the order waits for the next start, which finds the device with the other account: it is
// paid once, and the guest nothing.
TEST_F(SdkGameChoiceAnswered, ARefusalAfterALostAnswerLeavesTheOrdersToTheNextStart) {
    const std::string other = MakeOtherAccount();
    auto sdk = std::make_unique<PrefersTheOther>();
    int choices = 0;
    sdk->BeforeTheChoice = [&] {
        if (++choices == 1) return game.server.LoseAnswersOn("/velk/user/bind");
        KWTools::SaveProtectedString(KWTools::USER_TOKEN, "nobody's");
    };
    Launch(std::move(sdk));
    const std::string guest = Player().Account();
    game.server.DropAnswersTo(MsgID::C2SShopReadyOrder);
    Buy(STONES);
    ASSERT_TRUE(game.WaitUntil([] { return Held() == 1; }, 5));

    Phone().SignInPlayer = "alice";
    for (const char* tip : {"Account_BindUnanswered", "Account_BindFail"}) {
        EXPECT_FALSE(game.Await<bool>([](auto done) { SDKManager::Instance().BindAccount(done); }));
        EXPECT_TRUE(ShowsTip(tip));
        game.server.LoseAnswersOn("");
    }
    ASSERT_EQ(choices, 2);
    game.Restart();
    game.server.DropAnswersTo(0);
    Launch();
    game.Wait(2);
    EXPECT_EQ(Player().Account(), other);
    EXPECT_EQ(GrantedTo(other), 1);
    EXPECT_EQ(GrantedTo(guest), 0);
    EXPECT_EQ(Held(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ByTheAnswer, SdkGameChoiceAnswered,
                         Values(ChoiceAnswer::Refused, ChoiceAnswer::LostAfterTheBind, ChoiceAnswer::LostBeforeTheBind),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

TEST_F(SdkGame, DeletionStartsANewAccountInTheTutorialAndLosesNoPaidOrder) {
    Launch();
    const std::string deleted = Player().Account();
    game.server.FailPaths("/velk/report");
    Buy(STONES);
    game.Wait(1);
    game.server.FailPaths("");
    EXPECT_TRUE(game.Await<bool>([](auto done) { SDKManager::Instance().DeleteAccount(done); }));
    // The order is verified while the notice waits for the player.
    game.Wait(31);
    game.Tap("UIPanelConfirm/Btn@Yes");
    WaitFor<ProcedureChapter>();
    EXPECT_THAT(Player().Account(), AllOf(Not(IsEmpty()), Ne(deleted)));
    EXPECT_TRUE(BQNetwork::Instance().IsConnected());
    Shop().CheckRecoveredOrder();
    game.Wait(1);
    EXPECT_EQ(Granted(STONES), 1);
}

// What the deletion meets: the claim never reached the server, the server granted it, or the claim never reached the
// server and the SDK's cache, which keeps the order's receipt, cannot be read at the deletion.
enum class AtTheDeletion { NeverTaken, GrantedBefore, CacheUnreadable };
BOOST_DESCRIBE_ENUM(AtTheDeletion, NeverTaken, GrantedBefore, CacheUnreadable)

// The account's order was verified, and its claim is under way when the account is deleted on this device. The server
// keeps nothing of the account; an order that it granted the account went with the deletion, and one that it never
// took goes to the account that the device goes on as, once: at once, or, when the cache could not be read at the
// deletion, at the first start that reads it again.
class SdkGameDeletedHere : public SdkGame, public WithParamInterface<AtTheDeletion> {};

TEST_P(SdkGameDeletedHere, AnOrderWhoseClaimWasUnderWayGoesToTheNextAccountOnlyIfTheServerNeverTookIt) {
    const AtTheDeletion at = GetParam();
    const bool isGrantedBefore = at == AtTheDeletion::GrantedBefore;
    const bool isUnreadable = at == AtTheDeletion::CacheUnreadable;
    Launch();
    // The claim's key is asked first: with no key, the claim itself never goes.
    game.server.DropAnswersTo(isGrantedBefore ? MsgID::C2SShopBuy : MsgID::C2SShopReadyOrder);
    Buy(STONES);
    ASSERT_TRUE(game.WaitUntil([] { return Held() == 1; }, 5));
    game.WaitUntil([this] { return Granted(STONES) > 0; }, 5);
    EXPECT_EQ(Granted(STONES), isGrantedBefore ? 1 : 0);
    const std::vector<DataConfig> receipts = OrderCache::Verified();
    ASSERT_THAT(receipts, SizeIs(1));
    const std::string cache = SaveFile::Instance().LoadText("FailOrderCacheData").value();
    if (isUnreadable) {
        ExpectError("FailOrderCacheData cannot be read");
        ASSERT_TRUE(SaveFile::Instance().SaveText("FailOrderCacheData", "{torn"));
    }
    EXPECT_TRUE(game.Await<bool>([](auto done) { SDKManager::Instance().DeleteAccount(done); }));

    game.server.DropAnswersTo(0);
    game.Tap("UIPanelConfirm/Btn@Yes");
    WaitFor<ProcedureChapter>();
    Shop().CheckRecoveredOrder();
    game.Wait(3);
    Shop().CheckRecoveredOrder();
    game.Wait(1);
    EXPECT_FALSE(ShowsTip("Net_BuyError"));
    EXPECT_EQ(Granted(STONES), at == AtTheDeletion::NeverTaken ? 1 : 0);
    // The cache reads again at the next start, as it was before the deletion.
    if (isUnreadable) {
        game.WhileStopped = [&, save = game.App().DataFolder() / "save.db"] {
            Database database(save);
            ASSERT_TRUE(database.Set("FailOrderCacheData", cache));
            ASSERT_TRUE(database.Erase("FailOrderCacheData.unreadable-1"));
        };
    }
    const int paid = isGrantedBefore ? 0 : 1;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        game.Restart();
        Launch();
        game.Wait(2);
        EXPECT_EQ(Granted(STONES), paid);
    }
    if (!isGrantedBefore) {
        EXPECT_EQ(Held(), 0u);
    }

    // The order claimed again pays nothing more.
    ProtocolUtils::PurchaseGood(
        1, STONES, 1, receipts[0].OrderId(), 0, [](const auto&) {}, [] {});
    game.Wait(1);
    EXPECT_EQ(Granted(STONES), paid);
}

INSTANTIATE_TEST_SUITE_P(ByWhatTheDeletionMeets, SdkGameDeletedHere,
                         Values(AtTheDeletion::NeverTaken, AtTheDeletion::GrantedBefore,
                                AtTheDeletion::CacheUnreadable),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

// The account's order waits for the back end when the account's other device, which holds the same token, deletes it:
// either the back end never took its report, or it verified the order for the account and the answer was lost. The
// back end verifies no report for the deleted user, and the device, which goes on as a new account at its next start,
// reports the order for that account, which is given it once.
class SdkGameDeletedElsewhere : public SdkGame, public WithParamInterface<bool> {};

TEST_P(SdkGameDeletedElsewhere, AnOrderOfAnAccountDeletedOnItsOtherDeviceGoesToTheAccountThatTheDeviceGoesOnAs) {
    const bool isVerifiedBefore = GetParam();
    Launch();
    const std::string deleted = Player().Account();
    if (isVerifiedBefore) {
        game.server.LoseAnswersOn("/velk/report");
    } else {
        game.server.FailPaths("/velk/report");
    }
    Buy(STONES);
    game.Wait(1);
    ASSERT_EQ(OrderCache::Load().size(), 1u);
    bool isDeleted = false;
    KWServer::Instance().Post<NoData>(
        "/velk/user/delete", {{"user_id", deleted}, {"token", KWTools::GetProtectedString(KWTools::USER_TOKEN)}},
        [&](int code, const std::string&, const NoData&) { isDeleted = code == 0; });
    ASSERT_TRUE(game.WaitUntil([&] { return isDeleted; }));
    game.server.FailPaths("");
    game.server.LoseAnswersOn("");
    // Reported again while the device is still signed in as the deleted user.
    game.Wait(31);
    ASSERT_EQ(OrderCache::Load().size(), 1u);

    game.Restart();
    // The launcher tells the player of the new account before it goes on; this starts past that notice.
    Player().SetAccount("");
    Launch();
    ASSERT_NE(Player().Account(), deleted);
    ASSERT_TRUE(game.WaitUntil([] { return OrderCache::Load().empty(); }, 40));
    Shop().CheckRecoveredOrder();
    game.Wait(1);
    EXPECT_EQ(Granted(STONES), 1);
    game.Restart();
    Launch();
    game.Wait(2);
    EXPECT_EQ(Granted(STONES), 1);
    EXPECT_EQ(Held(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ByWhetherTheBackEndHadVerifiedIt, SdkGameDeletedElsewhere, Bool(),
                         [](const auto& info) { return info.param ? "VerifiedBefore" : "NotReportedBefore"; });

// Where the guest's order waits on the device when the guest chooses the other account.
enum class OrderWaits { NotReported, ReportAnswerLost };
BOOST_DESCRIBE_ENUM(OrderWaits, NotReported, ReportAnswerLost)

// The guest's order waits on the device when the guest chooses the other account, which the device goes on with, and
// that account's other device deletes it before the order is claimed: the back end has not taken its report, or
// verified it but the answer was lost. The move notes lead the order's report to the deleted account, which the back
// end refuses, and the device goes on as a new account at its next start, which is given the order once.
class SdkGameChosenThenDeletedElsewhere : public SdkGameConflict, public WithParamInterface<OrderWaits> {};

TEST_P(SdkGameChosenThenDeletedElsewhere, AMovedOrderGoesToTheAccountThatTheDeviceGoesOnWithOnce) {
    const OrderWaits waits = GetParam();
    struct PrefersTheOther : SDKNative {
        void BindCurrent() override { BindOther(); }
    };
    const std::string other = MakeOtherAccount();
    Launch(std::make_unique<PrefersTheOther>());
    const std::string guest = Player().Account();
    if (waits == OrderWaits::NotReported) {
        game.server.FailPaths("/velk/report");
    } else {
        game.server.LoseAnswersOn("/velk/report");
    }
    Buy(STONES);
    game.Wait(1);
    ASSERT_EQ(OrderCache::Load().size(), 1u);

    Phone().SignInPlayer = "alice";
    SDKManager::Instance().BindAccount({});
    WaitFor<ProcedureChapter>();
    ASSERT_EQ(Player().Account(), other);
    bool isDeleted = false;
    KWServer::Instance().Post<NoData>("/velk/user/delete",
                                      {{"user_id", other}, {"token", KWTools::GetProtectedString(KWTools::USER_TOKEN)}},
                                      [&](int code, const std::string&, const NoData&) { isDeleted = code == 0; });
    ASSERT_TRUE(game.WaitUntil([&] { return isDeleted; }));
    game.server.FailPaths("");
    game.server.LoseAnswersOn("");

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        game.Restart();
        // The launcher tells the player of the new account before it goes on, and keeps its token; this starts past
        // that notice, and logs in without the token that the choice's sign-in kept.
        if (start == 0) {
            Player().SetAccount("");
            Player().SetToken("");
        }
        Launch();
        ASSERT_THAT(Player().Account(), AllOf(Not(IsEmpty()), Ne(guest), Ne(other)));
        EXPECT_TRUE(game.WaitUntil([] { return OrderCache::Load().empty() && Held() == 0; }, 40));
        EXPECT_EQ(Granted(STONES), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(ByWhereTheOrderWaits, SdkGameChosenThenDeletedElsewhere,
                         Values(OrderWaits::NotReported, OrderWaits::ReportAnswerLost),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

// How a verified order that the game holds comes to wait for its claim past a deletion on the account's other device:
// the claim's answer is lost and the device hears of the deletion at its next login, which the game server refuses; the
// game is killed before its claim; or the guest's bind chose the other account, which the order went to, and that
// account is deleted.
enum class HeldPast { TheLostClaim, AKill, AChoice };
BOOST_DESCRIBE_ENUM(HeldPast, TheLostClaim, AKill, AChoice)

// A deletion made on the account's other device, and what anyone holding an order's receipt could report.
class SdkGameDeletion : public SdkGameConflict {
protected:
    // As the account's other device does it, with the same token.
    void DeleteElsewhere(const std::string& userId) {
        bool isDeleted = false;
        KWServer::Instance().Post<NoData>(
            "/velk/user/delete", {{"user_id", userId}, {"token", KWTools::GetProtectedString(KWTools::USER_TOKEN)}},
            [&](int code, const std::string&, const NoData&) { isDeleted = code == 0; });
        ASSERT_TRUE(game.WaitUntil([&] { return isDeleted; }));
    }

    // A raw report of the receipt, as anyone who had it could send one.
    Json Report(const DataConfig& receipt, const std::string& userId, const std::string& token) {
        SDKParams arguments;
        for (const auto& [key, text] : receipt.msg) arguments[key] = text;
        arguments["user_id"] = userId;
        arguments["token"] = token;
        Json answer;
        KWServer::Instance().Post<DataInfo>("/velk/report/iap", arguments,
                                            [&](int code, const std::string&, const DataInfo& data) {
                                                answer = {{"code", code}, {"user_id", data.user_id}};
                                            });
        EXPECT_TRUE(game.WaitUntil([&] { return !answer.is_null(); }));
        return answer;
    }

    // Buys while the claim's answer never comes, so that the game holds the verified order, and returns its receipt,
    // taken while the first report's answer is lost.
    DataConfig BuyUnclaimed() {
        game.server.DropAnswersTo(MsgID::C2SShopReadyOrder);
        game.server.LoseAnswersOn("/velk/report");
        Buy(STONES);
        game.Wait(1);
        const std::vector<DataConfig> cached = OrderCache::Load();
        EXPECT_THAT(cached, SizeIs(1));
        game.server.LoseAnswersOn("");
        EXPECT_TRUE(game.WaitUntil([] { return Held() == 1; }, 40));
        EXPECT_THAT(OrderCache::Load(), IsEmpty()) << "verified";
        return cached.empty() ? DataConfig{} : cached[0];
    }

    // The entries of the SDK's cache, verified or not.
    static std::size_t Cached() {
        std::size_t cached = 0;
        SaveFile::Instance().LoadJson("FailOrderCacheData", [&](const Json& orders) { cached = orders.size(); });
        return cached;
    }

    // Starts again past the launcher's notice of the new account that the deletion leaves the device with, which keeps
    // the new token; this logs in without the token that the deleted account's sign-in kept.
    std::string StartAsANewAccount() {
        game.Restart();
        Player().SetAccount("");
        Player().SetToken("");
        Launch();
        return Player().Account();
    }
};

// The back end verified the order and the game holds it, while its claim waits, for an account that its other device
// deletes. The device goes on as a new account at its next start, whose report of the kept receipt takes the order
// over: it is paid once, also after one more start, and nobody else who names the order or the deleted user is paid.
class SdkGameHeldPastADeletion : public SdkGameDeletion, public WithParamInterface<HeldPast> {};

TEST_P(SdkGameHeldPastADeletion, TheOrderGoesOnceToTheAccountThatTheDeviceGoesOnAs) {
    const HeldPast past = GetParam();
    struct PrefersTheOther : SDKNative {
        void BindCurrent() override { BindOther(); }
    };
    const std::string other = past == HeldPast::AChoice ? MakeOtherAccount() : "";
    Launch(std::make_unique<PrefersTheOther>());
    const std::string buyer = Player().Account();
    const DataConfig receipt = BuyUnclaimed();
    std::string deleted = buyer;
    if (past == HeldPast::AChoice) {
        Phone().SignInPlayer = "alice";
        SDKManager::Instance().BindAccount({});
        ASSERT_TRUE(game.WaitUntil([&] { return Player().Account() == other; }));
        deleted = other;
    }
    DeleteElsewhere(deleted);
    game.server.DropAnswersTo(0);
    if (past != HeldPast::AKill) {
        game.server.CutConnections();
        ASSERT_TRUE(game.WaitUntil([] { return BQNetwork::Instance().IsShutDown(); }, 40)) << "told of the deletion";
    }

    const std::string payee = StartAsANewAccount();
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        if (start > 0) {
            game.Restart();
            Launch();
        }
        ASSERT_THAT(Player().Account(), AllOf(Not(IsEmpty()), Eq(payee), Ne(buyer), Ne(deleted)));
        EXPECT_TRUE(game.WaitUntil([] { return Held() == 0; }, 40));
        EXPECT_EQ(Granted(STONES), 1);
        EXPECT_EQ(Cached(), 0u) << "the receipt let go once the claim is answered";
    }

    // The order claimed again, as the account's second device would claim it, pays nothing more; neither the deleted
    // user nor anyone else takes it from the account that the device goes on as.
    ProtocolUtils::PurchaseGood(
        1, STONES, 1, receipt.OrderId(), 0, [](const auto&) {}, [] {});
    game.Wait(1);
    EXPECT_EQ(Granted(STONES), 1);
    EXPECT_EQ(Report(receipt, deleted, "")["code"], 404);
    Phone().SignInPlayer = "stranger";
    const LoginInfo stranger = game.Login(KWLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
    ASSERT_TRUE(stranger.Succeeded());
    const Json taken = Report(receipt, stranger.userInfo.userID, stranger.userInfo.token);
    EXPECT_EQ(taken["code"], 430);
    EXPECT_EQ(taken["user_id"], payee);
}

INSTANTIATE_TEST_SUITE_P(ByHowItWaited, SdkGameHeldPastADeletion,
                         Values(HeldPast::TheLostClaim, HeldPast::AKill, HeldPast::AChoice),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

// The disk watched from before the device and the server open their files, until they have closed them.
struct WatchedDisk {
    UnsyncedWrites writes;
    bool isFull = false;
};

class SdkGameOnAFullDisk : public WatchedDisk, public SdkGameDeletion {};

// The game saved the verified order, and the disk is full as the SDK marks its receipt as kept, until the game is
// killed: the cache keeps the order unverified, so the next start reports it again and keeps its receipt, which then
// takes the order over for the new account that a deletion elsewhere leaves the device with.
TEST_F(SdkGameOnAFullDisk, AReceiptKeptOnlyInMemoryIsReportedAgainAndStillTakesTheOrderOver) {
    writes.Refuses = [this](const std::string& name) { return isFull && name.starts_with("save.db"); };
    ExpectError("save.db could not be written");
    Launch();
    const std::string buyer = Player().Account();
    const PurchaseDone takeOrder = Sdk().OnPurchaseDone;
    Sdk().OnPurchaseDone = [this, takeOrder](const PurchaseResult& result) {
        const bool isKept = takeOrder(result);
        isFull = result.Success || result.OrderAlreadyExists;
        return isKept;
    };
    BuyUnclaimed();
    game.WhileStopped = [this] { isFull = false; };
    game.Restart();
    game.WhileStopped = nullptr;
    Launch();
    ASSERT_TRUE(game.WaitUntil([] { return OrderCache::Load().empty(); }, 40));
    EXPECT_EQ(Cached(), 1u) << "the receipt kept once the disk takes it";
    EXPECT_EQ(Granted(STONES), 0);

    DeleteElsewhere(buyer);
    game.server.DropAnswersTo(0);
    StartAsANewAccount();
    ASSERT_NE(Player().Account(), buyer);
    EXPECT_TRUE(game.WaitUntil([] { return Held() == 0; }, 40));
    EXPECT_EQ(Granted(STONES), 1);
    EXPECT_EQ(Cached(), 0u);
}

// The server's store refuses the write that would give the deleted buyer's order to the new account: nothing is taken,
// and the device reports the receipt again, which then takes it once.
TEST_F(SdkGameOnAFullDisk, ATakeOverThatTheServersStoreRefusesTakesNothingAndIsTriedAgain) {
    writes.Refuses = [this](const std::string& name) { return isFull && name == "server.db-wal"; };
    Launch();
    const std::string buyer = Player().Account();
    BuyUnclaimed();
    DeleteElsewhere(buyer);
    game.server.DropAnswersTo(0);
    game.server.FailPaths("/velk/report");
    StartAsANewAccount();
    ASSERT_NE(Player().Account(), buyer);

    game.server.FailPaths("");
    isFull = true;
    ExpectError("server.db could not be written");
    game.Wait(31);
    isFull = false;
    EXPECT_EQ(Granted(STONES), 0);
    EXPECT_EQ(Held(), 1u);
    game.Wait(31);
    EXPECT_TRUE(game.WaitUntil([] { return Held() == 0; }, 5));
    EXPECT_EQ(Granted(STONES), 1);
    game.Restart();
    Launch();
    game.Wait(2);
    EXPECT_EQ(Granted(STONES), 1);
}

// An earlier version saved an order without its account, and the account logged in claims it, as then.
TEST_F(SdkGame, AnOrderSavedWithoutItsAccountIsClaimedByTheAccountLoggedIn) {
    Launch();
    Buy(DIAMONDS);
    ASSERT_TRUE(game.WaitUntil([] { return Held() == 1; }, 5));
    game.server.CutConnections();
    game.Step();
    ASSERT_EQ(Granted(DIAMONDS), 0);
    std::string orderId;
    SaveFile::Instance().LoadJson("UndeliveredOrders",
                                  [&](const Json& orders) { orderId = orders.at(0).at("OrderId"); });
    const Json earlier = Json::array({{{"GoodsId", DIAMONDS}, {"OrderId", orderId}}});
    ASSERT_TRUE(SaveFile::Instance().SaveJson("UndeliveredOrders", earlier, Database::Sync::AtOnce));
    game.Restart();
    Launch();
    ExpectGrantedOnce(0);
}

// The version before let go of a verified order's receipt once the game had saved the order. Its save's held order,
// without a receipt, is claimed by its account as then, and an order that its cache held unverified is reported and
// paid as one: each once, and no receipt is left behind.
TEST_F(SdkGame, AnOlderSavesHeldAndCachedOrdersArePaidOnceAsThen) {
    Launch();
    game.server.DropAnswersTo(MsgID::C2SShopReadyOrder);
    Buy(STONES);
    ASSERT_TRUE(game.WaitUntil([] { return Held() == 1; }, 5));
    game.server.LoseAnswersOn("/velk/report");
    Buy(LOCKS);
    game.Wait(1);
    ASSERT_EQ(OrderCache::Load().size(), 1u);

    const OlderVersion& version = ENDS_AND_DOUBLES_OWED;
    Json held = Json::parse(SaveFile::Instance().LoadText("UndeliveredOrders").value());
    for (Json& order : held) KeepFields(order, version.HeldOrderFields);
    Json cached = Json::array();
    for (Json order : Json::parse(SaveFile::Instance().LoadText("FailOrderCacheData").value())) {
        if (order.value("isVerified", false)) continue;
        KeepFields(order, version.CachedOrderFields);
        cached.push_back(order);
    }
    ASSERT_THAT(cached, SizeIs(1));
    const std::filesystem::path save = game.App().DataFolder() / "save.db";
    game.WhileStopped = [&] {
        Database database(save);
        ASSERT_TRUE(database.Set("UndeliveredOrders", DumpJson(held)));
        ASSERT_TRUE(database.Set("FailOrderCacheData", DumpJson(cached)));
    };
    game.Restart();
    game.WhileStopped = nullptr;
    game.server.DropAnswersTo(0);
    game.server.LoseAnswersOn("");
    Launch();
    // The next order is claimed once the reward of the one before has been seen.
    for (int reward = 0; reward < 2; ++reward) {
        if (game.WaitUntil([&] { return static_cast<bool>(game.Find("UIPanelReward")); }, 40)) CloseReward();
    }
    EXPECT_TRUE(game.WaitUntil([] { return Held() == 0 && OrderCache::Load().empty(); }, 40));
    EXPECT_EQ(Granted(STONES), 1);
    EXPECT_EQ(Granted(LOCKS), 1);
    std::size_t left = 0;
    SaveFile::Instance().LoadJson("FailOrderCacheData", [&](const Json& orders) { left = orders.size(); });
    EXPECT_EQ(left, 0u) << "no receipt left behind";
}

TEST_F(SdkGame, ADoubleTapAsksForOneVideoAndIsAnsweredOnce) {
    Launch();
    std::string outcomes;
    const auto ask = [&] {
        SDKManager::Instance().ShowRV(
            SDKRVPos::RV_Revive, [&] { outcomes += "paid "; }, [&] { outcomes += "failed "; });
    };
    for (const char* button : {"TestAdvert/Btn@Close", "TestAdvert/Btn@Continue"}) {
        ask();
        ask();
        game.WaitFor(button);
        game.Tap(button);
        game.Wait(8);
        EXPECT_FALSE(game.Find("UIPanelAdsMask"));
    }
    EXPECT_EQ(outcomes, "failed paid ");
}

// An advert service that grants and closes when the test says.
class HeldAdvert : public SDKFake {
public:
    void ShowRV(SDKRVPos, Result result, Action, bool, Action onEarned) override {
        mClose = result;
        mGrant = onEarned;
    }
    void Grant() { mGrant.Take()(); }
    void Close(bool rewarded) { mClose.Take()(rewarded); }

private:
    Result mClose;
    Action mGrant;
};

TEST_F(SdkGame, AVideoPaysOnceAsItsRewardIsGrantedWhicheverWayItCloses) {
    auto client = std::make_unique<HeldAdvert>();
    HeldAdvert& advert = *client;
    Launch(std::move(client));
    const struct {
        bool IsGranted, IsRewardedClose;
        std::string AtGrant, AtClose;
    } cases[] = {
        {true, true, "kept paid ", "kept paid "},
        {true, false, "kept paid ", "kept paid "},
        {false, true, "", "kept paid "},
        {false, false, "", "failed "},
    };
    for (const auto& [isGranted, isRewardedClose, atGrant, atClose] : cases) {
        SCOPED_TRACE(Format("granted {0}, closed rewarded {1}", isGranted, isRewardedClose));
        std::string outcomes;
        SDKManager::Instance().ShowRV(
            SDKRVPos::RV_HomeGems, [&] { outcomes += "paid "; }, [&] { outcomes += "failed "; }, true,
            [&] { outcomes += "kept "; });
        if (isGranted) advert.Grant();
        EXPECT_EQ(outcomes, atGrant);
        EXPECT_TRUE(SDKManager::Instance().IsAwaitingVideo()) << "the grant does not end the wait";
        advert.Close(isRewardedClose);
        EXPECT_EQ(outcomes, atClose);
        EXPECT_FALSE(SDKManager::Instance().IsAwaitingVideo());
    }
}

TEST_F(SdkGame, TheOfflineClientPaysAtOnceAndChangesAccountsByItself) {
    Launch(std::make_unique<SDKFake>());
    SDKManager& sdk = SDKManager::Instance();
    bool isPaid = false;
    sdk.ShowRV(SDKRVPos::RV_Revive, [&] { isPaid = true; });
    EXPECT_TRUE(isPaid && !game.Find("UIPanelAdsMask"));
    EXPECT_EQ(sdk.GetPriceOfGoods(DIAMONDS), "¥0.99");
    sdk.LogLevelEvent(SDKLevelEvent::Level_Fail, 1, {{"Hero", 4}, {"Hard", true}});
    EXPECT_TRUE(WasLogged("Fake Log Event [Level_Fail] with param dic, params:Hero_4;Hard_True;"));

    EXPECT_TRUE(game.Await<bool>([&](auto done) { sdk.BindAccount(done); }));
    EXPECT_FALSE(Player().IsGuest);

    const std::string device = Player().Account();
    sdk.DeleteAccount();
    game.Tap("UIPanelConfirm/Btn@Yes");
    WaitFor<ProcedureChapter>();
    EXPECT_THAT(Player().Account(), MatchesRegex(device + "[0-9]{7}"));
}

TEST_F(SdkGame, TheStoreSheetNamesTheGoodsInThePlayersLanguage) {
    Launch();
    LanguageManager::Instance().SetLangType(SystemLanguage::ChineseSimplified);
    Shop().PurchaseGood(DIAMONDS);
    game.Screenshot("StoreSheetChinese");
    EXPECT_EQ(game.Get<Text>("StoreSheet/Txt@Product")->GetText(), "一把钻石");
}

// The back end has verified the order, and the game server restarts before the claim is made or before its answer.
TEST(SdkShop, APaidOrderArrivesOnceAcrossAServerRestart) {
    GameDriver game;
    game.SkipToHome({});
    const auto granted = [&] {
        int count = 0;
        game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
            if (account.Purchases.contains(DIAMONDS)) count = account.Purchases[DIAMONDS].Count;
        });
        return count;
    };
    for (const std::uint32_t cut : {MsgID::C2SShopReadyOrder, MsgID::C2SShopBuy}) {
        SCOPED_TRACE(cut);
        const int before = granted(), diamonds = Player().Diamond();
        game.Server().LoseAnswerTo(cut);
        Shop().PurchaseGood(DIAMONDS);
        game.Tap(game.WaitFor("StoreSheet/Btn@Buy"));
        ASSERT_TRUE(game.WaitUntil([] { return !BQNetwork::Instance().IsConnected(); }));
        game.RestartServer();
        ASSERT_TRUE(game.WaitUntil([] { return BQNetwork::Instance().IsConnected(); }));
        game.Wait(3);
        EXPECT_EQ(granted(), before + 1);
        EXPECT_GT(Player().Diamond(), diamonds);
        std::size_t held = 0;
        SaveFile::Instance().LoadJson("UndeliveredOrders", [&](const Json& orders) { held = orders.size(); });
        EXPECT_EQ(held, 0u);
        if (game.Find("UIPanelReward")) game.Tap("UIPanelReward/Btn@OK");
        game.Wait(1);
    }
}

TEST(SdkStartUp, RemoteMaintenanceStopsANewAndAReturningPlayer) {
    GameDriver game;
    for (int run = 0; run < 2; ++run) {
        Singleton<standin::Device>().RemoteConfig.Published["InMaintenance"] = "true";
        game.WaitFor("LauncherUI/Btn@Yes");
        game.Wait(2);
        game.Screenshot("Maintenance");
        EXPECT_FALSE(BQNetwork::Instance().IsConnected());
        game.Tap("LauncherUI/Btn@Yes");
        EXPECT_TRUE(game.WaitUntil([&] { return game.App().IsQuitting(); }, 1));
        game.Restart();
    }
}

}  // namespace
}  // namespace threefold
