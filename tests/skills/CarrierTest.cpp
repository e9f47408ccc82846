/*
 * Launches carriers straight from a CarrierLauncher and counts their hits, most of which cost the
 * target 10 health. A test first describes carrier 20 with Carrier(), then Launch() writes the
 * skill row, starts the battle if needed and fires. The launcher stays in the fixture so that a
 * test can cancel or abort it later. Timings are checked from both sides with Wait, and a
 * carrier's end is seen by its node no longer being found.
 */
#include "data/PlayerData.h"
#include "engine/animation/LineRenderer.h"
#include "skills/SkillArena.h"
#include "skills/carriers/CarrierLauncher.h"

namespace threefold {
namespace {

using Kind = SkillCarrierType;

// The names matter: tplLighting='Tpl' in the tests points at this element, and the From and To
// nodes are the ends that the link needs.
constexpr const char* BOLT = R"(<Lighting name="Tpl" transStart="From" transEnd="To">
    <Node name="From"/><Node name="To"/><LineRenderer name="Bolt"/></Lighting>)";

class Carriers : public SkillArena {
public:
    static constexpr int ID = 20;
    static constexpr const char* NODE = "TestCarrier20";

    // Row 9 is the picker that the bouncing carriers name in BounceTargetPicker.
    Carriers() { Row<TableSkillTargetPicker>("TargetPickerID=9 TargetPickerType=10 PickCamp=2"); }

    void Launch(std::string_view skillCells = "") {
        Row<TableSkillAttr>(Format("SkillID=99 ReleaseDistance=5 {0}", skillCells));
        // A test may launch several times in one battle. Extra units therefore have to be placed
        // before the first launch.
        if (!BattleField::Instance().IsInBattle()) Start();
        Launcher = std::make_unique<CarrierLauncher>(*InertSkill(Caster), *TableSkillCarrier::Instance().GetData(ID),
                                                     std::vector<int>(), PICK_ENEMY);
        Launcher->Launch();
    }

