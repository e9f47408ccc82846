/*
 * Takes a change of scene from request to uncovered screen. LoadScene records the request and
 * either starts the transfer screen's fade, whose end calls StartLoad, or calls StartLoad itself.
 * Update then watches the load handle, and EndLoad preloads sprites and then resources before
 * LoadFinish calls back and uncovers. Each request raises mLoadNumber; steps that can be overtaken
 * compare it with the number they began with and stop if it has changed.
 */
#include "framework/services/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "framework/kernel/CodeManager.h"
#include "framework/kernel/TimerManager.h"
#include "framework/services/PreloadManager.h"
#include "framework/services/ResourceManager.h"
#include "framework/services/SceneTransfer.h"
#include "framework/services/UIManager.h"

namespace threefold {

REGISTER_COMPONENT(SceneManager)

void SceneManager::SetPreload(std::vector<std::string> resNames, std::vector<std::string> spriteNames) {
    mPreloadResNames = std::move(resNames);
    mPreloadSpriteNames = std::move(spriteNames);
}

void SceneManager::ConfirmTransfer() {
    const std::string& fullName = BQGame::GetSettings<SceneSettings>().TransferName;
    if (mTransfer || !CodeManager::NamesClass(fullName)) return;
    // "BQFramework.SceneTransferUIDefault" gives "SceneTransferUIDefault". Without a dot, rfind
    // gives npos, which wraps to 0 when 1 is added, so the whole name is kept.
    const std::string name = fullName.substr(fullName.rfind('.') + 1);
    const Ref<Node> node = Templates::Instantiate("UI/" + name, GetNode());
    if (!node) return;
    node->SetActive(false);
    mTransfer = node->GetComponent<SceneTransferBase>();
    if (!mTransfer) return Log::Error("The template {0} carries no transfer screen", name);
    mTransfer->DelFadeInEnd = {this, &SceneManager::StartLoad};
    mTransfer->DelFadeOutEnd = {this, &SceneManager::Over};
    mTransfer->Init();
}

void SceneManager::LoadScene(const std::string& sceneName, Action loadFinish, bool withTransition) {
    ConfirmTransfer();
    ++mLoadNumber;
    // Without a handle Update does nothing, so the replaced load can no longer reach EndLoad.
    mLoadHandle = nullptr;
    mNeedClear = !mLoadSceneName.empty() && mLoadSceneName != sceneName;
    mLoadSceneName = sceneName;
    mDelLoadFinish = std::move(loadFinish);

    // A screen that is on its way in, or fully there, serves the new load too.
    if (mStage == Stage::Covering) return;
    if (mStage == Stage::Loading && IsCovered()) return StartLoad();
    // A screen still on its way out is covered again, even if the new load asks for no transition.
    mWithTransition = withTransition || mStage == Stage::Uncovering;
    if (!IsCovered()) return StartLoad();
    mStage = Stage::Covering;
    mTransfer->GetNode()->SetActive(true);
    mTransfer->FadeInStart();
}

void SceneManager::StartLoad() {
    mStage = Stage::Loading;
    // CloseAll may lead to another LoadScene. The number then differs, and this call must not
    // clear timers or load on top of the newer one.
    const int number = mLoadNumber;
    if (mNeedClear) ResourceManager::Instance().Release();
    UIManager::Instance().CloseAll();
    if (number != mLoadNumber) return;
    TimerManager::Instance().ClearAll();
    DelGC();
    if (mTransfer) mTransfer->LoadStart();
    mSceneLoadProgress = 0;
    mLoadHandle = ResourceManager::Instance().LoadScene(mLoadSceneName);
}

void SceneManager::Update() {
    if (!mLoadHandle) return;
    if (mLoadHandle->IsDone) return EndLoad();
    // The real progress jumps, so the bar closes in on its end at a steady rate instead.
    mSceneLoadProgress = Lerp(mSceneLoadProgress, 1, Time::Delta());
    if (mTransfer) mTransfer->UpdateLoadProgress(mSceneLoadProgress);
    DelProgress(mSceneLoadProgress);
}

void SceneManager::EndLoad() {
    if (mTransfer) mTransfer->LoadEnd();
    // Both lists are taken before the failure check, so a failed load uses them up and they do not
    // pass to the next.
    const auto resNames = std::exchange(mPreloadResNames, {});
    const auto spriteNames = std::exchange(mPreloadSpriteNames, {});
    if (std::exchange(mLoadHandle, nullptr)->HasFailed) {
        Log::Error("The scene {0} cannot be loaded", mLoadSceneName);
        mDelLoadFinish = nullptr;
        return Uncover();
    }

    const auto totalCount = static_cast<float>(spriteNames.size() + resNames.size());
    // Three sprites and one resource give 0.75: sprites fill the stretch up to there, resources
    // the rest. The test also avoids 0 / 0 when both lists are empty.
    const float spriteRatio = spriteNames.empty() ? 0 : static_cast<float>(spriteNames.size()) / totalCount;
    PreloadShare(spriteNames, 0, spriteRatio,
                 {this, [this, resNames, spriteRatio] {
                      PreloadShare(resNames, spriteRatio, 1, {this, &SceneManager::LoadFinish});
                  }});
}

// The list fills the stretch `from` to `to` of what the scene's own load has left of the bar.
void SceneManager::PreloadShare(const std::vector<std::string>& names, float from, float to, Action next) {
    const auto done = [this, next, number = mLoadNumber] {
        if (number == mLoadNumber) next();
    };
    const auto report = [this, from, to, number = mLoadNumber](float share) {
        if (number != mLoadNumber) return;
        // With the scene's bar at 0.6, a stretch from 0.75 to 1 and half the list done, the inner
        // Lerp gives 0.875 and the bar shows 0.95.
        const float progress = Lerp(mSceneLoadProgress, 1, Lerp(from, to, share));
        if (IsCovered()) mTransfer->UpdateLoadProgress(progress);
        DelProgress(progress);
    };
    // An empty list is done at once, so the chain goes on to `next` even with nothing to preload.
    PreloadManager::Instance().PreloadList(names, {this, done}, {this, report});
}

void SceneManager::LoadFinish() {
    const int number = mLoadNumber;
    Guarded(mDelLoadFinish.Take());
    // The callback may have asked for another scene, whose screen must not be uncovered here.
    if (number != mLoadNumber) return;
    Guarded(DelLoaded);
    Uncover();
}

// Without a covering screen there is no fade to wait for, so the stage goes straight to Idle;
// otherwise Over sets it.
void SceneManager::Uncover() {
    mStage = IsCovered() ? Stage::Uncovering : Stage::Idle;
    if (IsCovered()) mTransfer->FadeOutStart();
}

void SceneManager::Over() {
    mStage = Stage::Idle;
    mTransfer->GetNode()->SetActive(false);
}

}  // namespace threefold
