#pragma once

#include "engine/scene/Node.h"

// Movements that a template gives to a node, and that need no code.
namespace threefold {

class Camera;

// Turns its node's x axis towards another node. Without one it faces the camera, that is, it stays upright.
class AlwaysLookAt : public Component {
    COMPONENT(AlwaysLookAt, Component, mLookTrans)

private:
    void Update() override;

    Ref<Node> mLookTrans;
};

class AutoRotate : public Component {
    COMPONENT(AutoRotate, Component, mRotateSpeed)

private:
    void Update() override;

    // Degrees a second, counter-clockwise.
    float mRotateSpeed = 0;
};

class DelayDestroy : public Component {
    COMPONENT(DelayDestroy, Component, Delay)

public:
    float Delay = 0;

private:
    void Start() override { GetNode()->Destroy(Delay); }
};

// Travels to another node again and again.
class DoMoveConnect : public Component {
    COMPONENT(DoMoveConnect, Component, mMoveDest, mMoveTime)

private:
    void Awake() override { mInitAnchorPos = GetNode()->AnchoredPosition(); }
    void Start() override;

    Ref<Node> mMoveDest;
    float mMoveTime = 1;
    Vec2 mInitAnchorPos;
};

// Moves to and fro for ever.
class DoMoveLocal : public Component {
    COMPONENT(DoMoveLocal, Component, mMoveDelta, mMoveTime)

private:
    void Awake() override { mInitLocalPos = GetNode()->AnchoredPosition(); }
    void Start() override;

    Vec2 mMoveDelta;
    float mMoveTime = 1;
    // From the anchor, so that it holds when the window changes its shape.
    Vec2 mInitLocalPos;
};

// Jolts a camera's view twenty times a second.
class ScreenShake : public Component {
    COMPONENT(ScreenShake, Component, cam)

public:
    Ref<Camera> cam;

    void Shake(float seconds);

private:
    void Update() override;

    static constexpr float SHAKE_DELTA = 0.01f, FPS = 20, FIRST_FRAME_TIME = 0.03f;

    float shakeTime = 1;
    float frameTime = FIRST_FRAME_TIME;
    bool isshakeCamera = false;
};

}  // namespace threefold