    std::unique_ptr<CarrierLauncher> Launcher;
};

// Three carriers meet two targets. Going round gives Foe, second, Foe, so 20 and 10; the other
// rule sends the three at Foe, which brings it to 50. Without an action the 200 ms spacing has no
// effect, and with an action a spacing of 0 still fires them together.
TEST_F(Carriers, SpareOnesGoRoundOrAllAtTheFirstTarget) {
    const BattleUnit* second = &Opponent(DUMMY, {2, 5});
    Carrier(ID, Kind::None, "", "CarrierCount=3 MultipleHitType=3 ActiveTimeSpan=200");
    Launch();
    EXPECT_EQ(std::pair(Lost(Foe), Lost(second)), std::pair(20, 10));

    Carrier(ID, Kind::None, "", "CarrierCount=3 MultipleHitType=2 ActiveTimeSpan=0");
    Launch("HasAct=true");
    EXPECT_EQ(std::pair(Lost(Foe), Lost(second)), std::pair(50, 10));
}

// The hero alone changes nothing: the first launch hits one target. Once the skill counts as a
// summon skill, the single carrier row reaches two.
TEST_F(Carriers, TheSummonersHeroAsksForTwiceTheTargets) {
    const BattleUnit* second = &Opponent(DUMMY, {2, 5});
    Row<TableHero>("HeroID=400005 SkillVal=100");
    PlayerData::Instance().SetHeroInBattle(400005);
    Carrier(ID, Kind::None);
    Launch();
    EXPECT_EQ(std::pair(Lost(Foe), Lost(second)), std::pair(10, 0));
    Launch("IsSummonSkill=true");
    EXPECT_EQ(std::pair(Lost(Foe), Lost(second)), std::pair(20, 10));
}

TEST_F(Carriers, AnActionSpacesThemUntilItIsCancelled) {
    Carrier(ID, Kind::None, "", "CarrierCount=4 MultipleHitType=2 ActiveTimeSpan=200");
    Launch("HasAct=true");
    EXPECT_EQ(Lost(Foe), 10);
    // Carriers leave at 0, 0.2, 0.4 and 0.6 s, so three have gone by now and the cancel holds back
    // the fourth.
    Wait(0.5f);
    Launcher->Cancel();
    Wait(1);
    EXPECT_EQ(Lost(Foe), 30);
}

TEST_F(Carriers, DodgesAndBlocksStopTheHit) {
    Carrier(ID, Kind::None, "", "CarrierCount=3 MultipleHitType=2");
    // Two of the three carriers are used up by the blocks, which leaves one hit of 10.
    Add(Foe, AttrName::SkillStopCount, 2);
    Launch("IsStoppable=true");
    EXPECT_EQ(Lost(Foe), 10);

    // Each of the three dodges sets off this skill, so the caster loses 30 while the foe stays at
    // the 10 it had already lost.
    Reflex(5, SkillTriggerType::Dodge, PICK_ENEMY, "10");
    Give(Foe, 5);
    Add(Caster, AttrName::Accuracy, -100);
    Launch("IsDodggable=true");
    EXPECT_EQ(Lost(Foe), 10);
    EXPECT_EQ(Lost(Caster), 30);
}

// The outer carrier hits Foe and, as its effect, creates carrier 21 on the caster. The caster
// takes 10 from that carrier and 10 from the attached effect. The outer hit attaches its own 10
// afterwards, and that must still go to Foe, so the target has to survive the nested hit.
TEST_F(Carriers, ANestedInstantHitDoesNotStealTheOuterOnesTarget) {
    Carrier(21, Kind::None);
    Effect(21, SkillEffectType::CreateCarrier, "EffectParams=21 TargetPicker=3");
    Carrier(ID, Kind::None, "", "EffectIDs=21");
    Skill(5, SkillTriggerType::SkillEffect, SkillReleaserType::AttachEffect);
    Row<TableSkillReleaserAttachEffect>("SkillID=5 EffectIDs=10");
    Give(Caster, 5);
    Launch("SkillType=2");
    EXPECT_EQ(Lost(Caster), 20);
    EXPECT_EQ(Lost(Foe), 10);
}

// Five bounces are allowed, but there are two opponents and the same one may not be hit again. The
// bullet thus ends after the second hit instead of using up its count.
TEST_F(Carriers, ABulletFliesAndBouncesToNewTargetsOnly) {
    const BattleUnit* second = &Opponent(DUMMY, {2, 5});
    Carrier(ID, Kind::Bullet, R"(<SkillCarrierBullet speed="10"/>)",
            "BounceCount=5 BounceDistance=-1 BounceTargetPicker=9");
    Launch();
    Wait(0.2f);
    EXPECT_EQ(Lost(Foe), 0);
    Wait(0.8f);
    EXPECT_EQ(std::pair(Lost(Foe), Lost(second)), std::pair(10, 0));
    Wait(1);
    EXPECT_EQ(std::pair(Lost(Foe), Lost(second)), std::pair(10, 10));
    EXPECT_FALSE(Find(NODE));
}

TEST_F(Carriers, ALingeringBulletNoLongerHits) {
    Carrier(ID, Kind::Bullet, R"(<SkillCarrierBullet speed="10" destroyDelay="2"/>)");
    Launch();
    // The abort comes before the bullet arrives. Its node still stays for the destroyDelay of 2 s,
    // checked at 1.9 and 2.1 s, but does no harm.
    Launcher->Abort();
    Wait(1.9f);
    EXPECT_TRUE(Find(NODE));
    Wait(0.2f);
    EXPECT_FALSE(Find(NODE));
    EXPECT_EQ(Lost(Foe), 0);
}

TEST_F(Carriers, OneThatLoadsAfterAnAbortIsDiscarded) {
    // The template is defined but not preloaded, so it arrives after Launch has returned and after
    // the abort.
    Templates::Define("Late", "<SkillCarrierForceField/>");
    Carrier(ID, Kind::ForceField, "", "CarrierPrefab=Late");
    Launch();
    Launcher->Abort();
    Wait(1);
    EXPECT_EQ(Lost(Foe), 0);
}

TEST_F(Carriers, ALineRunsThroughEveryTargetAndMayReturn) {
    const BattleUnit* second = &Opponent(DUMMY, {2, 5});
    Carrier(ID, Kind::Line, "<SkillCarrierLine><LineRenderer name='Ray'/></SkillCarrierLine>",
            "BounceCount=2 BounceDistance=2 BounceTargetPicker=9 HitSameTarget=true");
    Launch();
    // The first point is the start and is left open. Two bounces then give Foe, second and Foe
    // again, which is why Foe loses 20 and why HitSameTarget is needed.
    EXPECT_THAT(Get<LineRenderer>("Ray")->Points(),
                testing::ElementsAre(testing::_, Foe->Pos(), second->Pos(), Foe->Pos()));
    EXPECT_EQ(Lost(Foe), 20);
    Wait(0.4f);
    EXPECT_FALSE(Find(NODE));
}

TEST_F(Carriers, LightningLinksEachLeapAndTakesItsMarkersWithIt) {
    Opponent(DUMMY, {2, 5});
    Carrier(ID, Kind::Lighting,
            Format("<SkillCarrierLighting tplLighting='Tpl' ctnLighting='.'>{0}</SkillCarrierLighting>", BOLT),
            "BounceCount=1 BounceDistance=2 BounceTargetPicker=9");
    Launch();
    const auto bolts = Get(NODE)->GetComponentsInChildren<LineRenderer>();
    // Fatal on purpose, as the next line indexes both bolts. One hit and one bounce make two
    // bolts, the second starting where the first ends.
    ASSERT_EQ(bolts.size(), 2u);
    EXPECT_LT(glm::distance(bolts[0]->Points()[1], bolts[1]->Points()[0]), 0.01f);
    // The end marker hangs under the foe's own node, not the carrier's, so it has to be removed
    // separately when the lightning ends.
    EXPECT_TRUE(Foe->MyRct()->FindBelow("To"));
    Wait(0.9f);
    EXPECT_FALSE(Find(NODE));
    EXPECT_FALSE(Foe->MyRct()->FindBelow("To"));
}

TEST_F(Carriers, OneWhoseTemplateLacksWhatItDrawsWithIsSkipped) {
    struct Case {
        Kind Type;
        const char *Xml, *Lack;
    };
    // The third case does resolve its tplLighting, but to a plain node without the two ends.
    const Case cases[] = {
        {Kind::Line, "<SkillCarrierLine/>", "line renderer"},
        {Kind::Lighting, "<SkillCarrierLighting/>", "tplLighting"},
        {Kind::LinkField, "<SkillCarrierLinkField tplLighting='Tpl'><Node name='Tpl'/></SkillCarrierLinkField>",
         "Lighting with both ends on its tplLighting"},
    };
    for (const auto& [kind, xml, lack] : cases) {
        // The name carries the enum's number. The last check of this test looks up Incomplete3, so
        // it depends on one of the cases other than Line having the value 3.
        const std::string name = Format("Incomplete{0}", static_cast<int>(kind));
        Templates::Define(name, xml);
        Preload(name);
        Carrier(ID, kind, "", "CarrierPrefab=" + name);
        EXPECT_EQ(CarrierLauncher::TemplateFault(Templates::Find(name), kind), std::string("it has no ") + lack);
        ExpectError(Format("Carrier template [{0}] has no {1}", name, lack));
        Launch();
        Step();
        EXPECT_FALSE(Find(name)) << xml;
    }
    EXPECT_EQ(Lost(Foe), 0);
    EXPECT_EQ(CarrierLauncher::TemplateFault(Templates::Find("Incomplete3"), Kind::Line),
              "it does not carry SkillCarrierLine");
}

// Ten pulses less the one blocked make 90. Nine have passed by 4.3 s and the tenth comes before
// 4.8 s, which fits a pulse every half second from the launch on.
TEST_F(Carriers, AForceFieldPulsesTenTimesThroughBlocks) {
    Carrier(ID, Kind::ForceField, "<SkillCarrierForceField/>");
    Add(Foe, AttrName::SkillStopCount, 1);
    Launch("IsStoppable=true");
    Wait(4.3f);
    EXPECT_EQ(Lost(Foe), 80);
    Wait(0.5f);
    EXPECT_EQ(Lost(Foe), 90);
    EXPECT_FALSE(Find(NODE));
}

TEST_F(Carriers, AWaveHitsOnlyFoesOnItsLineAndNoMoreThanItMay) {
    const BattleUnit *ally = &Player(DUMMY, {2, 4}), *last = &Opponent(DUMMY, {2, 5});
    for (const int hittable : {1, 6}) {
        // Launch reads row 20, so the extra cell keeps the row there, while the differing number
        // gives each round its own template, TestCarrier21 and TestCarrier26.
        Carrier(ID + hittable, Kind::Wave, Format("<SkillCarrierWave range='4' hittable='{0}'/>", hittable),
                "SkillID=20");
        Launch();
        Wait(1.5f);
        // With one hit allowed the wave is spent on Foe; with six it reaches the last opponent
        // too. The ally between them is passed over and uses up none of the hits.
        EXPECT_EQ(Lost(last), hittable == 1 ? 0 : 10);
        EXPECT_FALSE(Find(Format("TestCarrier{0}", ID + hittable)));
    }
    EXPECT_EQ(std::pair(Lost(Foe), Lost(ally)), std::pair(20, 0));
}

// Twenty objects fall together, and the whole 200 damage must arrive between 0.2 and 0.35 s.
TEST_F(Carriers, FallingObjectsLandWhateverTheirOffset) {
    Carrier(ID, Kind::FallingObject, "<SkillCarrierFallingObject/>", "CarrierCount=20 MultipleHitType=2");
    Launch();
    Wait(0.2f);
    EXPECT_EQ(Lost(Foe), 0);
    Wait(0.15f);
    EXPECT_EQ(Lost(Foe), 200);
    EXPECT_FALSE(Find(NODE));
}

TEST_F(Carriers, APathFieldFinishesItsLastPulseAndEndsEvenWhenEmpty) {
    BattleUnit& behind = Opponent(DUMMY, {2, 4});
    // Stands off the path and keeps the enemy side from being empty when the two on the path are
    // killed.
    Opponent(DUMMY, {5, 5});
    Carrier(ID, Kind::PathField,
            "<SkillCarrierPathField activeCount='2' tplPathPointFx='Mark' ctnPathPoint='.'><Node name='Mark' "
            "active='false'/>"
            "</SkillCarrierPathField>");
    Launch();
    EXPECT_EQ(Lost(&behind), 10);
    EXPECT_EQ(Get(NODE)->ChildCount(), 4);
    Wait(0.6f);
    // Both have taken two pulses, one at the launch and one within the 0.6 s, matching
    // activeCount.
    EXPECT_EQ(std::pair(Lost(Foe), Lost(&behind)), std::pair(20, 20));

    // The second field loses its targets after its first pulse and must still run out and remove
    // its node.
    Launch();
    Kill(*Foe);
    Kill(behind);
    Wait(0.6f);
    EXPECT_FALSE(Find(NODE));
}

TEST_F(Carriers, ALinkBreaksWhenEitherEndDies) {
    Carrier(ID, Kind::LinkField,
            Format("<SkillCarrierLinkField tplLighting='Tpl' ctnLighting='.'>{0}</SkillCarrierLinkField>", BOLT));
    Launch();
    Wait(0.7f);
    // Two pulses have landed by 0.7 s. Killing the caster's end must remove the link within two
    // steps, so the foe's loss stays at 20 during the next second.
    Kill(*Caster);
    Step(2);
    EXPECT_FALSE(Find(NODE));
    Wait(1);
    EXPECT_EQ(Lost(Foe), 20);
}

}  // namespace
}  // namespace threefold
