#pragma once

#include "engine/scene/Node.h"

namespace threefold {

class Image;

// A screen that covers a change of scene. A fade may be started while the other still runs.
class SceneTransferBase : public Component {
public:
    static constexpr float FADE_TIME = 0.3f;

    Action DelFadeInEnd;
    Action DelFadeOutEnd;

    virtual void Init() = 0;
    // Covers the screen and ends in FadeInEnd.
    virtual void FadeInStart() = 0;
    virtual void LoadStart() {}
    virtual void UpdateLoadProgress(float progress) { mProgress = progress; }
    // The scene is there; the preloading follows.
    virtual void LoadEnd() {}
    // Uncovers the screen and ends in FadeOutEnd.
    virtual void FadeOutStart() = 0;

    float Progress() const { return mProgress; }

protected:
    void FadeInEnd() { DelFadeInEnd(); }
    void FadeOutEnd() { DelFadeOutEnd(); }

private:
    float mProgress = 0;
};

// A fade through black.
class SceneTransferUIDefault : public SceneTransferBase {
    COMPONENT(SceneTransferUIDefault, Component, mImgMask)

public:
    void Init() override;
    void FadeInStart() override;
    void FadeOutStart() override;

private:
    void Fade(float from, float to, Action done);

    Ref<Image> mImgMask;
};

}  // namespace threefold
