/*
 * Leads from the first scene through the SDK's start to the running game, and reports progress on
 * the way. LauncherInit creates the view, starts the SDK and waits for StartGame, which either
 * wakes the framework's node or announces a restart. Launcher passes its calls on to LauncherUI,
 * so Init has to come before the other methods that touch the view.
 */
#include "framework/flow/Launcher.h"

#include "data/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Templates.h"
#include "framework/flow/LauncherUI.h"
#include "framework/services/SceneManager.h"
#include "sdk/game/SDKManager.h"

namespace threefold {

REGISTER_COMPONENT(LauncherInit)

namespace {

// The bar's share for everything before the first scene of the game.
constexpr float START_UP_SHARE = 0.6f;
// Past the end of the bar; LauncherUI holds its marker at the edge for such values.
constexpr float FAILED_BAR_TARGET = 1.5f;
constexpr float RESTART_DELAY = 1.5f;

}  // namespace

void Launcher::Init() {
    // The view is created once; a further Init only resets it.
    if (!mUI) mUI = Templates::Instantiate("Launcher/LauncherUI", GetNode())->GetComponent<LauncherUI>();
    mUI->Init();
}

void Launcher::Begin(float delta, bool hideSystemGob) {
    mUI->FakeForward(delta, hideSystemGob);
    mLoadTime = Time::Scaled();
    SDKManager::Instance().LogLoadingStart();
    Log::Info("==== load start :{0}", mLoadTime);
}

void Launcher::SetProgress(float progress) {
    mUI->SetProgress(progress);
}

void Launcher::FollowSceneLoad(bool isInitLoad) {
    auto& onProgress = SceneManager::Instance().DelProgress;
    // Cleared for every load, so that later scene loads no longer move the launcher's bar.
    onProgress = nullptr;
    if (isInitLoad) onProgress = {&Instance(), &Launcher::UpdateLauncherProgress};
}

void Launcher::UpdateLauncherProgress(float sceneProgress) {
    // Half of the scene load puts the bar at 0.8, since the first 0.6 belongs to the start-up.
    SetProgress(Lerp(START_UP_SHARE, 1, sceneProgress));
}

void Launcher::SetInfo(const std::string& text) {
    mUI->SetInfo(text);
}

void Launcher::Finish() {
    mUI->Finish();
    mLoadTime = Time::Scaled() - mLoadTime;
    SDKManager::Instance().LogLoadingEnd(mLoadTime);
    Log::Info("==== load end :{0}  used :{1}", Time::Scaled(), mLoadTime);
}

Ref<PopInfo> Launcher::ShowPopInfo(const std::string& title, const std::string& content, int btnType,
                                   const std::string& yesText, const std::string& noText) {
    mUI->MessageBox()->OnOpen(title, content, btnType, yesText, noText);
    return mUI->MessageBox();
}

void LauncherInit::Start() {
    Launcher::Instance().Init();
    // Nothing of the framework starts here; its node stays inactive until this callback reports
    // success.
    SDKManager::Instance().InitSDK({this, &LauncherInit::StartGame});
}

void LauncherInit::StartGame(bool succeed, const std::string& info) {
    SDKManager::Instance().LogEvent(SDKEventName::App_Version, "App_Version",
                                    BQGame::GetSettings<GameSettings>().AppVersion);
    Launcher& launcher = Launcher::Instance();
    launcher.SetInfo(info);
    if (succeed) {
        // The bar and the clock start before the node wakes, so the framework's own start is part
        // of the measured time.
        launcher.Begin(START_UP_SHARE, true);
        mBQGob->SetActive(true);
        return;
    }
    launcher.Begin(FAILED_BAR_TARGET, false);
    // Not keys: the language module has not started.
    launcher.ShowPopInfo("发现新版本", "发现新版本，即将重启游戏……", 0);
    // The box has no buttons, so the timer and not a tap leads on to the restart.
    Invoke(&LauncherInit::DelayRestart, RESTART_DELAY);
}

void LauncherInit::DelayRestart() {
    SDKManager::Instance().RestartProgram();
}

}  // namespace threefold
