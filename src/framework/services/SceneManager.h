#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/kernel/BQGame.h"

namespace threefold {

class SceneTransferBase;
struct SceneLoad;

// Names the class, and so the template, of the screen that covers a change of scene. Empty or "None" for none.
struct SceneSettings {
    std::string TransferName = "BQFramework.SceneTransferUIDefault";
};
BOOST_DESCRIBE_STRUCT(SceneSettings, (), (TransferName))

// Changes scenes: covers the screen, closes every panel, clears every timer, loads, preloads, calls back, uncovers.
class SceneManager : public Module<SceneManager> {
public:
    Action DelGC;
    // After each load's own callback: the load has closed every panel, and some must come back.
    Action DelLoaded;
    // From 0 to 1 during a load.
    Delegate<void(float)> DelProgress;

    void Init() override { InitDone(); }

    // For the next load only.
    void SetPreload(std::vector<std::string> resNames, std::vector<std::string> spriteNames);
    // A load asked for while another is under way takes its place. One that fails is logged and never finishes.
    void LoadScene(const std::string& sceneName, Action loadFinish, bool withTransition);
    // From LoadScene until the screen is uncovered.
    bool IsLoading() const { return mStage != Stage::Idle; }

private:
    enum class Stage { Idle, Covering, Loading, Uncovering };

    void Update() override;
    void ConfirmTransfer();
    bool IsCovered() const { return mWithTransition && mTransfer; }
    void StartLoad();
    void EndLoad();
    void PreloadShare(const std::vector<std::string>& names, float from, float to, Action next);
    void LoadFinish();
    void Uncover();
    void Over();

    Stage mStage = Stage::Idle;
    // Tells the steps of a load that a later one has taken over.
    int mLoadNumber = 0;
    Action mDelLoadFinish;
    Ref<SceneTransferBase> mTransfer;
    bool mNeedClear = false;
    std::string mLoadSceneName;
    bool mWithTransition = false;
    std::shared_ptr<SceneLoad> mLoadHandle;
    float mSceneLoadProgress = 0;
    std::vector<std::string> mPreloadResNames;
    std::vector<std::string> mPreloadSpriteNames;
};

}  // namespace threefold
