#include "data/SettingData.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Slider.h"
#include "engine/core/Json.h"
#include "engine/storage/Database.h"
#include "engine/storage/SaveFile.h"
#include "framework/flow/ProcedureMain.h"
#include "framework/helpers/BQUtils.h"
#include "framework/kernel/ProcedureManager.h"
#include "framework/services/AudioManager.h"
#include "net/transport/BQNetwork.h"
#include "net/wire/MsgID.h"
#include "play/OnlineFixture.h"
#include "sdk/core/KWSDKManager.h"
#include "sdk/purchase/OrderCache.h"
#include "sdk/server/KWServer.h"
#include "standin/device/DeviceSettings.h"
#include "ui/home/main/UIPanelMain.h"
#include "ui/home/settings/ServerCells.h"
#include "ui/home/settings/UIPanelServerSelect.h"

namespace threefold {

namespace {

class SettingsScreen : public OnlineFixture {
protected:
    static PlayerData& Player() { return PlayerData::Instance(); }

    void OpenSettings() { Open("Btn@Settings", "UIPanelSettings"); }

    void Rename(const std::string& name) {
        game.Get<InputField>("Ipt@Name")->SetText(name);
        Tap("UIPanelChangeName/Btn@Sure");
    }

    static void SignInAlice() { standin::DeviceSettings::Instance().SignInPlayer = "alice"; }

    void BindToAlice() {
        SignInAlice();
        Tap("Btn@BindAccount");
        game.Wait(1);
    }

    // The first pack of diamonds in the shop, paid in the stand-in store.
    void BuyDiamonds() {
        Open("Btn@ResourceShop", "UIPanelResourceShop");
        game.Tap("Cell 1/Btn@Buy");
        game.Tap(game.WaitFor("StoreSheet/Btn@Buy"));
    }

    // Signs out, and starts again as a new guest.
    void StartAsANewGuest() {
        KWSDKManager::Instance().Logout();
        game.Restart();
        game.Tap(game.WaitFor("Btn@Yes"));
        Start();
    }

    // Alice plays four chapters on this device, which then starts again as a new guest; gives alice's user id.
    uint32_t StartAsAGuestBesideAlice() {
        // The device forgets who is signed in at every start.
        SignInAlice();
        game.SkipToHome({.PassedChapters = 4}, [](standin::Account&) { SignInAlice(); });
        const uint32_t alice = Player().UserID();
        // The launcher announces the new guest account.
        StartAsANewGuest();
        return alice;
    }

    // Binds alice from the settings, chooses her account, which the bind meets, and waits on its home screen.
    void EnterAlicesAccount() {
        OpenSettings();
        BindToAlice();
        Tap("RowSelectSelfServerCell@Other");
        ASSERT_TRUE(game.WaitUntil([&] { return !Shows("UIPanelSettings"); }));
        game.WaitForHome();
        game.Wait(2);
    }

    bool TipReads(std::string_view key) { return Shows("Txt@Tip") && TextAt("Txt@Tip") == BQUtils::GetLangTxt(key); }

    // The paid claims that the server has granted the account, and its diamonds there.
    std::pair<int, int> OnServer(const std::string& name) {
        std::pair<int, int> found;
        game.Server().WithAccount(name, [&](standin::Account& account) {
            for (const auto& [goods, purchase] : account.Purchases) found.first += purchase.Count;
            found.second = static_cast<int>(account.Profile->gold());
        });
        return found;
    }

