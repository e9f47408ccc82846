#pragma once

#include "framework/helpers/FloatChange.h"
#include "framework/services/SceneTransfer.h"

namespace threefold {

// A curtain that slides across the screen, with a bar and a marker that runs along it.
class SceneTransferWar : public SceneTransferBase {
    COMPONENT(SceneTransferWar, Component, mRctMain, mRctChase, mImgProgress, mLoadingLength)

public:
    void Init() override {}
    void FadeInStart() override;
    void UpdateLoadProgress(float progress) override;
    void FadeOutStart() override;

private:
    void Update() override;
    void ShowProgress(float value);
    void GlideTo(float value);
    void FadeOutAll();
    float OffScreenX() const;

    Ref<Node> mRctMain;
    Ref<Node> mRctChase;
    Ref<Image> mImgProgress;
    float mLoadingLength = 0;
    FloatChange mProgressChange;
};

}  // namespace threefold
