/*
 * Applies four blessings, a hero skill and a skill effect in a running battle and checks what they
 * leave in the shared battle state. Table rows are set up just before the call that needs them.
 * The steps share one run, so later expectations build on earlier gains.
 */
#include <gtest/gtest.h>

#include "battle/bonus/BlessManager.h"
#include "battle/run/PlayerArmyManager.h"
#include "skills/core/SkillManager.h"
#include "skills/effects/EffectSender.h"
#include "skills/heroes/HeroSkillBase.h"
#include "support/Arena.h"
#include "support/GameDriver.h"

namespace threefold {
namespace {

// The blessings, hero skills and effects that need the battle screen's hands, popups or coin counter.
TEST(Gifts, ReachTheHandsAndTheCoinCounter) {
    GameDriver game;
    game.WaitForBattle();
    PlayerArmyManager& army = PlayerArmyManager::Instance();
    BlessManager& blessings = BlessManager::Instance();
    BattleData& run = BattleData::Instance();
    // Asks for the units afresh at each call, so one lambda serves before and after a blessing.
    const auto sumOverArmy = [&](AttrName name) {
        int sum = 0;
        for (const BattleUnit* unit : army.AllUnits()) sum += unit->UnitAttr()[name];
        return sum;
    };
    const int levels = sumOverArmy(AttrName::Level);

    Row<TableBless>("BlessID=2 BlessType=2 EffectType=1");
    blessings.ApplyBlessAtOnce(2);
    game.Step(2);
    EXPECT_EQ(sumOverArmy(AttrName::Level), levels + 1);

    Row<TableBless>("BlessID=1 BlessType=3 EffectType=1 AttrIDs=1,2 AttrVals=0,100");
    blessings.ApplyBlessAtOnce(1);
    // Still measured from the first sum: blessing 2 gave one level, so this one accounts for two
    // more.
    EXPECT_EQ(sumOverArmy(AttrName::Level), levels + 3);
    game.WaitFor("UIPanelUnitObtain");

    Row<TableSkillTargetPicker>("TargetPickerID=900 PickCamp=1");
    Row<TableBless>("BlessID=3 BlessType=1 EffectType=1 TargetPicker=900 AttrIDs=112 AttrVals=1");
    blessings.ApplyBlessAtOnce(3);
    // One stop for each unit adds up to the size of the army.
    EXPECT_EQ(sumOverArmy(AttrName::SkillStopCount), std::ssize(army.AllUnits()));

    Row<TableBless>("BlessID=4 BlessType=4 EffectType=1 AttrIDs=2 AttrVals=1");
    blessings.ApplyBlessAtOnce(4);
    Row<TableHero>("HeroID=400003 SkillVal=100");
    HeroSkillBase::Create(400003)->ReleaseHeroSkill(*TableHero::Instance().GetData(400003), 1, nullptr);
    std::vector<int> qualities;
    for (const int id : run.EquipmentList())
        qualities.push_back(TableEquipment::Instance().GetData(id)->EquipmentQuality);
    // Blessing 4 and the hero skill together leave exactly two pieces, in this order.
    EXPECT_EQ(qualities, (std::vector{2, 3}));

    Row<TableSkillEffect>("EffectID=1 EffectType=15 EffectChance=100 EffectParams=7");
    BattleUnit& thief = *army.AllUnits().front();
    EffectSender::Instance().SendDirectlyToUnit({1}, thief.UnitSkillMgr().Skills().front().get(), thief);
    game.Wait(2);
    // The 7 from EffectParams is the gap between the counters: at 20 coins the fake count is 27.
    EXPECT_EQ(run.FakeCoin(), run.Coin() + 7);
}

}  // namespace
}  // namespace threefold
