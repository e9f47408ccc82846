/*
 * Motions run either from the frame update or from endless tweens, which start at the anchored
 * position saved in Awake. The shake shifts the camera's viewport, not its node, and restores the
 * full viewport when the time is up.
 */
#include "framework/widgets/Motions.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentClass.h"
#include "engine/tween/Tween.h"

namespace threefold {

REGISTER_COMPONENT(AlwaysLookAt)
REGISTER_COMPONENT(AutoRotate)
REGISTER_COMPONENT(DelayDestroy)
REGISTER_COMPONENT(DoMoveConnect)
REGISTER_COMPONENT(DoMoveLocal)
REGISTER_COMPONENT(ScreenShake)

void AlwaysLookAt::Update() {
    Node& node = *GetNode();
    const Vec2 direction = mLookTrans ? mLookTrans->Position() - node.Position() : Vec2(1, 0);
    const auto toParent = node.Parent() ? node.Parent()->LocalToWorld().Inverse() : Affine();
    // The direction is a world one, so it is brought into the parent's space first. Where the
    // parent's transform has no inverse, the rotation stays as it was.
    if (toParent) node.SetRotation(AngleOf(toParent->Direction(direction)));
}

void AutoRotate::Update() {
    GetNode()->SetRotation(std::fmod(GetNode()->Rotation() + mRotateSpeed * Time::Delta(), 360.0f));
}

void DoMoveConnect::Start() {
    const Ref<Node> node = GetNode();
    // The destination is read on the way, as its screen may still be growing or may be resized.
    Tween::Value(node, 0, 1, mMoveTime,
                 [node, from = mInitAnchorPos, destination = mMoveDest](float progress) {
                     // Going back to the start first makes each step measure from there; otherwise
                     // progress would compound on the last position.
                     node->SetAnchoredPosition(from);
                     if (destination) node->SetPosition(Lerp(node->Position(), destination->Position(), progress));
                 })
        .Ease(Ease::Linear)
        .Loops(-1, LoopType::Restart);
}

void DoMoveLocal::Start() {
    GetNode()->SetAnchoredPosition(mInitLocalPos);
    Tween::AnchoredMove(GetNode(), mInitLocalPos + mMoveDelta, mMoveTime).Ease(Ease::Linear).Loops(-1, LoopType::Yoyo);
}

void ScreenShake::Shake(float seconds) {
    shakeTime = seconds;
    isshakeCamera = true;
}

void ScreenShake::Update() {
    if (!isshakeCamera || shakeTime <= 0) return;
    shakeTime -= Time::Delta();
    if (shakeTime <= 0) {
        cam->SetViewport({{0, 0}, {1, 1}});
        isshakeCamera = false;
        shakeTime = 1;
        frameTime = FIRST_FRAME_TIME;
        return;
    }
    frameTime += Time::Delta();
    // The first jolt needs just over 0.05 - 0.03 = 0.02 seconds, later ones just over 0.05.
    if (frameTime <= 1 / FPS) return;
    frameTime = 0;
    const Vec2 draws{Random::Value(), Random::Value()};
    // A draw of 0.75 shifts the view by 0.01 * (1.5 - 1) = 0.005.
    cam->SetViewport(Rect::FromSize(SHAKE_DELTA * (2.0f * draws - 1.0f), {1, 1}));
}

}  // namespace threefold
