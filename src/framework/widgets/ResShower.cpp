/*
 * Runs the visible part of a resource counter: its number, a change text that pops, and icons that
 * fly to the counter. FlyRes launches the icons, pops the change and then starts a count-up of
 * delayed steps. The number is written through RefreshRes, which then raises DelResRefresh.
 * mFinalCount is where a count-up ends, so it must be stored before the last step. Init comes
 * first, since pops start from the position it records.
 */
#include "framework/widgets/ResShower.h"

#include <numbers>

#include "engine/canvas/Text.h"
#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"

namespace threefold {

REGISTER_COMPONENT(ResShower)

namespace {

constexpr float STEP_TIME = 0.02f, COUNT_UP_DELAY = 1;
constexpr float JUMP_TIME = 0.3f, FLY_TIME = 0.5f, SCATTER = 250;
constexpr float POP_TIME = 0.3f, POP_HOLD = 0.8f;

}  // namespace

void ResShower::Init(Camera* uiCam) {
    mUICam = uiCam;
    mChangeOriginalPos = mTxtResChange->GetNode()->AnchoredPosition();
}

void ResShower::RefreshRes(int count) {
    mCurrentNum = count;
    mTxtRes->SetText(mUseShort ? UIUtils::NumForShort(count) : ToCustomFloat(count, mFactor, mFloatCount));
    DelResRefresh();
}

void ResShower::Settle(int count) {
    // A count-up step still pending would overwrite this count.
    StopRoutines();
    mFinalCount = count;
    RefreshRes(count);
}

void ResShower::PopResChange(int changedNum, int finalCount) {
    const Ref<Node> node = mTxtResChange->GetNode();
    mTxtResChange->SetText((changedNum >= 0 ? "+" : "") + ToCustomFloat(changedNum, mFactor, mFloatCount));
    mTxtResChange->SetColor((changedNum > 0 ? mAddColor : mReduceColor).WithAlpha(0));
    node->SetAnchoredPosition(mChangeOriginalPos);
    // Whoever started them: the pop must begin where the text was put back.
    Tween::KillAll(node);
    // The moves run on the node and the fades on the text, so both are cleared.
    Tween::KillAll(mTxtResChange.Get());

    mPopTweenSequence = Tween::Sequence(node)
                            .Append(Tween::AnchoredMoveY(node, mChangeDropHeight, POP_TIME).Ease(Ease::OutBounce))
                            .AppendInterval(POP_HOLD)
                            .Append(Tween::AnchoredMoveY(node, 0, POP_TIME).Ease(Ease::InBounce));
    mFadeTweenSequence = Tween::Sequence(mTxtResChange)
                             .Append(Tween::Fade(mTxtResChange, 1, POP_TIME))
                             .AppendInterval(POP_HOLD)
                             .Append(Tween::Fade(mTxtResChange, 0, POP_TIME));
    mFinalCount = finalCount;
}

void ResShower::FlyRes(Vec2 screenPos, int flyCount, int coinCount, int finalCount) {
    for (int i = 0; i < flyCount; ++i) FlyOneCoin(screenPos, static_cast<float>(i) * STEP_TIME);
    PopResChange(coinCount, finalCount);
    // An earlier count-up must end first, or two would add at once.
    StopRoutines();
    if (flyCount <= 0) return;
    // 50 coins on 20 icons give 2 a step: 19 steps add 38, and the last sets mFinalCount, which
    // makes up the rest. Fewer coins than icons still count by 1.
    const int perStep = std::max(coinCount / flyCount, 1);
    After(COUNT_UP_DELAY, [=, this] { CountUp(flyCount, perStep); });
}

void ResShower::FlyOneCoin(Vec2 screenPos, float delay) {
    const Vec2 launch = GetLocalPosInRect(screenPos, *mRctResIcon, mUICam);
    const Ref<Node> icon = Instantiate(mTplRes, mRctResIcon);
    icon->SetActive(true);
    icon->SetLocalScale(1);
    icon->SetLocalPosition(launch);

    const Vec2 scatter{mScatter.Range(-SCATTER, SCATTER), mScatter.Range(-SCATTER, SCATTER)};
    Tween::LocalJump(icon, launch + scatter, static_cast<float>(mScatter.Range(100, 400)), 1, JUMP_TIME);
    // The flight waits for the jump to end. The icon with i = 3 leaves at 0.06 + 0.3 = 0.36 s and
    // lands at 0.86 s.
    Tween::AnchoredMove(icon, {}, FLY_TIME).Ease(Ease::Linear).Delay(delay + JUMP_TIME).Then([icon] {
        icon->Destroy();
    });
}

void ResShower::CountUp(int stepsLeft, int perStep) {
    if (stepsLeft == 1) return RefreshRes(mFinalCount);
    // Scheduled before AddCoins, so that a DelResRefresh listener that calls Settle stops this
    // step too.
    After(STEP_TIME, [=, this] { CountUp(stepsLeft - 1, perStep); });
    AddCoins(perStep);
}

void ResShower::ShowNotEnoughCoin() {
    constexpr float SECONDS = 0.5f, HEIGHT = 15, SWINGS = 2.5f;
    const Ref<Node> node = mTxtRes->GetNode();
    mTxtRes->SetColor({1, 0, 0, 1});
    Tween::KillAll(node);
    // The swing shrinks linearly: at t = 0.1 the sine is 1 and y is 15 * 0.9 = 13.5; at t = 1 y is
    // 0.
    const auto shake = [node](float t) {
        node->SetAnchoredPosition({32, HEIGHT * (1 - t) * std::sin(t * SWINGS * 2 * std::numbers::pi_v<float>)});
    };
    shake(0);
    Tween::Value(node, 0, 1, SECONDS, shake).Ease(Ease::Linear).Then(this, [this] {
        mTxtRes->SetColor(Color::White());
    });
}

void ResShower::PunchIcon(Node* rect) {
    rect->SetLocalScale(1);
    Tween::KillAll(rect);
    Tween::PunchScale(rect, Vec2(1.2f), 0.3f);
}

Vec2 ResShower::GetLocalPosInRect(Vec2 screenPos, const Node& rect, const Camera* uiCam) {
    return uiCam ? rect.InverseTransformPoint(uiCam->ScreenToWorld(screenPos)) : ScreenToLocal(rect, screenPos);
}

std::string ResShower::ToCustomFloat(int number, float factor, int floatCount) {
    return FormatArg(static_cast<float>(number) * factor).ToString(Format("F{0}", floatCount));
}

}  // namespace threefold
