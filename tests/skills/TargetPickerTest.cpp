/*
 * Checks which cells a target picker returns, and in what order. The fixture writes the picker and
 * its filters as table rows, runs the pick for the caster's inert skill and turns the result into
 * a short text, so that a case is one line of cells and one expected string. The tests cover
 * units, bare cells and then bodies, masters and confusion.
 */
#include "skills/targets/TargetPicker.h"

#include "skills/SkillArena.h"

namespace threefold {
namespace {

// Reuses picker 9 and the filter IDs from 1 up, so each call overwrites the rows of the one
// before. Two filters give the list "1,2,", and the picker applies them in that order. A target at
// (2, 3) reads "23", which is unambiguous while coordinates have one digit.
class Picking : public SkillArena {
public:
    // The picked cells as "xy xy ...". The filters are given as their cells.
    std::string Pick(std::string_view pickerCells, const std::vector<std::string>& filters, int range = 5,
                     const SkillTargetPtr& receiver = nullptr) {
        std::string filterIDs;
        for (int id = 0; const std::string& cells : filters) {
            Row<TableSkillTargetFilter>(Format("FilterID={0} {1}", ++id, cells));
            filterIDs += Format("{0},", id);
        }
        Row<TableSkillTargetPicker>(Format("TargetPickerID=9 FilterList={0} {1}", filterIDs, pickerCells));
        std::string picked;
        for (const SkillTargetPtr& target : TargetPicker::Instance().Pick(9, InertSkill(Caster), range, 36, receiver)) {
            picked += Format("{0}{1}{2}", picked.empty() ? "" : " ", target->Coord.x, target->Coord.y);
        }
        return picked;
    }
};

TEST_F(Picking, FiltersNarrowAndOrderTheUnits) {
    BattleUnit *diagonal = &Opponent(DUMMY, {1, 3}), *far = &Opponent(DUMMY, {5, 5});
    Opponent(DUMMY, {2, 4});
    Buff(20, 0, "BuffFirstType=2 MarkList=3");
    Start();
    Send(Caster, {TEN_DAMAGE, 20}, far);
    // The losses are now 20 HP at 13, 10 at 55 and none at 23 and 24, and the buff sits on 55
    // alone. The expected strings below rest on these numbers.
    Send(Caster, {TEN_DAMAGE, TEN_DAMAGE}, diagonal);

    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "23 13 24 55"},
        {{"FilterType=199"}, "55 24 23 13"},
        {{"FilterType=199", "FilterType=198"}, "23 13 24 55"},
        {{"FilterType=100 CompareType=3 ReferenceVal=1", "FilterType=100 CompareType=5 ReferenceVal=3"}, "24"},
        {{"FilterType=1000 FilterVal=1002 CompareType=6 ReferenceVal=10"}, "13 55"},
        {{"FilterType=1098 FilterVal=1001"}, "13 55 23 24"},
        {{"FilterType=1099 FilterVal=1001"}, "23 24 55 13"},
        {{"FilterType=1100 CompareType=1 ReferenceVal=20"}, "55"},
        {{"FilterType=1100 CompareType=0 ReferenceVal=20"}, ""},
        {{"FilterType=1101 ReferenceVal=0"}, "55"},
        {{"FilterType=1101 ReferenceVal=1"}, ""},
        {{"FilterType=1200 CompareType=2 ReferenceVal=3"}, "23 13 24"},
        {{"FilterType=1300", "FilterType=2000"}, "23 13 24 55"},
        {{"FilterType=200", "FilterType=1098 FilterVal=1001", "FilterType=1000 FilterVal=1002 CompareType=3"}, "13 55"},
    };
    // Unfiltered, the nearest come first. A diagonal step counts as one: 13 is at distance 1, 24
    // at 2 and 55 at 3, so the bounds above 1 and below 3 leave 24. Sorting by HP keeps that order
    // among equals, as 23 before 24 shows.
    for (const auto& [filters, expected] : cases) {
        EXPECT_EQ(Pick("TargetPickerType=10 PickCamp=2", filters), expected) << testing::PrintToString(filters);
    }
}

TEST_F(Picking, CellsAreSearchedAroundTheReceiverOrTheMaster) {
    Start();
    const SkillTargetPtr foe = SkillTarget::Of(*Foe), corner = SkillTarget::Of(Vec2i{0, 0});
    // The area is clipped at the board's edge and includes its centre, so a corner with range 1
    // gives four cells.
    EXPECT_EQ(Pick("TargetPickerType=20", {}, 1, corner), "00 01 10 11");
    // Of the nine cells around (2, 3), the two that units stand on are missing: 23 and the
    // caster's 22.
    EXPECT_EQ(Pick("TargetPickerType=20 ExcludeSelf=true", {"FilterType=2000"}, 1, foe), "12 13 14 24 32 33 34");
    EXPECT_EQ(Pick("TargetPickerType=20 RefTarget=1", {"FilterType=300"}, 1, foe), "13 33");
    EXPECT_EQ(Pick("TargetPickerType=20 RefTarget=1", {"FilterType=300"}, 2, SkillTarget::Of(Vec2i{0, 1})),
              "02 11 12 21");
}

TEST_F(Picking, BodiesSummonersAndConfusion) {
    BattleUnit &body = Opponent(DUMMY, {5, 5}), &usedBody = Opponent(DUMMY, {4, 5});
    BattleUnit& ally = Player(DUMMY, {2, 1});
    Start();
    Kill(usedBody);
    Kill(body);
    // Both bodies belong to the opponent, but a used one is passed over. The other, at (5, 5), is
    // found even with a range of 0, so the range does not limit this picker.
    usedBody.IsBodyUsed = true;
    EXPECT_EQ(Pick("TargetPickerType=11 PickCamp=2", {}, 0), "55");
    EXPECT_EQ(Pick("TargetPickerType=11 PickCamp=1", {}), "");
    EXPECT_EQ(Pick("TargetPickerType=2", {}), "");
    EXPECT_EQ(Pick("TargetPickerType=3", {}), "");
    Caster->Master = &ally;
    EXPECT_EQ(Pick("TargetPickerType=3", {}), "21");

    EXPECT_EQ(Pick("TargetPickerType=10 PickCamp=1", {}), "22 21");
    // Confusion changes who counts as the own camp: the caster drops out of its own pick, the ally
    // at 21 stays and the foe at 23 joins.
    Caster->UnitMarkMgr().AddMark(MarkType::Confuse);
    EXPECT_EQ(Pick("TargetPickerType=10 PickCamp=1", {}), "21 23");
}

}  // namespace
}  // namespace threefold
