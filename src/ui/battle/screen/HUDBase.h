#pragma once

#include "engine/scene/Node.h"

namespace threefold {

class Camera;
class Canvas;

// An element of the interface that can follow an object of the world.
class HUDBase : public Component {
public:
    Delegate<void(HUDBase*)> DelDestroy;  // Raised once, by Destroy.

    void Init(Node* target, Canvas* rootCanvas, Camera* camera, float heightOffset);
    void Refresh();
    void RefreshHeight(float heightOffset);
    // Ends this use of the element; the object stays, for whoever pools it.
    void Destroy();
    virtual void ResetTarget(Node* target) { mTargetTrans = target; }
    bool HasTarget() const { return mTargetTrans; }
    Node* TargetTrans() const { return mTargetTrans; }

protected:
    virtual void OnAwake() {}
    virtual void OnInit() {}
    void Awake() final { OnAwake(); }
    void OnEnable() override { Refresh(); }

private:
    Ref<Node> mTargetTrans;
    Ref<Canvas> mRootCanvas;
    Ref<Camera> mCamera;
    float mHOffset = 0;
    bool mIsActive = false;
};

}  // namespace threefold
