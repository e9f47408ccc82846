/*
 * Moves content inside a clipping viewport by drag, wheel, code and inertia. Travel turns the
 * geometry into a range of anchored positions, and scrolling goes through MoveTo, which holds the
 * locked axes still and reports real changes. During a drag OnDrag places the content while
 * LateUpdate measures its speed; afterwards Coast uses that speed up and brings the content back
 * into range. Travel and MoveTo use the nodes unchecked, so Content() must have succeeded first.
 */
#include "engine/canvas/ScrollView.h"

#include "engine/canvas/Layout.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(ScrollView)

namespace {

constexpr float WHEEL_STEP = 140;
// Rates of exponential decay, per second.
constexpr float FRICTION = 2.5f, BRAKING = 28, SPRING = 12, VELOCITY_SMOOTHING = 24;
constexpr float REST_SPEED = 8, REST_DISTANCE = 0.25f;
constexpr float PULL_RESISTANCE = 0.55f;

// Follows the finger less and less, and never by more than the view's length.
float RubberBand(float pull, float viewLength) {
    // A pull of 100 in a view of 200 moves the content 55 / 1.275, about 43; a huge pull
    // approaches 200.
    return pull * PULL_RESISTANCE / (1 + std::abs(pull) * PULL_RESISTANCE / std::max(viewLength, 1.0f));
}

}  // namespace

Ref<Node> ScrollView::DefaultContent() {
    for (const auto& child : (mViewport ? mViewport : GetNode())->Children()) {
        if (!child->ActiveSelf()) continue;
        if (child->Name() != "Viewport") return child;
        mViewport = child;
        return DefaultContent();
    }
    return nullptr;
}

// Set up on first use, since a screen may fill a view that has never been active.
Ref<Node> ScrollView::Content() {
    if (mIsSetUp) return mContent;
    if (!mContent) mContent = DefaultContent();
    // Not marked as set up, so a later call tries again.
    if (!mContent) return nullptr;
    mIsSetUp = true;
    if (!mViewport) mViewport = mContent->Parent();
    mViewport->GetOrAddComponent<RectMask>();

    const Vec2 center(0.5f);
    if (mContent->AnchorMin() == center && mContent->AnchorMax() == center && mContent->Pivot() == center) {
        // Kept because a later change of direction docks from this size again.
        mUndockedSize = mContent->SizeDelta();
        Dock();
    }
    return mContent;
}

void ScrollView::SetDirection(ScrollDirection direction) {
    if (std::exchange(mDirection, direction) != direction && mUndockedSize) Dock();
}

// Content without a breadth of its own takes the view's.
void ScrollView::Dock() {
    const bool isSideways = mDirection == ScrollDirection::Horizontal;
    const int across = isSideways ? 1 : 0;
    const Vec2 edge = isSideways ? Vec2(0, 0.5f) : Vec2(0.5f, 1);
    Vec2 reach;
    // In a vertical view the anchors become (0, 1) and (1, 1), so a size delta of 0 means the full
    // breadth.
    if ((*mUndockedSize)[across] == 0) reach[across] = 0.5f;
    mContent->SetAnchors(edge - reach, edge + reach);
    mContent->SetPivot(edge);
    mContent->SetSizeDelta(*mUndockedSize);
}

Ref<Node> ScrollView::Viewport() {
    return Content() ? mViewport : GetNode();
}

Rect ScrollView::Travel() {
    const Vec2 position = mContent->AnchoredPosition();
    const Vec2 size = mContent->Size() * mContent->LocalScale();
    const Rect view = mViewport->LocalRect();
    Vec2 pivot = mContent->LocalPosition();
    for (Ref<Node> node = mContent->Parent(); node && node != mViewport; node = node->Parent())
        pivot += node->LocalPosition();

    // Content smaller than the view rests at the side of its pivot.
    const Vec2 padded = glm::max(size, view.Size());
    // The position at which the left and bottom edges of content and view meet; the current scroll
    // cancels out. For content of 1000 docked to the top of a view of 400, y runs from 0 at the
    // top to 600 at the bottom.
    const Vec2 atStart = position + view.Min - (pivot - padded * mContent->Pivot());
    return {atStart - (padded - view.Size()), atStart};
}

Vec2 ScrollView::HiddenSize() {
    Layout::Flush();
    return Content() ? Travel().Size() : Vec2();
}

Vec2 ScrollView::NormalizedPosition() {
    const Vec2 hidden = HiddenSize();
    Vec2 normalized(0, 1);
    for (int axis : {0, 1}) {
        // A negligible range counts as none, which also avoids a division by zero.
        if (hidden[axis] > REST_DISTANCE)
            normalized[axis] = (Travel().Max - mContent->AnchoredPosition())[axis] / hidden[axis];
    }
    return normalized;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    for (int axis : {0, 1}) SetPosition(axis, position[axis]);
}

