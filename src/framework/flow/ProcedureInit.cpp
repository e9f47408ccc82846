#include "framework/flow/ProcedureInit.h"

#include "battle/run/BattleAwake.h"
#include "battle/run/BattleChapter.h"
#include "battle/run/BattleEndless.h"
#include "data/GameSettings.h"
#include "data/GuideSettings.h"
#include "data/PlayerData.h"
#include "data/SettingData.h"
#include "engine/app/Application.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/storage/Credentials.h"
#include "engine/storage/PlayerFiles.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "framework/dialogs/SaveWatch.h"
#include "framework/flow/ProcedureChapter.h"
#include "framework/flow/ProcedureMain.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/AudioManager.h"
#include "framework/services/LanguageManager.h"
#include "framework/services/SceneManager.h"
#include "net/protocol/PendingRequests.h"
#include "net/protocol/ProtocolUtils.h"
#include "net/transport/BQNetwork.h"
#include "sdk/game/IAPManager.h"
#include "sdk/game/SDKManager.h"
#include "ui/home/debug/DebugOptions.h"

namespace threefold {

REGISTER_CLASS(ProcedureBase, ProcedureInit)

namespace {

constexpr int FRAME_RATE = 60;
constexpr int FIRST_BATTLE_GUIDE = 0;

const GameSettings& Settings() {
    return BQGame::GetSettings<GameSettings>();
}

// The player's choice is in the save file, which only a start that can read it asks.
SystemLanguage StartLanguage(bool canAskSave = true) {
    const auto offered = LanguageManager::Instance().Settings().SupportedLangs.size();
    if (offered > 1 && canAskSave && SettingData::Instance().HasSetLang()) return SettingData::Instance().CurLangType();
    return offered == 1 ? SystemLanguage::ChineseSimplified : DeviceLanguage();
}

void ApplyAudioSettings() {
    const SettingData& saved = SettingData::Instance();
    AudioManager& audio = AudioManager::Instance();
    audio.SetMusicVolume(saved.MusicVolume());
    audio.SetSoundVolume(saved.SoundVolume());
    audio.SetSoundOn(true);
    audio.SetMusicOn(true);
    audio.SetVibrateOn(saved.IsVibrateOn());
}

void ShowNotice(const char* titleKey, const std::string& content, const char* buttonKey, const Action& action) {
    UIUtils::ShowConfirm(BQUtils::GetLangTxt(titleKey), content, action, {}, 1, BQUtils::GetLangTxt(buttonKey));
}

// A quit during the tutorial's first level goes back into it, while the run still stands there: the server's copy of
// the run may have moved on, from another device.
bool IsInFirstLevel(int chapterID) {
    PlayerData& player = PlayerData::Instance();
    const BattleChapter& run = BattleChapter::Instance();
    if (player.GuideStepDone(FIRST_BATTLE_GUIDE) >= 0 && run.CurChapterID == chapterID && run.CurLevelIndex == 0)
        return true;
    player.SetGuideStepDone(FIRST_BATTLE_GUIDE, -1);
    return false;
}

}  // namespace

void ProcedureInit::EnterState(StateType /*lastState*/) {
    Application::Current().SetTargetFrameRate(FRAME_RATE);
    Application::Current().SetRunInBackground(false);
    Input::SetMultiTouchEnabled(false);
    Log::SetEnabled(Settings().IsDebug);

    BQNetwork& network = BQNetwork::Instance();
    network.OnGetServerFailed += {this, &ProcedureInit::OnGetServerFailed};
    network.OnConnected += {this, &ProcedureInit::OnConnected};
    network.OnReconnected += {this, &ProcedureInit::OnConnected};
    network.OnConnectFailed += &ProtocolUtils::OnConnectionFailed;
    network.BeforeQuit += &ProtocolUtils::UploadBeforeQuit;
    SceneManager::Instance().DelLoaded += {&PendingRequests::Instance(), &PendingRequests::CoverAgain};
    LoadEssentialRes();
}

void ProcedureInit::ExitState(StateType /*nextState*/) {
    BQNetwork& network = BQNetwork::Instance();
    network.OnGetServerFailed -= {this, &ProcedureInit::OnGetServerFailed};
    network.OnConnected -= {this, &ProcedureInit::OnConnected};
    network.OnReconnected -= {this, &ProcedureInit::OnConnected};
    network.OnReconnected += &ProtocolUtils::OnReconnected;
    // From here on the game's own panels can tell the player of saves that the disk refuses.
    SaveWatch::Instance();
}

void ProcedureInit::OnLoadResDone() {
    // Nothing of the player's is read before all their files are open: what a file that cannot be opened holds would
    // be taken for missing and made anew, a new device and a new account among it.
    SaveFile::Instance();
    Preferences::Instance();
    Credentials::Instance();
    if (!PlayerFiles::Open()) return WaitForPlayerFiles();
    if (Settings().IsDebug) DebugOptions::Install();
    IAPManager::Instance().Init();
    LanguageManager::Instance().SetLangType(StartLanguage());
    ApplyAudioSettings();
    SDKLogin();
}

void ProcedureInit::WaitForPlayerFiles() {
    Log::Warning("The player's files cannot be opened yet, so the start waits for a retry");
    LanguageManager::Instance().SetLangType(StartLanguage(false));
    ShowNotice("Save_UnreadableTitle", BQUtils::GetLangTxt("Save_Unreadable"), "Net_Retry",
               {this, &ProcedureInit::OnLoadResDone});
}

void ProcedureInit::SDKLogin() {
    SDKManager::Instance().Login({this, &ProcedureInit::OnSDKLoginDone}, {this, &ProcedureInit::OnSDKLoginFail});
}

void ProcedureInit::OnSDKLoginDone(const std::string& account, const std::string& token) {
    PlayerData& player = PlayerData::Instance();
    SettingData& saved = SettingData::Instance();
    const bool isTestAccount = Settings().IsDebug && !saved.TestAccount().empty();
    player.SetAccount(isTestAccount ? saved.TestAccount() : account);
    // The token proves the SDK's account, not a test account that stands in for it.
    player.SetToken(isTestAccount ? "" : token);
    if (saved.LastAccount() != player.Account()) {
        ClearStorage();
        saved.SetLastAccount(player.Account());
    }
    player.Login();

    SDKManager& sdk = SDKManager::Instance();
    if (!sdk.GetConfigBool(SDKRemoteKey::InMaintenance)) return GetServer();
    ShowNotice("Common_Tip", sdk.GetConfigStr(SDKRemoteKey::MaintenanceInfo), "Common_Exit",
               {&sdk, &SDKManager::QuitProgram});
}

void ProcedureInit::OnSDKLoginFail(const std::string& message) {
    // The cause is for the log; the player is told what to do.
    Log::Warning("The SDK's login failed: {0}", message);
    ShowNotice("Net_LoginFail", BQUtils::GetLangTxt("Net_LoginError"), "Net_Retry", {this, &ProcedureInit::SDKLogin});
}

void ProcedureInit::ClearStorage() {
    PlayerData::Instance().SetCurChapterPos(-1);
    BattleChapter::Instance().ClearData(StoredRun::RunEnd::OtherAccount);
    BattleEndless::Instance().ClearData(StoredRun::RunEnd::OtherAccount);
    BattleAwake::Instance().ForgetOwed();
}

void ProcedureInit::GetServer() {
    if (Settings().IsLocalTest) return AllClear();
    const SettingData& saved = SettingData::Instance();
    if (saved.SelectGameServerUrl().empty()) {
        BQNetwork::Instance().GetServer(BQUtils::GetServerURL() + mReqStrLogin, BQNetwork::LOGIN_TYPE_ACCOUNT,
                                        PlayerData::Instance().Account(),
                                        CommonUtils::VersionToInt(Settings().AppVersion));
        return;
    }
    ClearStorage();
    BQNetwork::Instance().Connect(saved.SelectGameServerUrl(), saved.ServerPort());
}

void ProcedureInit::OnGetServerFailed() {
    ShowNotice("Net_SvrErrorTitle", BQUtils::GetLangTxt("Net_SvrErrorTip"), "Net_Retry",
               {this, &ProcedureInit::GetServer});
}

void ProcedureInit::OnConnected() {
    // The lookup knows the chosen server from now on.
    SettingData::Instance().SetSelectGameServerUrl({});
    SettingData::Instance().SetServerPort(0);
    ProtocolUtils::Login({this, &ProcedureInit::AllClear});
}

void ProcedureInit::EnterGame(bool force) {
    ProcedureManager& procedures = ProcedureManager::Instance();
    const int chapterID = BQGame::GetSettings<GuideSettings>().GuideChapterID;
    // A result screen left open comes back at home, where its buttons lead; the login has dropped a report that the
    // server did not settle.
    const PlayerData& player = PlayerData::Instance();
    if (player.ResultOnShow() || (player.CheckGuide(FIRST_BATTLE_GUIDE) && !IsInFirstLevel(chapterID)))
        return procedures.ChangeProcedure<ProcedureMain>(force);
    // Its run goes on where a quit left it.
    BattleChapter::Instance().StartChapter(chapterID, false);
    procedures.ChangeProcedure<ProcedureChapter>(force);
}

}  // namespace threefold
