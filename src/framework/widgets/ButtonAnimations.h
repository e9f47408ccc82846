#pragma once

#include <boost/describe/enum.hpp>

#include "engine/canvas/PointerEvents.h"
#include "engine/scene/Node.h"

namespace threefold {

class Animator;
class Button;

// Plays the states "Pressed" and "Normal" of its node's animator as the finger goes down and up.
class UIButtonAni : public Component, public PointerHandler {
public:
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

private:
    void Awake() override;

    Ref<Animator> anim;
};

BOOST_DEFINE_ENUM_CLASS(BtnClcikType, None, Jelly)

// Makes its node's button wobble when it is clicked.
class ButtonClickAnim : public Component {
    COMPONENT(ButtonClickAnim, Component, clcikType)

public:
    BtnClcikType clcikType = BtnClcikType::None;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClcik();
    void Jelly();

    Ref<Button> Btn_Click;
};

}  // namespace threefold
