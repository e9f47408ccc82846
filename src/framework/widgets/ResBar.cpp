/*
 * Hands resource changes to the ResShower among the node's children, turning world positions into
 * screen positions on the way. InitBar comes before the other calls that show something, as it
 * finds that child.
 */
#include "framework/widgets/ResBar.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/widgets/ResShower.h"

namespace threefold {

REGISTER_COMPONENT(ResBar)

void ResBar::InitBar(Delegate<int()> getRes, Camera* uiCam) {
    mGetRes = std::move(getRes);
    mUICam = uiCam;
    if (!mResShower) mResShower = GetNode()->GetComponentInChildren<ResShower>(true);
    mResShower->Init(uiCam);
}

void ResBar::Follow(EventKey<> changed) {
    EventManager::Instance().Register(changed, {this, &ResBar::ShowHeld});
}

void ResBar::ShowHeld() {
    // An event that arrives before InitBar has set a getter is ignored.
    if (mGetRes) mResShower->Settle(mGetRes());
}

void ResBar::RefreshRes(int finalValue) {
    mResShower->RefreshRes(Final(finalValue));
}

void ResBar::PopRes(int delta, int finalValue) {
    mResShower->PopResChange(delta, Final(finalValue));
    RefreshRes(finalValue);
}

void ResBar::FlyRes(Vec2 screenPos, int add, int finalValue) {
    // Only the first number is clamped: with limits 3 and 10 and an mFlyDelta of 5, adding 40
    // passes 10 and 8.
    mResShower->FlyRes(screenPos, std::clamp(add, mFlyMin, mFlyMax), add / mFlyDelta, Final(finalValue));
    BQUtils::PlaySound(mFlySound);
}

void ResBar::FlyResWorld(Vec2 worldPos, int add, int finalValue) {
    const Ref<Camera> camera = Camera::Main();
    // Without a main camera the flight starts from the world origin as the UI sees it.
    if (!camera) return FlyResUI({}, add, finalValue);
    FlyRes(camera->WorldToScreen(worldPos), add, finalValue);
}

void ResBar::FlyResUI(Vec2 worldPos, int add, int finalValue) {
    FlyRes((mUICam ? mUICam->WorldToScreen() : WorldToScreenFor(*GetNode())) * worldPos, add, finalValue);
}

}  // namespace threefold
