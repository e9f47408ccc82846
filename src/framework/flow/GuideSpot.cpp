/*
 * Follows a named control with a highlight and a tip, placing both anew in every LateUpdate.
 * FindTarget walks the name path down from the UI root, and the control's world rectangle is then
 * converted to this node's own space.
 */
#include "framework/flow/GuideSpot.h"

#include "engine/core/Strings.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/services/UIManager.h"

namespace threefold {

REGISTER_COMPONENT(GuideSpot)

Ref<Node> GuideSpot::FindTarget() const {
    // A name that is not found leaves the node null and skips the rest of the path; an inactive
    // target also counts as absent.
    Ref<Node> node = UIManager::Instance().UIRoot()->GetNode();
    for (const auto& name : Split(mTarget, '/'))
        if (node) node = node->FindBelow(name);
    return node && node->ActiveInHierarchy() ? node : nullptr;
}

void GuideSpot::LateUpdate() {
    const Node& screen = *GetNode();
    const Ref<Node> target = FindTarget();
    if (!target) {
        mHole->SetLocalPosition({});
        mHole->SetSize(screen.Size() + Vec2(2 * mPadding));
        return mTip->SetLocalPosition({});
    }

    // With padding 10, corners (100, 200) and (300, 260) give a centre of (200, 230) and a hole of
    // 220 by 80. As 230 is above 0, the tip goes towards smaller y.
    const Rect world = target->WorldRect();
    const Vec2 min = screen.InverseTransformPoint(world.Min), max = screen.InverseTransformPoint(world.Max);
    const Vec2 centre = (min + max) / 2.0f;
    mHole->SetLocalPosition(centre);
    mHole->SetSize(max - min + Vec2(2 * mPadding));
    // The tip goes to the side with more room.
    const float distance = (mHole->Size().y + mTip->Size().y) / 2 + mTipGap;
    mTip->SetLocalPosition({0, centre.y + (centre.y > 0 ? -distance : distance)});
}

}  // namespace threefold
