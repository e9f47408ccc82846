#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace threefold {

// Keeps a guide step's spotlight on a control of the screen below, wherever that lies on this display, and its tip
// beside it. While the control is not there the spotlight covers the screen, so that any tap moves the guide on.
class GuideSpot : public Component {
    COMPONENT(GuideSpot, Component, mTarget, mHole, mTip, mPadding, mTipGap)

public:
    bool IsTargetShown() const { return FindTarget() != nullptr; }

private:
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
    Ref<Node> FindTarget() const;

    // Node names, each somewhere below the one before.
    std::string mTarget;
    Ref<Node> mHole, mTip;
    float mPadding = 0, mTipGap = 0;
};

}  // namespace threefold
