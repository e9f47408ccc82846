/*
 * Checks the battle grid's geometry, its camera and the dragging of units, with a fresh Arena for
 * each test. Coordinates are column then row, counted from 0: rows 0 to 2 are the player's half,
 * and the opponent's begins at row 3. The geometry tests place units directly and compare exact
 * lists, so a changed order fails as surely as a wrong cell. The Placement tests load an army,
 * send touches at the cells' screen positions and mostly read the result from BattleData's saved
 * cards, which covers the way from finger to save.
 */
#include "battle/field/MapGrids.h"

#include <gmock/gmock.h>

#include "engine/render/Camera.h"
#include "support/Arena.h"

namespace threefold {
namespace {

using Coords = std::vector<Vec2i>;

TEST(PathFinder, BreaksTiesTheSameWayEveryTime) {
    Arena arena;
    MapGrids& map = arena.Map();
    EXPECT_EQ(map.GetPath({0, 0}, {3, 0}), (Coords{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(map.GetPath({0, 0}, {2, 2}), (Coords{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}));
    // A path holds both its ends, but one from a cell to itself is empty, not a single cell.
    EXPECT_EQ(map.GetPath({4, 4}, {4, 4}), Coords{});

    for (const Vec2i& coord : Coords{{2, 0}, {1, 1}, {2, 1}, {3, 1}}) arena.Player(Arena::DUMMY, coord);
    // The ways round by the left and by the right both take 7 steps, and the left one must win.
    // The unit standing on the start does not block it.
    EXPECT_EQ(map.GetPath({2, 0}, {2, 3}), (Coords{{2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 3}}));
    EXPECT_EQ(map.GetPath({2, 0}, {2, 1}), Coords{});
    for (const Vec2i& coord : Coords{{4, 5}, {5, 4}}) arena.Opponent(Arena::DUMMY, coord);
    // With (4,5) and (5,4) taken, the corner can't be entered, since a path makes no diagonal
    // step.
    EXPECT_EQ(map.GetPath({2, 0}, {5, 5}), Coords{});
}

TEST(MapGrids, AnswersQuestionsOfGeometry) {
    Arena arena;
    MapGrids& map = arena.Map();
    EXPECT_EQ(map.GetLine({0, 0}, {2, 1}, 4), (Coords{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    // Four cells are asked for, but column 5 is the last, so the line stops after two.
    EXPECT_EQ(map.GetLine({3, 3}, {5, 3}, 4), (Coords{{4, 3}, {5, 3}}));
    EXPECT_EQ(map.GetLine({3, 3}, {3, 3}, 2), (Coords{{3, 3}, {3, 3}}));
    // The ring comes nearest to the second coordinate first: squared distances to (2,0) run 4, 5,
    // 5, 10, 10, 16, 17, 17, and the lower column leads a tie.
    EXPECT_EQ(map.GetEdgeCoords({2, 3}, {2, 0}, 1),
              (Coords{{2, 2}, {1, 2}, {3, 2}, {1, 3}, {3, 3}, {2, 4}, {1, 4}, {3, 4}}));

    for (const Vec2i& coord : Coords{{0, 1}, {1, 0}, {1, 1}}) arena.Player(Arena::DUMMY, coord);
    EXPECT_FALSE(map.HasEmptySurrounding({0, 0}, 1));
    EXPECT_TRUE(map.HasEmptySurrounding({0, 0}, 2));
    EXPECT_EQ(map.GetNearestEmptyCell({1, 1})->Coord, Vec2i(2, 1));

    const Coords picked = map.RandomPickCoords(99, BattleCamp::Player);
    // Asking for more than there is gives every free cell once: 18 in the half less the 3 taken.
    EXPECT_EQ(picked.size(), 15u);
    for (const Vec2i& coord : picked) {
        EXPECT_TRUE(map.IsPlayerCoord(coord) && map.CheckCoordAvailable(coord));
        EXPECT_EQ(std::ranges::count(picked, coord), 1);
    }
}

TEST(MapGrids, NumbersEachHalfFromItsFirstRow) {
    Arena arena;
    BattleUnit* unit = BattleField::Instance().CreateBattleUnit(Arena::DUMMY, BattleCamp::Opponent);
    arena.Map().FillCellByNum(2, unit, false);
    // Numbers start at 1, so 2 is the second cell of the opponent's first row; each half runs to
    // 18.
    EXPECT_EQ(unit->Coord, Vec2i(1, 3));
    EXPECT_FALSE(arena.Map().CheckCellByNum(2, false));
    EXPECT_TRUE(arena.Map().CheckCellByNum(2, true));
    for (const int outside : {0, 19}) {
        EXPECT_FALSE(arena.Map().CheckCellByNum(outside, true));
        EXPECT_FALSE(arena.Map().CheckCellByNum(outside, false));
    }
}

TEST(MapCamAdaptor, ShowsMoreHeightOnlyOnATallScreen) {
    Arena arena;
    for (const auto& [screen, size] : {std::pair{Vec2i(900, 1950), 40.2f}, std::pair{Vec2i(600, 800), 33.f}}) {
        arena.App().SetScreenSize(screen);
        arena.Step();
        EXPECT_NEAR(Camera::Main()->OrthographicSize(), size, 0.05f);
    }
}

class Placement : public testing::Test {
protected:
    Placement() {
        mArena.LoadArmy({{true, {0, 0}, Arena::FIGHTER}, {true, {3, 1}, Arena::DUMMY}});
        mArena.Step();
    }

    Vec2 At(Vec2i coord) const { return ScreenPositionOf(*mArena.Map().GetCell(coord)->GetNode()); }
    bool Shows(Vec2i coord, const char* floor) const {
        return mArena.Map().GetCell(coord)->GetNode()->Find(floor)->ActiveSelf();
    }
    // The saved army, as the id of each card with its cell.
    static std::vector<std::pair<int, Vec2i>> Saved() {
        std::vector<std::pair<int, Vec2i>> cards;
        for (const CardData& card : BattleData::Instance().CardList()) cards.emplace_back(card.UnitID, card.Coord);
        return cards;
    }
    static auto Is(int unitID, Vec2i coord) { return testing::Pair(unitID, coord); }

    Arena mArena;
};

TEST_F(Placement, MovesSwapsAndSavesInCellOrder) {
    mArena.DragBetween(At({0, 0}), At({5, 2}));
    // The fighter was loaded first but is now saved second, so the order follows the cells and not
    // the loading.
    EXPECT_THAT(Saved(), testing::ElementsAre(Is(Arena::DUMMY, {3, 1}), Is(Arena::FIGHTER, {5, 2})));
    mArena.DragBetween(At({3, 1}), At({5, 2}));
    EXPECT_THAT(Saved(), testing::ElementsAre(Is(Arena::FIGHTER, {3, 1}), Is(Arena::DUMMY, {5, 2})));
    EXPECT_EQ(mArena.Map().PlayerCount(), 2);
    EXPECT_EQ(mArena.UnitAt({3, 1})->Pos(), mArena.Map().GetCell({3, 1})->Pos());
}

TEST_F(Placement, AUnitReturnsFromTheOpponentsHalfAndStaysWhenPlacementIsOff) {
    // Row 4 is the opponent's, so the drop is undone and the fighter goes back to (0,0).
    mArena.DragBetween(At({0, 0}), At({0, 4}));
    mArena.Map().EnableOp(false);
    mArena.DragBetween(At({3, 1}), At({4, 1}));
    EXPECT_THAT(Saved(), testing::ElementsAre(Is(Arena::FIGHTER, {0, 0}), Is(Arena::DUMMY, {3, 1})));
}

TEST_F(Placement, ShowsTheReachAboutTheCellUnderTheFinger) {
    mArena.Press(At({0, 0}));
    mArena.MoveTo(At({4, 2}));
    mArena.Step();
    EXPECT_TRUE(Shows({4, 2}, "Center"));
    // The reach crosses into the opponent's row 3, while (1,1), outside it in the player's half,
    // stays plain.
    EXPECT_TRUE(Shows({5, 3}, "HighLighted"));
    EXPECT_TRUE(Shows({1, 1}, "Normal"));
    EXPECT_TRUE(Shows({0, 5}, "None"));
    mArena.Release(At({4, 2}));
    EXPECT_TRUE(Shows({4, 2}, "None"));
}

TEST_F(Placement, ASecondFingerDropsTheUnitAndTheFirstOneThenDoesNothing) {
    mArena.Press(At({0, 0}));
    mArena.MoveTo(At({3, 1}));
    // The second finger's press ends the drag over (3,1), where the dummy stands, so the two swap.
    // The first finger's later move to (4,2) must leave no trace in the save.
    mArena.Press(At({5, 5}), 1);
    mArena.Release(At({5, 5}), 1);
    mArena.Step();
    mArena.MoveTo(At({4, 2}));
    mArena.Release(At({4, 2}));
    EXPECT_THAT(Saved(), testing::ElementsAre(Is(Arena::DUMMY, {0, 0}), Is(Arena::FIGHTER, {3, 1})));
}

}  // namespace
}  // namespace threefold
