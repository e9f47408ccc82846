/*
 * Works the debug panel by the labels of its options and checks what they do to the player's
 * profile, the current run and the board. The fixture starts the game with the debug setting on,
 * and its Set and Use let the game step on after each change before a test looks at the result.
 * The tests cover a game without the setting, the options at home, those on the board before and
 * during a fight, and the modes in which a battle can be played.
 */
#include "ui/home/debug/DebugOptions.h"

#include <gmock/gmock.h>

#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/run/BattleEndless.h"
#include "data/PlayerData.h"
#include "data/tables/AllTables.h"
#include "engine/debug/DebugPanel.h"
#include "framework/flow/ProcedureAwake.h"
#include "framework/flow/ProcedureChapter.h"
#include "framework/flow/ProcedureEndless.h"
#include "support/RunDriver.h"

namespace threefold {
namespace {

constexpr int BLESSING = 500001;

class DebugPage : public testing::Test, public RunDriver {
protected:
    using RunDriver::Run;

    DebugPage() : RunDriver({"GameSettings.IsDebug=true"}) {}

    static PlayerData& Player() { return PlayerData::Instance(); }
    static int Number(std::string_view label) { return DebugPanel::Instance().Value<int>(label); }
    static int CountOf(BattleCamp side) { return std::ssize(BattleField::Instance().Map()->GetTakenCells(side)); }
    template <class T>
    void Set(std::string_view label, T value) {
        DebugPanel::Instance().SetValue(label, value);
        Step(2);
    }
    void Use(std::string_view label) {
        DebugPanel::Instance().Press(label);
        Step(3);
    }

