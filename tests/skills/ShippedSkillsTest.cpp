/*
 * Plays the shipped skill tables in three widening steps. The rows are first read without a fight,
 * to see which kinds of trigger, releaser, carrier, effect and blessing they use. Then the unit
 * cards take turns on fresh boards of one arena until their own skills have been used. Last, the
 * higher cards meet in one brawl, loaded with the skills that equipment, treasures, blessings and
 * affixes bring.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/EnumNames.h"
#include "skills/core/SkillManager.h"
#include "support/Arena.h"

namespace threefold {
namespace {

// Gathers the column's values over the whole table, then looks up each enumerator, so a failure
// names a kind that no row uses. Kinds passed in `used` count as found from the start.
template <class Table, class RowType, class Kind>
void ExpectEveryKindIsUsed(Kind RowType::*column, std::set<Kind> used = {}) {
    for (const RowType& row : Table::Instance()) used.insert(row.*column);
    for (const auto& [kind, name] : ENUMERATORS<Kind>) EXPECT_TRUE(kind == Kind::None || used.contains(kind)) << name;
}

TEST(ShippedSkills, UseEveryKindOfPiece) {
    const Arena arena(Arena::Rules::Shipped);
    ExpectEveryKindIsUsed<TableSkillAttr>(&DataSkillAttr::TriggerType);
    ExpectEveryKindIsUsed<TableSkillAttr>(&DataSkillAttr::ReleaseType, {SkillReleaserType::Connect});
    ExpectEveryKindIsUsed<TableSkillCarrier>(&DataSkillCarrier::CarrierType);
    ExpectEveryKindIsUsed<TableSkillEffect>(&DataSkillEffect::EffectType);
    ExpectEveryKindIsUsed<TableBless>(&DataBless::BlessType);
}

// Any row, template or sprite that is missing on the way logs an error, which fails the test.
TEST(ShippedSkills, EveryUnitGetsToUseItsOwnInAFight) {
    constexpr int SPARRING_PARTNER = 110101;
    Arena arena(Arena::Rules::Shipped);
    for (const DataUnitCard& card : TableUnitCard::Instance()) {
        if (card.Level <= 0) continue;
        SCOPED_TRACE(card.UnitID);
        arena.NewBoard();
        BattleUnit& unit = arena.Player(card.UnitID, {2, 2});
        BattleUnit &doomed = arena.Player(SPARRING_PARTNER, {0, 2}), &patient = arena.Player(SPARRING_PARTNER, {3, 2});
        BattleUnit& foe = arena.Opponent(SPARRING_PARTNER, {2, 3});
        // `doomed` is left out, as it has to die. `patient` then stands at 10000 HP, far below its
        // raised maximum, so the board offers a wounded ally and a fallen one.
        for (BattleUnit* sturdy : {&unit, &patient, &foe}) sturdy->UnitAttr().ChangeBaseAttr(AttrName::MaxHP, 100000);
        patient.UnitAttr().SetCurHP(10000);
        arena.Start();
        Kill(doomed);

        // A dash cuts its own action short, so a cool-down that has begun counts as well.
        const auto hasBeenUsed = [](const auto& skill) {
            // The timer runs in seconds and InitCD in milliseconds: an InitCD of 5000 needs a
            // timer above 5.001.
            const DataSkillAttr& data = skill->Data();
            return data.SkillType == SkillType::Passive || skill->ReleaseCount() > 0 ||
                   skill->CDTimer() * 1000 > data.InitCD + 1;
        };
        EXPECT_TRUE(
            arena.WaitUntil([&] { return std::ranges::all_of(unit.UnitSkillMgr().Skills(), hasBeenUsed); }, 15));
        arena.Wait(1);
    }
}

TEST(ShippedSkills, ABrawlWithEverySkillOfEquipmentTreasuresAndBlessingsEnds) {
    Arena arena(Arena::Rules::Shipped);
    std::vector<int> skillIDs;
    for (const DataEquipment& row : TableEquipment::Instance())
        skillIDs.insert(skillIDs.end(), row.SkillIDs.begin(), row.SkillIDs.end());
    for (const DataTreasure& row : TableTreasure::Instance()) skillIDs.push_back(row.SkillIDs.back());
    for (const DataBless& row : TableBless::Instance()) {
        if (row.BlessType == BlessType::AddSkill) skillIDs.push_back(row.AttrVals.front());
    }
    for (const DataAffix& row : TableAffix::Instance()) {
        if (row.AffixType != 1) skillIDs.push_back(row.AttrID);
    }

    int count = 0;
    for (const DataUnitCard& card : TableUnitCard::Instance()) {
        if (card.Level < 3) continue;
        const int place = count++ / 2;
        // `count` has already moved on: the first card (count 1, place 0) is the player's at (0,
        // 2), the second (count 2, place 0) the opponent's at (0, 3). Place 6 starts rows 1 and 4,
        // and place 18 would give row -1, so 36 cards fit.
        BattleUnit& unit = count % 2 ? arena.Player(card.UnitID, {place % 6, 2 - place / 6})
                                     : arena.Opponent(card.UnitID, {place % 6, 3 + place / 6});
        unit.UnitSkillMgr().AddSkills(skillIDs);
    }
    arena.Fight();
    arena.Wait(5);
    // The map must also find each unit left at the very cell that the unit claims.
    for (const BattleUnit* unit : arena.Map().GetAllUnits()) {
        EXPECT_TRUE(unit->IsAlive || unit->IsReborning) << unit->UnitID;
        EXPECT_EQ(arena.UnitAt(unit->Coord), unit);
    }
}

}  // namespace
}  // namespace threefold
