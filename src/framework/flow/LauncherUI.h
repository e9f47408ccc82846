#pragma once

#include <string>

#include "framework/flow/PopInfo.h"
#include "framework/helpers/FloatChange.h"

namespace threefold {

class Image;

// The launcher's view. Every new target of the bar replaces the old one at once.
class LauncherUI : public Component {
    COMPONENT(LauncherUI, Component, mLoadingLength, mRctChase, mImgProgress, mTxtInfo, mPopInfo, mGobEventSys)

public:
    void Init();
    void FakeForward(float delta, bool hideSystemGob);
    void SetProgress(float progress);
    void SetInfo(const std::string& text);
    void Finish();
    Ref<PopInfo> MessageBox() const { return mPopInfo; }

private:
    void Update() override;
    void ShowProgress(float value);
    void Hide();

    float mLoadingLength = 0;
    Ref<Node> mRctChase;
    Ref<Image> mImgProgress;
    Ref<Text> mTxtInfo;
    Ref<PopInfo> mPopInfo;
    // Catches the pointer until the framework's screens take over.
    Ref<Node> mGobEventSys;
    FloatChange mProgressChange;
};

}  // namespace threefold