    // Adds and clears a blessing and then jumps between levels, waiting for the battle after each,
    // and checks at the end that the mode is still the given procedure.
    template <class Procedure>
    void ExpectBlessingsAndLevelsToStayInThisMode(int lastIndex) {
        WaitForBattle();
        Set("祝福ID", BLESSING);
        Use("添加祝福");
        WaitForBattle();
        EXPECT_TRUE(Run().HasBless(BLESSING));
        Use("清空祝福");
        WaitForBattle();
        EXPECT_FALSE(Run().HasBless(BLESSING));
        // The number counts from one and the index from zero. In endless mode 11 gives index 10,
        // while a chapter holds it to 9 and an awakening battle to 0; the number 0 is held to
        // index 0.
        for (const auto& [number, index] : {std::pair(11, lastIndex), std::pair(0, 0)}) {
            Set("关卡", number);
            EXPECT_EQ(Run().CurLevelIndex(), index);
            WaitForBattle();
        }
        EXPECT_TRUE(ProcedureManager::Instance().IsCurrent<Procedure>());
    }
};

TEST(DebugOptions, CannotBeReachedWithoutTheSwitch) {
    // A plain GameDriver, because the fixture would turn the debug setting on.
    GameDriver game;
    game.WaitForBattle();
    EXPECT_TRUE(DebugPanel::Instance().Entries().empty());
}

TEST_F(DebugPage, ChangesTheProfileAtHomeAndIgnoresTheBattleOptions) {
    SkipToHome({.PassedChapters = 1});
    TapAt({10, 660});
    Step(3);
    EXPECT_TRUE(DebugPanel::Instance().IsOpen());
    Screenshot("DebugOptions");

    Set("去广告", true);
    Set("钻石", 777);
    Set("锁定符", 4);
    // A negative amount is held to 0, as the check below expects.
    Set("重铸石", -5);
    EXPECT_TRUE(Player().HasNoAds());
    EXPECT_EQ(TextAt("ResBar@Diamond/Count"), "777");
    EXPECT_EQ(Player().RecastLockCount(), 4);
    EXPECT_EQ(Player().RecastStoneCount(), 0);

    Use("解锁全部章节");
    WaitForHome();
    const int chapters = TableChapter::Instance().Count() - 1;
    EXPECT_EQ(Player().UnlockedChapterCount(), chapters);
    // Pages outside the range are held to its ends: 0 shows page 1, and 50 the last chapter.
    for (const auto& [number, page] : {std::pair(0, 1), std::pair(5, 5), std::pair(50, chapters)}) {
        Set("定位章节", number);
        EXPECT_EQ(Number("定位章节"), page);
    }

    Use("所有英雄碎片加100");
    EXPECT_EQ(Player().GetHeroFragmentCount(400006), 100);
    Set("英雄ID", 400003);
    Use("修改英雄");
    EXPECT_EQ(Player().HeroDic().at(400003), 1) << "from the untouched default";
    Set("英雄星级", 7);
    Use("修改英雄");
    // The 7 stars asked for are held to 5.
    EXPECT_EQ(Player().HeroDic().at(400003), 5);

    Set("宝物ID", 300002);
    Set("宝物数量", 3);
    Set("宝物星级", 9);
    Use("修改宝物");
    Use("所有宝物加10");
    // The count is the 3 set first plus the 10 added to all treasures, and the 9 stars are held to
    // 5.
    EXPECT_EQ(*Player().GetTreasureInfo(300002), (TreasureInfo{.TreasureID = 300002, .Count = 13, .Star = 5}));

    // None of these may act without a battle, so the main panel has to stay and the run has to
    // keep its coins and gain no equipment.
    for (const char* label : {"关卡", "金币", "EXP"}) Set(label, 9);
    for (const char* label : {"生成阵容", "觉醒战斗", "清空祝福", "添加所有装备", "清空敌人", "Squire"}) Use(label);
    EXPECT_TRUE(Find("UIPanelMain"));
    EXPECT_NE(Run().Coin(), 9);
    EXPECT_TRUE(Run().EquipmentList().empty());

    Set<std::string>("测试账号", "tester");
    Restart();
    WaitForBattle();
    EXPECT_EQ(AccountName(), "tester");
}

TEST_F(DebugPage, RearrangesTheBoardBetweenFightsOnly) {
    WaitForBattle();
    const auto& entries = DebugPanel::Instance().Entries();
    EXPECT_EQ(std::ranges::count(entries, "SR", &DebugPanel::Entry::Category), 8);

    Set("金币", 321);
    EXPECT_EQ(TextAt("ResBar@Coin/Count"), "321");
    // Read before the experience is added, to show that the limit has risen above it.
    const int population = Run().Population();
    Set("EXP", 500);
    EXPECT_GT(BattleField::Instance().Map()->PlayerLimit(), population);
    Set("装备ID", 22101);
    Use("添加装备");
    Use("添加所有装备");
    // One piece added by its ID, then one for each row of the table.
    EXPECT_EQ(std::ssize(Run().EquipmentList()), 1 + TableEquipment::Instance().Count());

    Use("清空敌人");
    EXPECT_EQ(CountOf(BattleCamp::Opponent), 0);
    Set("总战力", 8000);
    Set("最高级单位", 1);
    Set("最高级装备", 1);
    Use("生成阵容");
    EXPECT_EQ(CountOf(BattleCamp::Opponent), 8);
    // Puts a unit on the player's side, so that the clearing after it has something to remove.
    Use("Squire");
    Use("清空玩家");
    EXPECT_EQ(CountOf(BattleCamp::Player), 0);
    Use(entries.back().Label);
    EXPECT_EQ(Run().GetCount(110409), 1);
    Set("是否添加敌人", true);
    Use("Squire");
    // With the switch on, the Squire joins the 8 generated opponents instead of the player's side.
    EXPECT_EQ(CountOf(BattleCamp::Opponent), 9);

    Tap("UIPanelBattle/Btn@Start");
    Use("Squire");
    Use("清空敌人");
    // Neither option may act once the fight has begun: the 9 opponents and the player's 1 unit are
    // still there.
    EXPECT_EQ(BattleField::Instance().Map()->GetAllUnits().size(), 10u);
}

TEST_F(DebugPage, ReentersWhicheverModeIsBeingPlayed) {
    ExpectBlessingsAndLevelsToStayInThisMode<ProcedureChapter>(9);

    SkipToHome({.PassedChapters = 5});
    Set("觉醒ID", 2210101);
    Use("觉醒战斗");
    ExpectBlessingsAndLevelsToStayInThisMode<ProcedureAwake>(0);

    // The endless run is set up before the procedure that plays it is entered.
    BattleEndless::Instance().StartEndless(true);
    ProcedureManager::Instance().ChangeProcedure<ProcedureEndless>();
    ExpectBlessingsAndLevelsToStayInThisMode<ProcedureEndless>(10);
}

}  // namespace
}  // namespace threefold
