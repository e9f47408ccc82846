// What a unit shows. Nothing here has any bearing on the fight, and all of it does nothing once the node is gone.

#include <utility>

#include "battle/GameUtils.h"
#include "battle/unit/Avatar.h"
#include "battle/unit/BattleUnit.h"
#include "engine/core/Format.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/services/ResourceManager.h"
#include "ui/battle/screen/HUDStateDisplay.h"

namespace threefold {
namespace {

// A whole of 0 or less yields an empty bar instead of a division by zero.
float Fraction(int part, int whole) {
    return whole > 0 ? static_cast<float>(part) / whole : 0;
}

// Hidden parts too: the bars are off in the hand, and must not come back on the hand's layer.
void SetLayerOfTree(Node& node, int layer) {
    node.SetLayer(layer);
    for (const auto& child : node.OwnedChildren()) SetLayerOfTree(*child, layer);
}

}  // namespace

Node* BattleUnit::MyRct() const {
    return GetNode();
}
Node* BattleUnit::ScaleTrans() const {
    return mAvatar ? mAvatar->ScaleTrans() : nullptr;
}
Avatar* BattleUnit::CurAvatar() const {
    return mAvatar;
}
HUDStateDisplay* BattleUnit::StateDisplay() const {
    return mStateDisplay;
}
Vec2 BattleUnit::Pos() const {
    // Callers can go on aiming at or measuring from a unit whose node is gone.
    return MyRct() ? MyRct()->Position() : mLastPos;
}

void BattleUnit::InitAvatar() {
    // The loader has reported a missing figure; the unit fights on unseen.
    if (const Ref<Avatar> prefab = ResourceManager::Instance().LoadPrefabSync<Avatar>(Format("Avatar_{0}", UnitID))) {
        mAvatar = Instantiate(prefab, mCtnAvatar);
        MountAvatar(*mAvatar);
        mAvatar->Init();
    }
    // Runs without a figure too: the null clears the anchors, and effects then fall back to the
    // avatar container.
    mUnitFxMgr.InitAvatar(mAvatar);
}

void BattleUnit::MountAvatar(Avatar& avatar) {
    avatar.GetNode()->SetParent(mCtnAvatar, false);
    avatar.GetNode()->SetLocalPosition({});
}

// mOriginalAvatar is set exactly while a transformation is on, and the checks below rest on that.
// The unit owns the avatar passed in from the moment of the call, even when it turns it down.
void BattleUnit::ChangeAvatar(Avatar* avatar) {
    // One transformation at a time: a second one, or one for a unit without a figure, is destroyed
    // at once, as nobody else would do it.
    if (avatar && (mOriginalAvatar || !mAvatar)) {
        avatar->GetNode()->Destroy();
        return;
    }
    // Nothing to bring back, so ending a transformation twice does no harm.
    if (!avatar && !mOriginalAvatar) return;

    // From here mAvatar is the figure to show and former the one shown until now.
    Avatar* former = std::exchange(mAvatar, avatar ? avatar : mOriginalAvatar.Get());
    // Has to come before the former avatar is destroyed at the end of the way back.
    former->CopyStateTo(*mAvatar);
    former->Show(false);
    mAvatar->Show(true);
    if (avatar) {
        // The unit's own figure is kept hidden, not destroyed, so that it can return.
        mOriginalAvatar = former;
        MountAvatar(*avatar);
    } else {
        mOriginalAvatar = nullptr;
        // With no state running, none would start an animation on the returned figure.
        if (!mFsm.CurrentState()) PlayIdle();
        former->GetNode()->Destroy();
    }
    // The anchors belong to the avatar, so they are collected anew from the one now shown.
    mUnitFxMgr.InitAvatar(mAvatar);
}

void BattleUnit::PlayAni(const std::string& aniName, float speed, bool isLoop) {
    if (mAvatar) mAvatar->PlayAni(aniName, speed, isLoop);
}

void BattleUnit::Lift() {
    PlayAni("pick", 1, true);
    ShowStateDisplay(false);
}

// The landing animation is not looped, and nothing here goes on to idle; that is left to whoever
// plays the next animation.
void BattleUnit::Lower() {
    PlayAni("down");
    ShowStateDisplay(true);
}

void BattleUnit::StopAction(bool stop) {
    if (mAvatar) mAvatar->StopAction(stop);
}

void BattleUnit::Petrify(bool forward) {
    if (mAvatar) mAvatar->Petrify(forward);
}

void BattleUnit::SetColor(Color color) {
    if (mAvatar) mAvatar->SetColor(color);
}

void BattleUnit::ChangeMat(const std::string& matName) {
    if (mAvatar) mAvatar->ChangeMat(matName);
}

void BattleUnit::FadeOut(float fadeTime) {
    if (mAvatar) mAvatar->FadeOut(fadeTime);
}

void BattleUnit::LookAt(Vec2 pos) {
    // What is nearly straight ahead must not make the figure flip back and forth.
    constexpr float DEAD_ZONE = 1;
    const float offset = pos.x - Pos().x;
    // At an offset of 0.5 the figure keeps its side; at -3 it turns to -1.
    if (mAvatar && std::abs(offset) > DEAD_ZONE) mAvatar->SetOrientation(offset > 0 ? 1 : -1);
}

// Figure, lasting effects and state display go together, so a hidden body leaves no bar or glow
// behind.
void BattleUnit::Show(bool show) {
    if (mAvatar) mAvatar->Show(show);
    mUnitFxMgr.Show(show);
    ShowStateDisplay(show);
}

// The attributes should be counted before this, since the bars are drawn from their values at this
// moment.
void BattleUnit::InitStateDisplay() {
    InitHpBar();
    for (const AttrName name : {AttrName::CurMP, AttrName::MaxMP, AttrName::DamageShield}) RefreshBar(name);
    ShowUpgradeSign(true);
}

void BattleUnit::InitHpBar() {
    if (mStateDisplay) mStateDisplay->InitHp(Camp == BattleCamp::Opponent, 1);
    RefreshBar(AttrName::CurHP);
}

// Reads the values afresh instead of taking them from the event, so it can be called at any time.
// Names without a bar are ignored.
void BattleUnit::RefreshBar(AttrName name) {
    if (!mStateDisplay) return;
    const int maxHP = mUnitAttr[AttrName::MaxHP];
    const int maxMP = mUnitAttr[AttrName::MaxMP];
    switch (name) {
        case AttrName::CurHP:
            return mStateDisplay->RefreshHp(Fraction(mUnitAttr.CurHP(), maxHP));
        case AttrName::CurMP:
            return mStateDisplay->RefreshMp(Fraction(mUnitAttr.CurMP(), maxMP));
        case AttrName::MaxMP:
            // A unit with no MaxMP shows no MP bar at all.
            return mStateDisplay->ShowMp(maxMP > 0);
        case AttrName::DamageShield:
            // Measured against MaxHP, as its cap is: a shield of 50 with 200 MaxHP fills a
            // quarter.
            return mStateDisplay->RefreshShield(Fraction(mUnitAttr.CurShield(), maxHP));
        default:
            return;
    }
}

// Switches the whole display node, and with it the signs; ShowBars leaves the node itself active.
void BattleUnit::ShowStateDisplay(bool show) {
    if (mStateDisplay) mStateDisplay->GetNode()->SetActive(show);
}

void BattleUnit::ShowBars(bool show) {
    if (mStateDisplay) mStateDisplay->ShowBars(show);
}

void BattleUnit::ShowTouched(bool show) {
    if (mStateDisplay) mStateDisplay->ShowTouched(show);
}

void BattleUnit::ShowUpgradeSign(bool show) {
    if (!mStateDisplay) return;
    // True is a request: the sign appears just for the player's own units, and for those that can
    // be upgraded. Any false hides it.
    mStateDisplay->ShowUpgradeSign(show && Camp == BattleCamp::Player && GameUtils::IsUpgradable(UnitID));
}

void BattleUnit::ShowRecommend(bool show) {
    // A unit is full once its available equipment reaches SLOT_COUNT, and the display is told so
    // along with the recommendation.
    const bool isFull = std::ssize(mUnitEquipmentMgr.GetAvailableEquipments()) >= EquipmentManager::SLOT_COUNT;
    if (mStateDisplay) mStateDisplay->ShowRecommend(show, isFull);
}

void BattleUnit::SetParent(Node* parent) {
    if (!MyRct()) return;
    MyRct()->SetParent(parent, true);
    CommonUtils::NormalizeSizeAndRotation(MyRct());
}

void BattleUnit::SetLayer(int layerIdx) {
    if (MyRct()) SetLayerOfTree(*MyRct(), layerIdx);
}

void BattleUnit::SetScale(float scale) {
    if (MyRct()) MyRct()->SetLocalScale(scale);
}

void BattleUnit::SetSortOrder(int order, int displayOrder) {
    // The avatar answers with the order from which the display goes on. If it returns 12 and
    // displayOrder is 3, the display gets 15; without an avatar the given order is the start.
    if (mAvatar) order = mAvatar->SetSortOrder(order);
    if (!mCvs_StateDisplay) return;
    mCvs_StateDisplay->SetOverrideSorting(true);
    mCvs_StateDisplay->SetSortingOrder(order + displayOrder);
}

}  // namespace threefold
