/*
 * Plays the opening of a chest that gives out summon results one at a time. ShowChest resets the
 * stage, a tap runs OpenChest, and mOpenTimer repeats OpenOnce until the results are out, then
 * leads through CloseChest to Over. DelGetRewardItem supplies the nodes to copy, and DelOver tells
 * the owner that the show has ended or been skipped. Over destroys the timer, so calling it again
 * does nothing until ShowChest creates another.
 */
#include "ui/battle/summon/UIChest.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/scene/ComponentClass.h"
#include "engine/tween/Tween.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/summon/RewardEffects.h"

namespace threefold {
namespace {

constexpr float REVEAL_INTERVAL = 0.7f;
// The result leaves as the lid flies open.
constexpr float FLIGHT_DELAY = 0.4f, FLIGHT_TIME = 0.3f;
constexpr float LINGER_TIME = 1.5f, EXIT_TIME = 0.3f;

void SetCenter(Node& rect) {
    rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    rect.SetOffsets({}, {});
}

}  // namespace

REGISTER_COMPONENT(UIChest)

void UIChest::Awake() {
    UIUtils::BindBtn(mBtnOpen, {this, &UIChest::OpenChest});
    UIUtils::BindBtn(mBtnSkip, {this, &UIChest::OnClickSkip});
    mRctMultiple = mCtnMultiple->Children();
}

void UIChest::ShowChest(ChestType type, int count, int parentOrder) {
    mOpenCount = count;
    GetNode()->SetActive(true);
    mChestACHero->GetNode()->SetActive(type == ChestType::Hero);
    mChestACTreasure->GetNode()->SetActive(type == ChestType::Treasure);
    mChestAC = type == ChestType::Hero ? mChestACHero : mChestACTreasure;
    // The chest sorts above the parent and the bursts above the chest.
    mChestAC->GetComponent<SortingGroup>()->SetSortingOrder(parentOrder + 1);
    mTplBurst->GetComponent<SortingGroup>()->SetSortingOrder(parentOrder + 2);
    mChestAC->Play("in");
    BQUtils::PlaySound("SEChestDrop");
    Tint(Color::White());

    mBtnOpen->GetNode()->SetActive(true);
    mBtnSkip->GetNode()->SetActive(false);
    // Over leaves no timer behind, while a show that was cut short still has one, which is kept
    // and cancelled.
    if (!mOpenTimer) mOpenTimer = TimerManager::Instance().CreateTimerUnit();
    mOpenTimer.CancelTimer();
    for (const auto& copy : std::exchange(mShowedGobs, {})) copy->Destroy();
}

void UIChest::OpenChest() {
    mOpenIndex = 0;
    OpenOnce();
    if (mOpenCount <= 1) return;
    mBtnSkip->GetNode()->SetActive(true);
    // The first result came out at once, so the timer owes one less. For ten results it fires 9
    // times, the last 6.3 seconds after the tap.
    mOpenTimer.StartTimer({this, &UIChest::OpenOnce}, REVEAL_INTERVAL, mOpenCount - 1);
}

void UIChest::OpenOnce() {
    mChestAC->Play("open");
    mBtnOpen->GetNode()->SetActive(false);
    // With a count of 0 nothing is revealed and the chest just closes. Several results need as
    // many children under mCtnMultiple, or at() throws.
    if (mOpenIndex < mOpenCount)
        Reveal(*DelGetRewardItem(mOpenIndex), mOpenCount == 1 ? mRctSingle : mRctMultiple.at(mOpenIndex));
    // After the last result the same timer is started again, now to close the chest.
    if (++mOpenIndex >= mOpenCount) mOpenTimer.StartTimer({this, &UIChest::CloseChest}, LINGER_TIME);
}

void UIChest::Reveal(const Node& item, Node* place) {
    const Ref<Node> copy = mShowedGobs.emplace_back(Instantiate(&item, mRctStart));
    SetCenter(*copy);
    copy->SetParent(place);
    copy->SetLocalScale(0);
    Tween::Scale(copy, 1, FLIGHT_TIME).Ease(Ease::OutBack).Delay(FLIGHT_DELAY);
    Tween::AnchoredMove(copy, {}, FLIGHT_TIME).Ease(Ease::OutBack).Delay(FLIGHT_DELAY);

    mShowedGobs.emplace_back(Instantiate(mTplBurst, mTplBurst->Parent()))->SetActive(true);
    // An item without a glow leaves the lights as they are and gets the ordinary sound.
    const auto glow = item.GetComponentInChildren<RewardGlow>();
    if (glow) Tint(glow->GetColor());
    BQUtils::PlaySound(glow && glow->IsRare() ? "SEChestRare" : "SEChestOpen");
}

void UIChest::Tint(Color color) {
    for (const auto& light : mLights) {
        // Each light keeps its own alpha. The earlier tween is killed, or it would go on setting
        // the colour against the new one.
        color.A = light->GetColor().A;
        Tween::KillAll(light);
        Tween::Tint(light, color, FLIGHT_DELAY);
    }
}

void UIChest::CloseChest() {
    mChestAC->Play("out");
    TimerManager::Instance().Schedule({this, &UIChest::Over}, EXIT_TIME);
}

// After a skip during the exit, the scheduled end finds no timer.
void UIChest::Over() {
    if (!mOpenTimer) return;
    // The member is emptied before DelOver runs, so a handler may call ShowChest and get a fresh
    // timer.
    std::exchange(mOpenTimer, nullptr).Destroy();
    DelOver();
}

}  // namespace threefold
