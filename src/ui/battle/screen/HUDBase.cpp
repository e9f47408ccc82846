/*
 * Places an interface element over a world node: the node's position plus a height offset goes to
 * screen and then to canvas coordinates. Init begins a use and Destroy ends it; in between, the
 * owner calls Refresh when the target moves.
 */
#include "ui/battle/screen/HUDBase.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"

namespace threefold {

void HUDBase::Init(Node* target, Canvas* rootCanvas, Camera* camera, float heightOffset) {
    if (!target) {
        Log::Error("Target is invalid.");
        return;
    }
    mTargetTrans = target;
    mRootCanvas = rootCanvas;
    mCamera = camera;
    mIsActive = true;
    RefreshHeight(heightOffset);
    OnInit();
}

void HUDBase::Refresh() {
    if (!mTargetTrans || !mCamera || !mRootCanvas) return;
    const Vec2 onScreen = mCamera->WorldToScreen(mTargetTrans->Position() + Vec2(0, mHOffset));
    GetNode()->SetLocalPosition(ScreenToLocal(*mRootCanvas->GetNode(), onScreen));
}

void HUDBase::RefreshHeight(float heightOffset) {
    mHOffset = heightOffset;
    Refresh();
}

void HUDBase::Destroy() {
    // Makes a repeated call do nothing.
    if (!std::exchange(mIsActive, false)) return;
    ResetTarget(nullptr);
    OnDestroy();
    DelDestroy.Take()(this);
}

}  // namespace threefold
