/*
 * Drives a unit's skeleton animation and tints, flashes, greys and fades its body through one
 * skeleton material. Awake fetches the parts that the other methods use without a check, so it
 * must have run first. Blink, Petrify and FadeOut only start a change of a number; Update advances
 * these each frame and writes them to the material.
 */
#include "battle/unit/Avatar.h"

#include <algorithm>

#include "engine/animation/Skeleton.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Templates.h"
#include "framework/helpers/CommonUtils.h"

namespace threefold {
namespace {

// Short of pure white, or a unit under fire would hardly be seen.
constexpr float BLINK_STRENGTH = 0.6f;
constexpr float BLINK_SECONDS_EACH_WAY = 0.1f;
constexpr float PETRIFY_SECONDS = 1;
// A fading body soon pales to a white shape, or its parts would show through one another.
constexpr float FADE_PALING = 5;

}  // namespace

REGISTER_COMPONENT(FxPos)
REGISTER_COMPONENT(Avatar)

void Avatar::Awake() {
    const Ref<Node> node = GetNode();
    mScaleT = node->Find("ScaleT") ? node->Find("ScaleT") : node;
    mSA = node->GetComponentInChildren<Skeleton>();
    mSG = node->GetOrAddComponent<SortingGroup>();
    mSG->SetSortingOrder(0);
    mShadow = Templates::Instantiate("UnitShadow", node);
    mShadow->SetLayer(node->Layer());
    mSRShadow = mShadow->GetComponent<SpriteRenderer>();
    // The shadow's own alpha is kept as its full strength: with 0.5 here, a body at alpha 0.5 gets
    // a shadow at 0.25.
    mShadowAlpha = mSRShadow->Alpha();
    node->SetLocalScale(1);
    PlayAni("idle", 1, true);
}

void Avatar::Init() {
    CommonUtils::NormalizeSizeAndRotation(mShadow);
    mShadow->SetLocalPosition({});
}

void Avatar::Update() {
    Material& material = mSA->GetMaterial();
    if (mFCBlink.IsChanging()) material.Flash = BLINK_STRENGTH * mFCBlink.Update(Time::Delta());
    if (mFCPetrify.IsChanging()) material.Grey = mFCPetrify.Update(Time::Delta());
    // The fade comes last, so its paling replaces a blink's flash in the same frame. At alpha 0.9
    // the flash is 5 * 0.1 = 0.5, and from 0.8 down it is full.
    if (mFCFade.IsChanging()) {
        SetAlpha(mFCFade.Update(Time::Delta()));
        material.Flash = std::min(1.0f, FADE_PALING * (1 - material.Tint.A));
    }
}

// A repeated "idle" goes on unbroken, while any other name starts over. While stopped, the new
// animation is set at speed 0.
void Avatar::PlayAni(const std::string& name, float speed, bool loop) {
    if (name == "idle" && mCurAni == name) return;
    mCurAni = name;
    mSA->SetTimeScale(mIsStopped ? 0 : speed);
    mSA->Play(ToLower(name), loop, name == "down" ? Action{this, [this] { PlayAni("idle", 1, true); }} : nullptr);
}

void Avatar::StopAction(bool stop) {
    mIsStopped = stop;
    mSA->SetTimeScale(stop ? 0 : 1);
}

void Avatar::SetOrientation(int facing) {
    GetNode()->SetLocalScale({facing, GetNode()->LocalScale().y});
}

int Avatar::SetSortOrder(int order) {
    mSG->SetSortingOrder(order);
    return order;
}

void Avatar::SetColor(Color color) {
    mSA->GetMaterial().Tint = color;
}

void Avatar::SetAlpha(float alpha) {
    mSA->GetMaterial().Tint.A = alpha;
    mSRShadow->SetAlpha(alpha * mShadowAlpha);
}

void Avatar::Show(bool show) {
    mSA->GetMaterial().Flash = 0;
    mSA->GetMaterial().Grey = 0;
    // A fade still running would overwrite the alpha set below at the next Update.
    mFCFade.Stop();
    SetAlpha(show ? 1 : 0);
    ShowShadow(show);
}

void Avatar::ShowShadow(bool show) {
    mSRShadow->SetEnabled(show);
}

void Avatar::FadeOut(float seconds) {
    mFCFade.ResetVal(1);
    mFCFade.DoChange(1, 0, seconds);
}

void Avatar::Blink() {
    mFCBlink.DoChange(0, 1, BLINK_SECONDS_EACH_WAY, true);
}

void Avatar::Petrify(bool forward) {
    const float from = forward ? 0 : 1;
    mFCPetrify.ResetVal(from);
    mFCPetrify.DoChange(from, 1 - from, PETRIFY_SECONDS, false, true);
}

void Avatar::CopyStateTo(Avatar& other) const {
    other.StopAction(mIsStopped);
    // Only the side faced is taken from the scale, not its size.
    other.SetOrientation(GetNode()->LocalScale().x < 0 ? -1 : 1);
    other.SetSortOrder(mSG->SortingOrder());
    other.SetColor(mSA->GetMaterial().Tint);
    other.ChangeMat(mCurMatName);
}

}  // namespace threefold