void ScrollView::SetPosition(int axis, float normalized) {
    // A share of an empty range is no number, and the content would never come back from there.
    if (!Content() || !ScrollsAlong(axis) || !std::isfinite(normalized)) return;
    Layout::Flush();
    const Rect travel = Travel();
    Vec2 position = mContent->AnchoredPosition();
    position[axis] = travel.Max[axis] - normalized * travel.Size()[axis];
    mVelocity[axis] = 0;
    // A finger that holds the content carries on from its new place.
    mGrabOffset += position - mContent->AnchoredPosition();
    MoveTo(position);
}

void ScrollView::MoveTo(Vec2 anchoredPosition) {
    for (int axis : {0, 1}) {
        if (!ScrollsAlong(axis)) anchoredPosition[axis] = mContent->AnchoredPosition()[axis];
    }
    // Content at rest comes through here from LateUpdate too, and must not raise OnMoved.
    if (anchoredPosition == mContent->AnchoredPosition()) return;
    mContent->SetAnchoredPosition(anchoredPosition);
    OnMoved();
}

bool ScrollView::ClaimsDrag(Vec2 direction) {
    return Content() && ScrollsAlong(std::abs(direction.x) > std::abs(direction.y) ? 0 : 1);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (!Content()) return;
    mIsDragging = true;
    mLastPosition = mContent->AnchoredPosition();
    // Keeps the grabbed spot under the finger, so the content does not jump when the drag begins.
    mGrabOffset = mLastPosition - ScreenToLocal(*mViewport, event.Position);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!mIsDragging || !mContent) return;
    const Vec2 wanted = ScreenToLocal(*mViewport, event.Position) + mGrabOffset;
    const Rect travel = Travel();
    Vec2 position = glm::clamp(wanted, travel.Min, travel.Max);
    if (mElastic) {
        // Only the excess is damped, and it is taken afresh from the finger, so the resistance
        // does not build up from event to event.
        for (int axis : {0, 1}) position[axis] += RubberBand(wanted[axis] - position[axis], mViewport->Size()[axis]);
    }
    MoveTo(position);
}

bool ScrollView::OnScroll(Vec2 notches) {
    if (!mWheel || !Content()) return false;
    // Lets a plain wheel drive a sideways view: y = -1 becomes x = 1, which moves the content 140
    // to the left.
    if (mDirection == ScrollDirection::Horizontal && notches.x == 0) notches.x = -notches.y;
    const Rect travel = Travel();
    const Vec2 before = mContent->AnchoredPosition();
    StopMovement();
    MoveTo(glm::clamp(before - notches * WHEEL_STEP, travel.Min, travel.Max));
    // A view already at its end leaves the wheel to one above it.
    return mContent->AnchoredPosition() != before;
}

void ScrollView::OnDisable() {
    // Otherwise a view that is enabled again would still count as held and would not coast.
    mIsDragging = false;
    StopMovement();
}

void ScrollView::LateUpdate() {
    const float seconds = Time::UnscaledDelta();
    if (!Content() || seconds <= 0) return;
    if (!mIsDragging) return Coast(seconds);
    const Vec2 position = mContent->AnchoredPosition();
    const Vec2 speed = (position - std::exchange(mLastPosition, position)) / seconds;
    // At 60 frames a second the factor is exp(-0.4), so about a third of each new speed enters and
    // a single uneven frame does not decide the throw.
    mVelocity = mInertia ? Lerp(speed, mVelocity, std::exp(-VELOCITY_SMOOTHING * seconds)) : Vec2();
}

void ScrollView::Coast(float seconds) {
    // A list that has just been refilled must not spring back to the ends of its old size.
    Layout::Flush();
    const Rect travel = Travel();
    Vec2 position = mContent->AnchoredPosition() + mVelocity * seconds;
    for (int axis : {0, 1}) {
        const float inside = std::clamp(position[axis], travel.Min[axis], travel.Max[axis]);
        const float beyond = position[axis] - inside;
        // Exponential decay does not depend on the frame rate. Inside the range about 8% of the
        // speed is left after a second; past an end it dies far sooner.
        mVelocity[axis] *= std::exp(-(beyond == 0 ? FRICTION : BRAKING) * seconds);
        if (std::abs(mVelocity[axis]) < REST_SPEED) mVelocity[axis] = 0;
        const bool springs = mElastic && std::abs(beyond) > REST_DISTANCE;
        // At 60 frames a second, 100 units beyond the end become about 82 in one frame. Without
        // elasticity, or within the rest distance, the content goes straight to the end.
        position[axis] = inside + (springs ? beyond * std::exp(-SPRING * seconds) : 0);
    }
    MoveTo(position);
}

}  // namespace threefold
