#pragma once

#include <string>

#include "framework/flow/PopInfo.h"
#include "framework/kernel/Singletons.h"

namespace threefold {

class LauncherUI;

// What the player sees from the first frame until the first scene of the game: a bar, a line of text and a message
// box. It is there before the framework's modules.
class Launcher : public D_MonoSingleton<Launcher> {
public:
    void Init();
    // Runs the bar up to `delta` while the framework starts, and begins to measure the loading time.
    void Begin(float delta, bool hideSystemGob);
    void SetProgress(float progress);
    // Gives the rest of the bar to the scene load that is about to begin, if it is the game's first.
    static void FollowSceneLoad(bool isInitLoad);
    void SetInfo(const std::string& text);
    // Fills the bar, and hides the view a moment later.
    void Finish();
    // The caller sets the box's callbacks afterwards.
    Ref<PopInfo> ShowPopInfo(const std::string& title, const std::string& content, int btnType,
                             const std::string& yesText = {}, const std::string& noText = {});

private:
    void UpdateLauncherProgress(float sceneProgress);

    Ref<LauncherUI> mUI;
    // The game time at Begin; from Finish on, the time that the loading took.
    float mLoadTime = 0;
};

// The first scene's component: shows the launcher, starts the SDK and then the framework.
class LauncherInit : public Component {
    COMPONENT(LauncherInit, Component, mBQGob)

public:
    void StartGame(bool succeed, const std::string& info);

protected:
    void Start() override;

private:
    void DelayRestart();

    // Inactive until the SDK is ready.
    Ref<Node> mBQGob;
};

}  // namespace threefold
