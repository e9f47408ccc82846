/*
 * Puts one dummy unit into a small arena and checks what can be seen of it: clips, fading, avatar,
 * effects, floating texts and bars. Each test changes the unit, lets arena time pass with Wait or
 * Step where the change needs it, and reads back the skeleton, the sprites or a count. The
 * fixture's helpers look the parts up anew at each call, so they follow a change of avatar.
 */
#include <gtest/gtest.h>

#include "battle/unit/Avatar.h"
#include "data/SettingData.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "support/Arena.h"

namespace threefold {
namespace {

class UnitDisplay : public testing::Test {
protected:
    // An empty node draws nothing but still counts as a child, which is all that EffectsAt looks
    // at.
    UnitDisplay() { Templates::Define("Glow", "<Node/>"); }

    Skeleton& Body() const { return *mUnit.CurAvatar()->GetNode()->GetComponentInChildren<Skeleton>(); }
    int EffectsAt(int posID) const { return mUnit.UnitFxMgr().GetFxPosTrans(posID)->ChildCount(); }

    Arena mArena;
    // Has to stay below mArena: members are initialized in the order of their declaration, and
    // this one calls the arena.
    BattleUnit& mUnit = mArena.Player(Arena::DUMMY, {0, 0});
};

TEST_F(UnitDisplay, IdleRunsOnADropReturnsToItAndAFreezeOutlastsNewClips) {
    mArena.Wait(0.2f);
    mUnit.PlayIdle();
    EXPECT_GT(Body().ClipTime(), 0.1f);
    mUnit.PlayAni("down");
    mArena.Wait(2);
    EXPECT_EQ(Body().CurrentClip(), "idle");

    mUnit.StopAction(true);
    // The frozen unit takes the new clip, yet its time scale has to stay 0.
    mUnit.PlayAni("Attack", 2);
    EXPECT_EQ(Body().CurrentClip(), "attack");
    EXPECT_EQ(Body().TimeScale(), 0);
}

TEST_F(UnitDisplay, ABodyFadesWithItsShadowUnlessItIsRevived) {
    const Ref<SpriteRenderer> shadow = mUnit.MyRct()->FindBelow("UnitShadow")->GetComponent<SpriteRenderer>();
    const float shadowAlpha = shadow->Alpha();
    mUnit.Active(false);
    Kill(mUnit);
    mArena.Wait(1.9f);
    EXPECT_NEAR(Body().GetMaterial().Tint.A, 0.5f, 0.06f);
    EXPECT_FLOAT_EQ(shadow->Alpha(), Body().GetMaterial().Tint.A * shadowAlpha);

    // This comes in mid-fade, with the alpha near 0.5. The second of waiting shows that the old
    // fade does not go on.
    mUnit.Active(false);
    mArena.Wait(1);
    EXPECT_EQ(Body().GetMaterial().Tint.A, 1);
    EXPECT_EQ(shadow->Alpha(), shadowAlpha);
}

TEST_F(UnitDisplay, OnlyTheFirstTransformationCountsAndItHandsItsStateBack) {
    const Ref<Avatar> own = mUnit.CurAvatar();
    const Ref<Avatar> frog = Templates::Instantiate("Avatar_110004")->GetComponent<Avatar>();
    const Ref<Avatar> wolf = Templates::Instantiate("Avatar_110001")->GetComponent<Avatar>();
    mUnit.ChangeAvatar(frog);
    // Refused, since the frog is worn already; its Ref tests false once the wolf is gone.
    mUnit.ChangeAvatar(wolf);
    mArena.Step();
    EXPECT_FALSE(wolf);
    EXPECT_TRUE(mUnit.UnitFxMgr().GetFxPosTrans(0)->IsWithin(frog->GetNode()));

    // Facing and freeze are set while the frog is worn, and the unit's own avatar has to take both
    // over. The point lies 2 to the left, hence the scale of -1.
    mUnit.LookAt(mUnit.Pos() - Vec2(2, 0));
    mUnit.StopAction(true);
    mUnit.ChangeAvatar(nullptr);
    mArena.Step();
    EXPECT_FALSE(frog);
    EXPECT_EQ(mUnit.CurAvatar(), own);
    EXPECT_EQ(own->GetNode()->LocalScale().x, -1);
    EXPECT_EQ(Body().TimeScale(), 0);
    EXPECT_EQ(Body().GetMaterial().Tint.A, 1);
}

TEST_F(UnitDisplay, InstantEffectsAreThrottled) {
    mArena.Preload("Glow");
    mUnit.UnitFxMgr().AddInstantFx("Glow");
    mUnit.UnitFxMgr().AddInstantFx("Glow");
    EXPECT_EQ(EffectsAt(0), 1);
    mArena.Wait(0.25f);
    mUnit.UnitFxMgr().AddInstantFx("Glow");
    EXPECT_EQ(EffectsAt(0), 2);
}

TEST_F(UnitDisplay, PersistentEffectsAreCountedAndNeverLeftBehind) {
    Row<TableFx>("FxID=Glow PosID=2");
    FxManager& fx = mUnit.UnitFxMgr();
    fx.AddPersistFx("Glow");
    fx.RemovePersistFx("Glow");
    mArena.Step(3);
    EXPECT_EQ(EffectsAt(2), 0) << "It was removed while its template was loading.";

    fx.AddPersistFx("Glow");
    fx.AddPersistFx("Glow");
    fx.RemovePersistFx("Glow");
    mArena.Step();
    EXPECT_EQ(EffectsAt(2), 1);
    // Switching effects off must not keep a running one from being removed.
    SettingData::Instance().SetIsFxOn(false);
    fx.RemovePersistFx("Glow");
    mArena.Step();
    EXPECT_EQ(EffectsAt(2), 0);
}

TEST_F(UnitDisplay, FloatingTextsQueueUpAndABacklogPausesTheIntake) {
    JumpTextManager& texts = mUnit.UnitJumpTextMgr();
    for (int i = 0; i < 8; ++i) texts.AddOne("1", Color::White());
    EXPECT_EQ(texts.WaitingCount(), 6) << "The first is showing and the eighth was dropped.";
    // Two of the six leave the queue meanwhile, and with four waiting a new text is accepted
    // again.
    mArena.Wait(0.25f);
    EXPECT_EQ(texts.WaitingCount(), 4);
    texts.AddOne("1", Color::White());
    EXPECT_EQ(texts.WaitingCount(), 5);
    SettingData::Instance().SetIsJumpTextOn(false);
    texts.AddOne("1", Color::White());
    EXPECT_EQ(texts.WaitingCount(), 5);
}

TEST_F(UnitDisplay, BarsHiddenInTheHandComeBackOnTheBoardsLayer) {
    mUnit.SetLayer(INTERFACE_LAYER);
    mUnit.ShowBars(false);
    mArena.Map().FillCell({0, 0}, &mUnit);
    EXPECT_EQ(mUnit.MyRct()->FindBelow("Hp")->Layer(), WORLD_LAYER);
}

}  // namespace
}  // namespace threefold
