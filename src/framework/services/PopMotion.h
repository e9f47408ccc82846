#pragma once

#include "engine/tween/Tween.h"

namespace threefold {

class CanvasGroup;

// How a popup comes and goes: its body grows out of nothing and shrinks back, and the whole of it may fade meanwhile.
// Either movement stops the other where it is.
class PopMotion {
public:
    static constexpr float POP_TIME = 0.2f;

    // Nothing fades without a group.
    void Bind(Node* body, CanvasGroup* fadeGroup);

    void PopIn(Action done = {});
    void PopOut(Action done);
    // Leaves the body's scale as it is, but nothing faded.
    void Stop();
    // From PopOut until PopIn or Stop.
    bool IsPoppingOut() const { return mIsPoppingOut; }
    // From PopIn until the body has grown.
    bool IsPoppingIn() const { return !mIsPoppingOut && mScaling.IsActive(); }

private:
    void Move(float to, Ease ease, Action done);

    Ref<Node> mBody;
    Ref<CanvasGroup> mCvgBg;
    Tween mScaling, mFading;
    bool mIsPoppingOut = false;
};

}  // namespace threefold
