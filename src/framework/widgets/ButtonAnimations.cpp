/*
 * Gives buttons two kinds of feedback: animator states that follow the pointer, and a tween on
 * each click. ButtonClickAnim subscribes in OnEnable and unsubscribes in OnDisable, so switching
 * the node off and on does not double the handler.
 */
#include "framework/widgets/ButtonAnimations.h"

#include "engine/animation/Animator.h"
#include "engine/canvas/Button.h"
#include "engine/scene/ComponentClass.h"
#include "engine/tween/Tween.h"

namespace threefold {

REGISTER_COMPONENT(UIButtonAni)
REGISTER_COMPONENT(ButtonClickAnim)

void UIButtonAni::Awake() {
    anim = GetComponent<Animator>();
}

void UIButtonAni::OnPointerDown(const PointerEvent&) {
    anim->Play("Pressed");
}

void UIButtonAni::OnPointerUp(const PointerEvent&) {
    anim->Play("Normal");
}

void ButtonClickAnim::Awake() {
    Btn_Click = GetComponent<Button>();
}

void ButtonClickAnim::OnEnable() {
    Btn_Click->Clicked += {this, &ButtonClickAnim::OnClcik};
}

void ButtonClickAnim::OnDisable() {
    if (Btn_Click) Btn_Click->Clicked -= {this, &ButtonClickAnim::OnClcik};
}

void ButtonClickAnim::OnClcik() {
    Tween::KillAll(GetNode());
    if (clcikType == BtnClcikType::Jelly) Jelly();
}

void ButtonClickAnim::Jelly() {
    // A quick second click kills the running punch half-way; without this reset the next one would
    // start from that distorted scale.
    GetNode()->SetLocalScale(1);
    Tween::PunchScale(GetNode(), Vec2(-0.2f), 0.4f, 12, 0.5f);
}

}  // namespace threefold
