/*
 * Adjusts the state handed down the tree for sorting and clipping.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(SortingGroup)
REGISTER_COMPONENT(RectMask)
REGISTER_COMPONENT(HitArea)

void SortingGroup::Prepare(DrawState& state) const {
    if (state.Group) return;
    state.Group = GetNode();
    if (!mSortingOrder) return;
    state.Order = *mSortingOrder;
    // Negated so that lower nodes get the greater depth: y = 2 gives -2, y = 5 gives -5.
    state.GroupDepth = -state.Group->Position().y;
}

void RectMask::Prepare(DrawState& state) const {
    const Rect rect = ScreenRectOf(*GetNode());
    state.Clip = state.Clip ? state.Clip->Intersection(rect) : rect;
}

}  // namespace threefold
