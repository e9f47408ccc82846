#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "framework/kernel/EventManager.h"

namespace threefold {

class Camera;
class ResShower;

// A resource counter as its screen talks to it. A negative final value stands for the getter's current one.
class ResBar : public Component {
    COMPONENT(ResBar, Component, mFlySound, mResShower, mFlyDelta, mFlyMin, mFlyMax)

public:
    void InitBar(Delegate<int()> getRes, Camera* uiCam = nullptr);
    void RefreshRes(int finalValue = -1);
    // From then on, that event tells that the holding has been set anew: the count, and a count-up under way, end at
    // the getter's value at once.
    void Follow(EventKey<> changed);
    // Pops the change and shows the final value at once.
    void PopRes(int delta, int finalValue = -1);
    // A gain flies in from a point of the screen, of the game's world or of the interface's world.
    void FlyRes(Vec2 screenPos, int add, int finalValue = -1);
    void FlyResWorld(Vec2 worldPos, int add, int finalValue = -1);
    void FlyResUI(Vec2 worldPos, int add, int finalValue = -1);

private:
    int Final(int finalValue) const { return finalValue < 0 ? mGetRes() : finalValue; }
    void ShowHeld();

    std::string mFlySound;
    // By default the one on this node or below it.
    Ref<ResShower> mResShower;
    int mFlyDelta = 1, mFlyMin = 1, mFlyMax = 20;
    Delegate<int()> mGetRes;
    Ref<Camera> mUICam;
};

}  // namespace threefold
