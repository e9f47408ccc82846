#pragma once

#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"

namespace threefold {

enum class LoopType { Restart, Yoyo, Incremental };

// A handle to a running tween; one whose tween is over does nothing.
//
//     Tween::Scale(node, 1, 0.2f).Ease(Ease::OutBack).Then(this, &Popup::OnShown);
//
// A tween takes its start value when it begins, after its delay, and eases with OutQuad on scaled time unless told
// otherwise. It runs on through scene loads and while its target is inactive, and stops, without completing, when its
// target is destroyed.
class Tween {
public:
    Tween() = default;

    // In the world.
    static Tween Move(Node* node, Vec2 to, float seconds);
    static Tween MoveX(Node* node, float to, float seconds);
    static Tween MoveY(Node* node, float to, float seconds);
    static Tween LocalMove(Node* node, Vec2 to, float seconds);
    static Tween AnchoredMove(Node* node, Vec2 to, float seconds);
    static Tween AnchoredMoveX(Node* node, float to, float seconds);
    static Tween AnchoredMoveY(Node* node, float to, float seconds);
    static Tween Scale(Node* node, Vec2 to, float seconds);
    static Tween Scale(Node* node, float to, float seconds) { return Scale(node, Vec2(to), seconds); }
    static Tween Rotate(Node* node, float degrees, float seconds);
    static Tween Jump(Node* node, Vec2 to, float height, int jumps, float seconds);
    static Tween LocalJump(Node* node, Vec2 to, float height, int jumps, float seconds);
    // Swings out by `punch` and settles back, `vibrato` times a second; `elasticity` is how far it swings past rest.
    static Tween PunchScale(Node* node, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);

    // For anything with FillAmount and SetFillAmount.
    template <class T>
    static Tween Fill(const Ref<T>& target, float to, float seconds) {
        return To(
            target, [target] { return target->FillAmount(); }, [target](float v) { target->SetFillAmount(v); }, to,
            seconds);
    }
    // For anything with Alpha and SetAlpha.
    template <class T>
    static Tween Fade(const Ref<T>& target, float to, float seconds) {
        return To(
            target, [target] { return target->Alpha(); }, [target](float v) { target->SetAlpha(v); }, to, seconds);
    }
    // For anything with GetColor and SetColor.
    template <class T>
    static Tween Tint(const Ref<T>& target, Color to, float seconds) {
        return Custom(target, seconds, [target, to] {
            return [target, to, from = target->GetColor()](float t) { target->SetColor(Lerp(from, to, t)); };
        });
    }

    // The functions may capture the target.
    static Tween To(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                    float seconds);
    static Tween Value(const Object* target, float from, float to, float seconds, std::function<void(float)> set);
    // `begin` runs as the tween begins and gives the function that then applies its eased progress.
    using Apply = std::function<void(float)>;
    static Tween Custom(const Object* target, float seconds, std::function<Apply()> begin);
    // Only lets time pass. Without an owner it lasts as long as the application.
    static Tween Wait(float seconds, const Object* owner = nullptr);
    static Tween Sequence(const Object* owner = nullptr);

    // Stops the target's tweens where they are, without completing them. A sequence counts as its owner's.
    static void KillAll(const Object* target);

    Tween Ease(threefold::Ease ease) const;
    Tween Delay(float seconds) const;
    // -1 for ever.
    Tween Loops(int count, LoopType type = LoopType::Restart) const;
    Tween Unscaled() const;
    // On completion.
    Tween Then(Action call) const;
    template <class Owner, class Call>
    Tween Then(const Owner& owner, Call call) const {
        return Then(Action(owner, std::move(call)));
    }

    // For sequences, which take the other tween over. Append puts it after everything so far, Join beside the last.
    Tween Append(Tween tween) const;
    Tween Join(Tween tween) const;
    Tween Insert(float at, Tween tween) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Action call) const;

    bool IsActive() const;
    void Kill() const;

private:
    struct State;
    class Runner;

    static Tween Start(const Object* target, float seconds, std::function<Apply()> begin);
    template <class F>
    Tween Change(F change) const;

    std::weak_ptr<State> mState;
};

}  // namespace threefold