    // The orders that the game keeps until the game server grants them.
    static std::size_t HeldOrders() {
        std::size_t held = 0;
        SaveFile::Instance().LoadJson("UndeliveredOrders", [&](const Json& orders) { held = orders.size(); });
        return held;
    }
};

TEST_F(SettingsScreen, PreferencesActAtOnceAndLast) {
    Start();
    OpenSettings();
    game.Drag("Slider@Music/Handle", "Options/Icon[1]");
    game.Drag("Slider@Sound/Handle", "UIToggleSwap@Vibrate");
    Tap("UIToggleSwap@Fx");
    const float sound = AudioManager::Instance().SoundVolume();
    EXPECT_GT(sound, 0.7f);
    EXPECT_EQ(AudioManager::Instance().MusicVolume(), 0);

    Restart();
    EXPECT_EQ(AudioManager::Instance().SoundVolume(), sound);
    EXPECT_EQ(AudioManager::Instance().MusicVolume(), 0);
    OpenSettings();
    EXPECT_EQ(game.Get<Slider>("Slider@Sound")->Value(), sound);
    EXPECT_TRUE(Shows("UIToggleSwap@Fx/Off") && Shows("UIToggleSwap@JumpText/On"));
    EXPECT_FALSE(SettingData::Instance().IsFxOn());
}

TEST_F(SettingsScreen, TheLanguageChangesEveryTextAndLasts) {
    Start();
    const auto chooseChinese = [this] {
        OpenSettings();
        Tap("Btn@ChangeLang");
        Tap("Btn@Language[1]");
    };
    chooseChinese();
    game.WaitForHome();
    game.Wait(1);
    EXPECT_FALSE(Shows("UIPanelSettings"));
    EXPECT_EQ(TextAt("Txt@Start"), "开始");
    EXPECT_EQ(TextAt("Btn@Mail/Txt"), "邮件");

    Restart();
    EXPECT_EQ(TextAt("Txt@Start"), "开始");
    chooseChinese();
    EXPECT_TRUE(TipReads("Settings_SameLang") && Shows("UIPanelLangChoose"));
}

TEST_F(SettingsScreen, TheProfileIsWhatItWasAfterARestart) {
    game.SkipToHome({.PassedChapters = 3, .Diamonds = 1280});
    OpenSettings();
    Tap("Btn@ChangeName");
    // The field stops at the limit of a name, counted as the check counts it: a character past 16 bits takes two.
    game.Tap("Ipt@Name");
    game.PressKey(Key::SelectAll);
    game.Type("fifteen letters\U0002000B");
    game.Type("bc");
    EXPECT_EQ(game.Get<InputField>("Ipt@Name")->GetText(), "fifteen lettersb");
    const std::pair<std::string, const char*> refused[] = {{" \u3000 ", "Settings_NameNull"},
                                                           {"big idiot", "Settings_NameIllegal"}};
    for (const auto& [name, tip] : refused) {
        Rename(name);
        EXPECT_TRUE(TipReads(tip) && Shows("UIPanelChangeName")) << name;
    }
    const std::string name = "三合一 the Threefol";
    Rename(name);
    EXPECT_FALSE(Shows("UIPanelChangeName"));
    EXPECT_EQ(TextAt("UIPanelMain/Txt@PlayerName"), name);

    Tap("Btn@ChangeHead");
    Tap("Group2/Header");
    Tap("Group2/Cells/Tpl@Cell[2]");
    Tap("UIPanelChangeHead/Btn@Sure");
    game.Screenshot("SettingsProfile");
    const uint32_t userID = Player().UserID();
    const int diamonds = Player().Diamond();

    Restart();
    EXPECT_EQ(Player().UserID(), userID);
    EXPECT_EQ(Player().PlayerHead(), 2003);
    EXPECT_EQ(Player().UnlockedChapterCount(), 3);
    EXPECT_EQ(TextAt("UIPanelMain/Txt@PlayerName"), name);
    EXPECT_EQ(TextAt("ResBar@Diamond/Count"), std::to_string(diamonds));
}

TEST_F(SettingsScreen, TheSignInAccountFillsAnEmptyProfileAndABrokenPictureLeavesTheDefault) {
    Start();
    AllowError("head.png");
    Player().LoginNickname = "Alice";
    Player().LoginHeadUrl = game.Server().Url() + "/head.png";
    BQUtils::GetPanel<UIPanelMain>()->CheckUserInfoBtn();
    game.WaitFor("Btn@Settings/WImg@Head/Default", 5);
    game.Wait(0.5f);
    EXPECT_EQ(TextAt("UIPanelMain/Txt@PlayerName"), "Alice");

    OpenSettings();
    Tap("Btn@ChangeHead");
    EXPECT_EQ(TextAt("Group1/Txt@Sort"), "Special");
    EXPECT_TRUE(Shows("Group1/InUse"));
    Tap("Group2/Header");
    Tap("Group2/Cells/Tpl@Cell[1]");
    Tap("UIPanelChangeHead/Btn@Sure");
    Restart();
    EXPECT_EQ(Player().PlayerHead(), 1002);

    OpenSettings();
    Tap("Btn@ChangeHead");
    Tap("Group1/Header");
    Tap("Group1/Cells/Tpl@Cell");
    Tap("UIPanelChangeHead/Btn@Sure");
    Restart();
    EXPECT_EQ(Player().PlayerHead(), 0);
}

// The server takes a longer name than the editor does: the editor shows what fits, and closing it changes nothing.
TEST_F(SettingsScreen, ASignInNameLongerThanTheEditorTakesShowsCutAndLastsWhenTheEditorCloses) {
    Start();
    const std::string name = "Alice of the Long Name";
    Player().LoginNickname = name;
    BQUtils::GetPanel<UIPanelMain>()->CheckUserInfoBtn();
    game.Wait(1);
    EXPECT_EQ(TextAt("UIPanelMain/Txt@PlayerName"), name);

    OpenSettings();
    Tap("Btn@ChangeName");
    EXPECT_EQ(game.Get<InputField>("Ipt@Name")->GetText(), name.substr(0, 16));
    Close("UIPanelChangeName");
    Restart();
    EXPECT_EQ(TextAt("UIPanelMain/Txt@PlayerName"), name);
}

TEST_F(SettingsScreen, ChoosingAnotherServerStoresItAndQuits) {
    Start();
    OpenSettings();
    Tap("ServerShowButton@Server");
    Tap("ServerSelectItemList@ItemPanel/Server1");
    EXPECT_TRUE(TipReads("Settings_SvrSame"));
    EXPECT_FALSE(Shows("ServerSelectItemList@ItemPanel/Server2"));

    ServerSelectData servers;
    BQUtils::OpenPanel<UIPanelServerSelect>({servers});
    game.Wait(0.5f);
    EXPECT_TRUE(Shows("ServerSelectTypeList@TypePanel/Cell 0"));
    EXPECT_FALSE(Shows("ServerSelectTypeList@TypePanel/Cell 1"));

    for (int id = 1; id <= 11; ++id)
        servers.AllServerList.push_back({.ID = id, .Addr = "ws://127.0.0.1", .Port = 7000 + id});
    BQUtils::OpenPanel<UIPanelServerSelect>({servers});
    game.Wait(0.5f);
    EXPECT_EQ(TextAt("Cell 2/Txt"), "Server 11-20");
    ExpectError("表[TableGameServerName]找不到ID为[10011]的数据！");
    Tap("Cell 2");
    // The table of names ends at ten.
    EXPECT_EQ(TextAt("ServerSelectItemList@ItemPanel/Server1/Txt@Name"), "Server 11");
    Tap("ServerSelectItemList@ItemPanel/Server1");
    game.Screenshot("ServerChange");
    Tap("UIPanelConfirm/Btn@Yes");
    EXPECT_EQ(SettingData::Instance().SelectGameServerUrl(), "ws://127.0.0.1");
    EXPECT_EQ(SettingData::Instance().ServerPort(), 7011);
    EXPECT_TRUE(game.App().IsQuitting());
}

TEST_F(SettingsScreen, TheSettingsNameTheServerAsTheServerListDoes) {
    Start();
    OpenSettings();
    const std::string named = TextAt("ServerShowButton@Server/Txt@Name");
    Tap("ServerShowButton@Server");
    game.Wait(0.5f);
    EXPECT_EQ(TextAt("ServerSelectItemList@ItemPanel/Server1/Txt@Name"), named);
    EXPECT_EQ(named, BQUtils::GetLangTxt("ServerName_10001"));
}

TEST(ServerCell, ShowsProgressAsChapterAndLevel) {
    for (const auto& [level, text] : {std::pair{0, "1-0"}, {1000, "1-1"}, {2015, "2-16"}, {9'003'004, "3-5"}})
        EXPECT_EQ(RowSelectSelfServerCell::ProgressText(level), text);
}

TEST_F(SettingsScreen, BindingShowsAtOnceAndLasts) {
    Start();
    OpenSettings();
    BindToAlice();
    EXPECT_TRUE(Shows("Gob@Bound"));
    EXPECT_FALSE(Shows("Btn@BindAccount"));
    Restart();
    OpenSettings();
    EXPECT_TRUE(Shows("Gob@Bound"));
}

TEST_F(SettingsScreen, BindingATakenSignInAsksWhichAccountToKeep) {
    const uint32_t alice = StartAsAGuestBesideAlice();
    ASSERT_NE(Player().UserID(), alice);
    OpenSettings();
    BindToAlice();
    game.Screenshot("BindSelect");
    // Both saves are of this server, so each says whose it is.
    EXPECT_EQ(TextAt("UIPanelBindSelect/Txt@CurSave"), BQUtils::GetLangTxt("Settings_BindSaveHere"));
    EXPECT_EQ(TextAt("UIPanelBindSelect/Txt@CurName"), Player().ShowName());
    EXPECT_EQ(TextAt("UIPanelBindSelect/Txt@OtherSave"), BQUtils::GetLangTxt("Settings_BindSaveThere"));
    Tap("UIPanelBindSelect/Btn@Close");
    EXPECT_TRUE(TipReads("Account_BindCancel") && Shows("Btn@BindAccount"));

    BindToAlice();
    Tap("RowSelectSelfServerCell@Other");
    ASSERT_TRUE(game.WaitUntil([&] { return !Shows("UIPanelSettings"); }));
    game.WaitForHome();
    EXPECT_EQ(Player().UserID(), alice);
    EXPECT_EQ(Player().UnlockedChapterCount(), 4);
}

// A link that does not go through says why, and leaves the guest as it was.
TEST_F(SettingsScreen, ALinkThatDoesNotGoThroughSaysWhy) {
    const uint32_t alice = StartAsAGuestBesideAlice();
    const uint32_t guest = Player().UserID();
    OpenSettings();
    // Nobody is signed in to the platform's game services.
    Tap("Btn@BindAccount");
    EXPECT_TRUE(TipReads("Account_BindSignIn"));

    // The sign-in has gone by the time that the player keeps the save of this device.
    BindToAlice();
    standin::DeviceSettings::Instance().SignInPlayer.clear();
    Tap("RowSelectSelfServerCell@Cur");
    game.Wait(1);
    EXPECT_TRUE(TipReads("Account_BindSignIn"));

    // Someone is signed in, and the back end cannot be reached.
    game.Server().FailPaths("/velk/user/bind");
    BindToAlice();
    EXPECT_TRUE(TipReads("Account_BindFail"));
    game.Server().FailPaths("");

    EXPECT_TRUE(Shows("Btn@BindAccount"));
    EXPECT_EQ(Player().UserID(), guest);
    EXPECT_NE(guest, alice);
}

TEST_F(SettingsScreen, DeletionAsksFirstAndStartsANewAccount) {
    Start();
    const uint32_t deleted = Player().UserID();
    const std::string deletedAccount = Player().Account();
    OpenSettings();
    Tap("Btn@DeleteAccount");
    Tap("UIPanelConfirm/Btn@No");
    EXPECT_FALSE(Shows("UIPanelConfirm"));

    Tap("Btn@DeleteAccount");
    Tap("UIPanelConfirm/Btn@Yes");
    game.Wait(1);
    Tap("UIPanelConfirm/Btn@Yes");
    game.WaitForBattle();
    EXPECT_NE(Player().UserID(), deleted);
    EXPECT_EQ(Player().UnlockedChapterCount(), 0);

    // The server keeps nothing of the deleted account, and the new one logged in with its token.
    const std::string account = Player().Account();
    game.StopServer();
    Database store(game.ServerFolder() / "server.db");
    EXPECT_FALSE(store.Has("account/" + deletedAccount));
    EXPECT_FALSE(store.Has("sdk/user/" + deletedAccount));
    EXPECT_EQ(Json::parse(store.Get("account/" + account).value_or("{}")).value("HasShownToken", false), true);
}

// Another device of the account deletes it, with the token that both hold. This one learns it at its next request,
// which the server can no longer answer, as a refused login that says so, without first waiting out the answer's bound.
TEST_F(SettingsScreen, AnAccountDeletedOnAnotherDeviceSaysSoAtTheNextRequest) {
    Start();
    int code = -1;
    KWServer::Instance().Post<NoData>("/velk/user/delete",
                                      {{"user_id", Player().Account()}, {"token", Player().Token()}},
                                      [&](int answered, const std::string&, const NoData&) { code = answered; });
    ASSERT_TRUE(game.WaitUntil([&] { return code != -1; }, 5));
    ASSERT_EQ(code, 0);

    OpenSettings();
    Tap("Btn@ChangeName");
    game.Get<InputField>("Ipt@Name")->SetText("Renamed");
    game.Tap("UIPanelChangeName/Btn@Sure");
    const bool isTold = game.WaitUntil([&] { return Shows("UIPanelConfirm/Txt@Content"); }, 3);
    game.Wait(1);
    game.Screenshot("DeletedElsewhere");
    ASSERT_TRUE(isTold) << "the game waits for an answer that never comes";
    EXPECT_EQ(TextAt("UIPanelConfirm/Txt@Content"), BQUtils::GetLangTxt("Net_LoginTip5"));
    EXPECT_TRUE(BQNetwork::Instance().IsShutDown());
}

// The back end verified X's order, and the game stopped before it was claimed. The device comes back as another account
// Y, which is not given it, and then as X again, which is given it once.
TEST_F(SettingsScreen, AnOrderWaitsOnTheDeviceForTheAccountThatPaidIt) {
    SignInAlice();
    game.SkipToHome({.PassedChapters = 1}, [](standin::Account&) { SignInAlice(); });
    const std::string payer = Player().Account();
    const int diamonds = Player().Diamond();
    game.Server().LoseAnswerTo(MsgID::C2SShopReadyOrder);
    BuyDiamonds();
    ASSERT_TRUE(game.WaitUntil([] { return !BQNetwork::Instance().IsConnected(); }));
    ASSERT_EQ(HeldOrders(), 1u);

    StartAsANewGuest();
    const std::string other = Player().Account();
    ASSERT_NE(other, payer);
    for (const bool isRestarted : {false, true}) {
        SCOPED_TRACE(isRestarted ? "after a restart" : "at once");
        if (isRestarted) Restart();
        game.Wait(2);
        EXPECT_EQ(HeldOrders(), 1u);
        EXPECT_EQ(OnServer(other).first, 0);
        EXPECT_EQ(OnServer(payer), std::pair(0, diamonds));
    }
    game.Screenshot("OrderWaitsForItsPayer");

    EnterAlicesAccount();
    ASSERT_EQ(Player().Account(), payer);
    game.Screenshot("OrderReachesItsPayer");
    if (Shows("UIPanelReward")) Tap("UIPanelReward/Btn@OK");
    const auto [claims, paid] = OnServer(payer);
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(paid, diamonds + 600);
    EXPECT_EQ(Player().Diamond(), paid);
    EXPECT_EQ(HeldOrders(), 0u);
    Restart();
    EXPECT_EQ(OnServer(payer), std::pair(1, paid));
    EXPECT_EQ(Player().Diamond(), paid);
}

// X pays, and its report is either recorded by the back end with the answer lost or not recorded at all. The device is
// another account Y when the SDK reports the order again: the report still names X, whose order it is, so Y is given
// nothing and the order waits on the device until X is logged in, which is then given it once.
class ReportedAgain : public SettingsScreen {
protected:
    void BuyAndSwitchBeforeTheReportIsAnswered(bool isRecorded) {
        SignInAlice();
        game.SkipToHome({.PassedChapters = 1}, [](standin::Account&) { SignInAlice(); });
        const std::string payer = Player().Account();
        const int diamonds = Player().Diamond();
        if (isRecorded) {
            game.Server().LoseAnswersOn("/velk/report");
        } else {
            game.Server().FailPaths("/velk/report");
        }
        BuyDiamonds();
        game.Wait(1);
        ASSERT_EQ(OrderCache::Load().size(), 1u);
        game.Server().LoseAnswersOn("");
        game.Server().FailPaths("");

        StartAsANewGuest();
        const std::string other = Player().Account();
        ASSERT_NE(other, payer);
        const int othersDiamonds = Player().Diamond();
        ASSERT_TRUE(game.WaitUntil([] { return OrderCache::Load().empty(); }, 40));
        game.Wait(2);
        EXPECT_EQ(HeldOrders(), 1u);
        EXPECT_EQ(OnServer(other), std::pair(0, othersDiamonds));
        EXPECT_EQ(OnServer(payer), std::pair(0, diamonds));

        EnterAlicesAccount();
        ASSERT_EQ(Player().Account(), payer);
        if (Shows("UIPanelReward")) Tap("UIPanelReward/Btn@OK");
        EXPECT_EQ(OnServer(payer), std::pair(1, diamonds + 600));
        EXPECT_EQ(Player().Diamond(), diamonds + 600);
        EXPECT_EQ(HeldOrders(), 0u);
        EXPECT_EQ(OnServer(other), std::pair(0, othersDiamonds));
        Restart();
        EXPECT_EQ(OnServer(payer), std::pair(1, diamonds + 600));
        EXPECT_EQ(Player().Diamond(), diamonds + 600);
    }
};

TEST_F(ReportedAgain, AnOrderThatTheBackEndRecordedStaysItsBuyersWhoeverIsSignedIn) {
    BuyAndSwitchBeforeTheReportIsAnswered(true);
}

TEST_F(ReportedAgain, AnOrderThatTheBackEndHasNotRecordedIsVerifiedForItsBuyerNotForWhoeverIsSignedIn) {
    BuyAndSwitchBeforeTheReportIsAnswered(false);
}

// A new guest pays while its report fails, links alice's identity and chooses her account, which the device goes on
// with. Whether the back end had not recorded the report or had recorded it and lost its answer, and with a restart
// before the report goes again, the order is delivered once, to alice; the guest, whose account no login brings back,
// is given nothing.
class ChoosesAnotherAccount : public SettingsScreen {
protected:
    void PayAsAGuestAndChooseAlice(bool isRecorded) {
        SignInAlice();
        game.SkipToHome({.PassedChapters = 1}, [](standin::Account&) { SignInAlice(); });
        const std::string alice = Player().Account();
        const int diamonds = Player().Diamond();
        StartAsANewGuest();
        const std::string guest = Player().Account();
        ASSERT_NE(guest, alice);
        const auto guestOnServer = OnServer(guest);
        if (isRecorded) {
            game.Server().LoseAnswersOn("/velk/report");
        } else {
            game.Server().FailPaths("/velk/report");
        }
        BuyDiamonds();
        game.Wait(1);
        ASSERT_EQ(OrderCache::Load().size(), 1u);
        Close("UIPanelResourceShop");

        EnterAlicesAccount();
        ASSERT_EQ(Player().Account(), alice);
        Restart();
        game.Server().LoseAnswersOn("");
        game.Server().FailPaths("");
        ASSERT_TRUE(game.WaitUntil([] { return OrderCache::Load().empty(); }, 40));
        game.Wait(2);
        if (Shows("UIPanelReward")) Tap("UIPanelReward/Btn@OK");
        for (const bool isRestarted : {false, true}) {
            SCOPED_TRACE(isRestarted ? "after a restart" : "at once");
            if (isRestarted) Restart();
            EXPECT_EQ(OnServer(alice), std::pair(1, diamonds + 600));
            EXPECT_EQ(Player().Diamond(), diamonds + 600);
            EXPECT_EQ(OnServer(guest), guestOnServer);
            EXPECT_EQ(HeldOrders(), 0u);
        }
    }
};

TEST_F(ChoosesAnotherAccount, AnOrderThatTheBackEndHasNotRecordedGoesWithTheDevice) {
    PayAsAGuestAndChooseAlice(false);
}

TEST_F(ChoosesAnotherAccount, AnOrderThatTheBackEndRecordedGoesWithTheDevice) {
    PayAsAGuestAndChooseAlice(true);
}

TEST(SettingsWithoutServer, DeletionStartsANewAccountOnTheDevice) {
    GameDriver game({"GameSettings.IsLocalTest=true"});
    game.WaitForBattle();
    PlayerData& player = PlayerData::Instance();
    for (int guide = 0; guide < 3; ++guide) player.FinishGuide(guide);
    ProcedureManager::Instance().ChangeProcedure<ProcedureMain>();
    game.WaitForHome();
    game.Wait(1);
    const std::string deleted = player.Account();
    game.Tap("UIPanelMain/Btn@Settings");
    game.WaitFor("UIPanelSettings", 5);
    game.Wait(0.5f);
    game.Tap("Btn@DeleteAccount");
    game.Wait(0.5f);
    game.Tap("UIPanelConfirm/Btn@Yes");
    game.Wait(1);
    game.Tap("UIPanelConfirm/Btn@Yes");
    const bool isBackHome = game.WaitUntil(
        [&] { return game.Find("UIPanelMain") && !game.Find("UIPanelSettings") && !game.Find("UIPanelWaiting"); }, 5);
    EXPECT_TRUE(isBackHome) << "the game waits for a connection that never comes";
    EXPECT_NE(player.Account(), deleted);
}

}  // namespace

}  // namespace threefold
