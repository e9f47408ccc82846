#include "framework/flow/ProcedureInit.h"

#include <gmock/gmock.h>

#include "battle/run/BattleChapter.h"
#include "data/PlayerData.h"
#include "data/SettingData.h"
#include "engine/canvas/Text.h"
#include "engine/storage/SaveFile.h"
#include "framework/flow/ProcedureChapter.h"
#include "framework/flow/ProcedureMain.h"
#include "framework/helpers/BQUtils.h"
#include "framework/services/LanguageManager.h"
#include "net/transport/BQNetwork.h"
#include "standin/device/Device.h"
#include "support/GameDriver.h"
#include "support/ScriptedServer.h"
#include "support/driver/UnsyncedWrites.h"

namespace threefold {
namespace {

// Up to the change of procedure, before the next scene has loaded.
template <class Procedure>
bool Reaches(Driver& game) {
    return game.WaitUntil([] {
        // The predicate runs from the first frames on, when the module may not exist yet.
        // FindModule gives null then, whereas Instance throws for a module that is not registered.
        const auto* procedures = BQGame::FindModule<ProcedureManager>();
        return procedures && procedures->IsCurrent<Procedure>();
    });
}

TEST(ProcedureInit, TakesANewPlayerIntoTheTutorialChapterInTheDevicesLanguage) {
    GameDriver game({}, {.SystemLocale = "zh_TW"});
    ASSERT_TRUE(Reaches<ProcedureChapter>(game));
    EXPECT_EQ(BattleChapter::Instance().CurChapterID, 9001);
    // A device set to zh_TW is served in Simplified Chinese.
    EXPECT_EQ(LanguageManager::Instance().LangType(), SystemLanguage::ChineseSimplified);

    SettingData::Instance().SetCurLangType(SystemLanguage::English);
    // This flag marks the language as the player's own choice. With it set, English outlasts the
    // restart although the device still reports zh_TW.
    SettingData::Instance().SetHasSetLang(true);
    game.Restart();
    ASSERT_TRUE(Reaches<ProcedureChapter>(game));
    EXPECT_EQ(LanguageManager::Instance().LangType(), SystemLanguage::English);
    EXPECT_EQ(PlayerData::Instance().LoginCount(), 2);
}

TEST(ProcedureInit, GoesHomeWithoutAServerInALocalTest) {
    GameDriver game({"GameSettings.IsLocalTest=true", "GuideSettings.EnableGuide=false"});
    ASSERT_TRUE(Reaches<ProcedureMain>(game));
    EXPECT_FALSE(BQNetwork::Instance().IsConnected());
    EXPECT_FALSE(game.App().RunInBackground());
    EXPECT_FALSE(Input::MultiTouchEnabled());
}

TEST(ProcedureInit, OffersToRetryAFailedLookupInTheLaunchersBox) {
    GameDriver game;
    ExpectError("HTTP status 503");
    game.Server().FailPaths("/get_login");
    game.WaitFor("PopInfo");
    // This title is compared with a fixed text, while the failed sign-in below takes its words
    // from the language table.
    EXPECT_EQ(game.Get<Text>("PopInfo/Txt@Title")->GetText(), "Server not found");
    game.Server().FailPaths("");
    game.Tap("PopInfo/Btn@Yes");
    EXPECT_TRUE(Reaches<ProcedureChapter>(game));
}

// The player is told what to do, and the log why.
TEST(ProcedureInit, OffersToRetryAFailedSignIn) {
    GameDriver game;
    game.Server().FailPaths("/");
    game.WaitFor("PopInfo");
    EXPECT_EQ(game.Get<Text>("PopInfo/Txt@Title")->GetText(), LanguageManager::Instance().GetText("Net_LoginFail"));
    EXPECT_EQ(game.Get<Text>("PopInfo/Txt@Content")->GetText(), LanguageManager::Instance().GetText("Net_LoginError"));
    EXPECT_TRUE(WasLogged("The SDK's login failed: HTTP status 503"));
    game.Server().FailPaths("");
    game.Tap("PopInfo/Btn@Yes");
    EXPECT_TRUE(Reaches<ProcedureChapter>(game));
}

TEST(ProcedureInit, StopsForMaintenance) {
    GameDriver game;
    // Published right after the driver is made, so the start finds it when it reads the remote
    // settings. It must stop before connecting, and the box's only way on is to quit.
    Singleton<standin::Device>().RemoteConfig.Published = {{"InMaintenance", "true"}, {"MaintenanceInfo", "Back soon"}};
    game.WaitFor("PopInfo");
    EXPECT_EQ(game.Get<Text>("PopInfo/Txt@Content")->GetText(), "Back soon");
    EXPECT_FALSE(BQNetwork::Instance().IsConnected());
    game.Tap("PopInfo/Btn@Yes");
    EXPECT_TRUE(game.WaitUntil([&] { return game.App().IsQuitting(); }, 1));
}

TEST(ProcedureInit, ConnectsToAChosenServerOnceWithoutALookup) {
    GameDriver game({"GuideSettings.EnableGuide=false"});
    SettingData::Instance().SetSelectGameServerUrl("ws://127.0.0.1");
    SettingData::Instance().SetServerPort(game.Server().Port());
    // The lookup is made to fail as a trap: reaching home shows that a chosen address is used
    // without one.
    game.Server().FailPaths("/get_login");
    ASSERT_TRUE(Reaches<ProcedureMain>(game));
    // The choice is used up by this start, so the next one does not take it again.
    EXPECT_EQ(SettingData::Instance().SelectGameServerUrl(), "");
}

// A returning player whose files a full disk will not open is told that their progress cannot be read, and the start
// waits for space: it neither makes a new device's id nor signs in as someone new. Once there is space, Retry goes on
// as the same player, and the next start still is.
TEST(ProcedureInit, WaitsForThePlayersFilesOnAFullDiskAndStaysTheSamePlayer) {
    UnsyncedWrites writes;
    bool isFull = false;
    // The server's own database is spared, so what fails is the player's files and not the
    // server's answers.
    writes.RefusesOpening = [&](const std::string& name) { return isFull && !name.starts_with("server.db"); };
    GameDriver game({"GuideSettings.EnableGuide=false"});
    ASSERT_TRUE(Reaches<ProcedureMain>(game));
    const std::string account = game.AccountName();
    ASSERT_FALSE(account.empty());
    const int logins = PlayerData::Instance().LoginCount();

    isFull = true;
    ExpectError("cannot be opened, so nothing will be saved");
    game.Restart();
    // The first retry meets a disk that is still full and must bring the same box back. Space is
    // made just before the second tap, which then goes through. Neither round may connect, since
    // that could sign in a new player.
    for (int retry = 0; retry < 2; ++retry) {
        game.WaitFor("PopInfo");
        EXPECT_EQ(game.Get<Text>("PopInfo/Txt@Title")->GetText(), BQUtils::GetLangTxt("Save_UnreadableTitle"));
        EXPECT_FALSE(BQNetwork::Instance().IsConnected());
        if (retry == 1) isFull = false;
        game.Tap("PopInfo/Btn@Yes");
        game.Wait(0.5f);
    }
    ASSERT_TRUE(Reaches<ProcedureMain>(game));
    EXPECT_EQ(game.AccountName(), account);
    // Only the start that got through counts as a login; the ones held up by the full disk add
    // nothing.
    EXPECT_EQ(PlayerData::Instance().LoginCount(), logins + 1);
    game.Restart();
    ASSERT_TRUE(Reaches<ProcedureMain>(game));
    EXPECT_EQ(game.AccountName(), account);
}

TEST(ProcedureInit, ClearsTheDevicesRunsWithoutTellingTheServer) {
    // The framework is set up without the game's own start, so a message found at the server could
    // only come from the clearing.
    FrameworkDriver game;
    const ScriptedServer& server = ScriptedServer::Install(game);
    BattleChapter::Instance().CurChapterID = 9002;
    ProcedureInit::ClearStorage();
    EXPECT_EQ(BattleChapter::Instance().CurChapterID, 0);
    EXPECT_FALSE(server.HasUntaken());
}

}  // namespace
}  // namespace threefold
