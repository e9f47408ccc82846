/*
 * Fills the debug panel with options that change the player's profile and the running battle. The
 * DebugOptions constructor registers them group by group; numbers typed for a later action land in
 * its fields, and the buttons read those fields when pressed. The free functions above it do most
 * of the work, and those that touch a battle first check that there is one. After a change, the
 * screen catches up through a refreshed bar, an event or a procedure entered again.
 */
#include "ui/home/debug/DebugOptions.h"

#include <algorithm>
#include <limits>

#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/run/BattleAwake.h"
#include "battle/run/BattleEndless.h"
#include "battle/run/LevelGenerator.h"
#include "battle/run/LevelManager.h"
#include "battle/run/PlayerArmyManager.h"
#include "battle/unit/BattleUnit.h"
#include "data/Const.h"
#include "data/PlayerData.h"
#include "data/SettingData.h"
#include "data/tables/BonusTables.h"
#include "data/tables/LevelTables.h"
#include "data/tables/UnitTables.h"
#include "engine/core/Singleton.h"
#include "engine/debug/DebugPanel.h"
#include "framework/flow/ProcedureAwake.h"
#include "framework/flow/ProcedureChapter.h"
#include "framework/flow/ProcedureEndless.h"
#include "framework/flow/ProcedureMain.h"
#include "framework/helpers/BQUtils.h"
#include "framework/services/ResourceManager.h"
#include "framework/widgets/ResBar.h"
#include "ui/battle/screen/UIPanelBattle.h"
#include "ui/home/chapter/UIPanelChapter.h"
#include "ui/home/main/UIPanelMain.h"

namespace threefold {
namespace {

constexpr int MAX_STAR = 5;

PlayerData& Player() {
    return PlayerData::Instance();
}

BattleData& Run() {
    return BattleData::Instance();
}

ProcedureManager& Procedures() {
    return ProcedureManager::Instance();
}

bool IsInBattleProcedure() {
    return Procedures().IsCurrent<ProcedureBattle>();
}

// Null at home, and while a battle's scene is still loading.
MapGrids* Board() {
    return IsInBattleProcedure() ? BattleField::Instance().Map() : nullptr;
}

bool IsBetweenFights() {
    return Board() && !BattleField::Instance().IsInBattle();
}

// The callers have checked that a battle procedure is current, so what is neither endless nor
// awakening is taken for a chapter. Called at home, this would enter a chapter battle.
void ReenterBattle() {
    if (Procedures().IsCurrent<ProcedureEndless>()) return Procedures().ChangeProcedure<ProcedureEndless>(true);
    if (Procedures().IsCurrent<ProcedureAwake>()) return Procedures().ChangeProcedure<ProcedureAwake>(true);
    Procedures().ChangeProcedure<ProcedureChapter>(true);
}

// The index that a number counted from 1 stands for, among `count` things.
int ToIndex(int number, int count) {
    // The min caps the number and the max lifts it: among 10 things, 12 gives index 9, 3 gives 2,
    // and 0 or less gives 0. A count of 0 still gives 0, so whoever indexes with the result needs
    // at least one thing.
    return std::max(std::min(number, count), 1) - 1;
}

// The panel's callbacks hold the field by reference, so the field has to outlive them; those
// passed in are members of the shared DebugOptions. A typed value is clamped on its way in: with
// limits 1 and 5, 9 is stored as 5.
void AddField(DebugPanel& panel, const char* category, const char* label, int& field,
              int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max()) {
    panel.AddNumber(
        category, label, [&field] { return field; },
        [&field, min, max](int value) { field = std::clamp(value, min, max); });
}

void FocusChapter(int number) {
    const auto home = BQUtils::GetPanel<UIPanelMain>();
    if (!home || IsInBattleProcedure()) return;
    // The tutorial's row has no page.
    const int pages = TableChapter::Instance().Count() - 1;
    home->GetSubPanel<UIPanelChapter>()->FocusChapter(ToIndex(number, pages));
}

void SetDiamond(int count) {
    Player().SetDiamond(count);
    if (const auto home = BQUtils::GetPanel<UIPanelMain>()) home->DiamondBar()->RefreshRes();
}

void UnlockAllChapters() {
    for (const DataChapter& row : TableChapter::Instance())
        if (!row.IsGuide) Player().UnlockChapter(row.ChapterID);
    Procedures().ChangeProcedure<ProcedureMain>(true);
}

void AddAllHeroFragments() {
    for (const DataHero& row : TableHero::Instance()) Player().AddHeroFragment(row.HeroID, 100);
    EventManager::Instance().Send(PlayerData::EVT_HERO_FRAGMENT_CHANGE);
}

void AddAllTreasures() {
    for (const DataTreasure& row : TableTreasure::Instance()) Player().AddTreasure(row.TreasureID, 10);
    EventManager::Instance().Send(PlayerData::EVT_TREASURE_CHANGE);
}

void GoToLevel(int number) {
    if (!IsInBattleProcedure()) return;
    // An awakening battle is its only level, and the level manager knows nothing of it.
    if (Run().BattleType != BattleModeType::Awake)
        Run().SetCurLevelIndex(ToIndex(number, LevelManager::Instance().CurConfig().TotalLevelCount));
    if (Run().BattleType == BattleModeType::Endless) BattleEndless::Instance().ClearMonsters();
    ReenterBattle();
}

void SetCoin(int coin) {
    if (!Board()) return;
    Run().SetCoin(coin);
    BQUtils::GetPanel<UIPanelBattle>()->CoinBar()->RefreshRes();
}

void SetExp(int exp) {
    if (!Board()) return;
    Run().SetExp(exp);
    // The population is read only after SetExp, because it depends on the experience. The board's
    // limit and the panel then both get the new number.
    Board()->SetPlayerLimit(Run().Population());
    BQUtils::GetPanel<UIPanelBattle>()->RefreshPopulation(Board()->PlayerCount(), Run().Population());
}

void ClearCamp(BattleCamp camp) {
    if (!IsBetweenFights()) return;
    for (BattleUnit* unit : Board()->GetAllUnits()) {
        if (unit->Camp != camp) continue;
        // The cell lets go of the unit before the unit is destroyed, so that it is not left
        // holding a destroyed one.
        Board()->GetCell(unit->Coord)->ClearUnit();
        unit->DestroyUnit();
    }
    // The board's player count is kept by hand: it is reset here, and PlaceUnit raises it by one
    // for each unit it adds.
    if (camp == BattleCamp::Player) Board()->SetPlayerCount(0);
}

void PlaceUnit(int unitID, BattleCamp camp) {
    // Asked for again here, because the avatar loads asynchronously and the battle may have been
    // left in the meantime. No board and no free cell both end as an empty list, and then nothing
    // is placed.
    MapGrids* board = Board();
    const std::vector<Vec2i> free = board ? board->RandomPickCoords(1, camp) : std::vector<Vec2i>();
    if (free.empty()) return;
    board->FillCell(free.front(), BattleField::Instance().CreateBattleUnit(unitID, camp));
    if (camp != BattleCamp::Player) return;
    board->SetPlayerCount(board->PlayerCount() + 1);
    PlayerArmyManager::Instance().Save([] { PlayerArmyManager::Instance().ShowUpgradeSign(true); });
}

void AddUnit(int unitID, bool isEnemy) {
    if (!IsBetweenFights()) return;
    const BattleCamp camp = isEnemy ? BattleCamp::Opponent : BattleCamp::Player;
    // The avatar is loaded before the unit is created; unit 7 needs "Avatar_7". The callback
    // copies its values, because it can run after this function has returned.
    ResourceManager::Instance().LoadResAsync<Node>(Format("Avatar_{0}", unitID),
                                                   [=](Node*) { PlaceUnit(unitID, camp); });
}

void AddProfileOptions(DebugPanel& panel) {
    panel.AddText(
        "账号设置", "测试账号", [] { return SettingData::Instance().TestAccount(); },
        [](const std::string& account) { SettingData::Instance().SetTestAccount(account); });

    const char* category = "通用";
    panel.AddSwitch(
        category, "去广告", [] { return Player().HasNoAds(); }, [](bool isOn) { Player().SetHasNoAds(isOn); });
    panel.AddNumber(
        category, "定位章节", [] { return Player().CurChapterPos() + 1; }, FocusChapter);
    panel.AddNumber(
        category, "钻石", [] { return Player().Diamond(); }, SetDiamond);
    panel.AddNumber(
        category, "锁定符", [] { return Player().RecastLockCount(); },
        [](int count) { Player().SetRecastLockCount(count); });
    panel.AddNumber(
        category, "重铸石", [] { return Player().RecastStoneCount(); },
        [](int count) { Player().SetRecastStoneCount(count); });
    panel.AddButton(category, "解锁全部章节", UnlockAllChapters);
    panel.AddButton(category, "所有英雄碎片加100", AddAllHeroFragments);
    panel.AddButton(category, "所有宝物加10", AddAllTreasures);
}

void AddRunOptions(DebugPanel& panel) {
    const char* category = "局内";
    panel.AddNumber(
        category, "关卡", [] { return Run().CurLevelIndex() + 1; }, GoToLevel);
    panel.AddNumber(
        category, "金币", [] { return Run().Coin(); }, SetCoin);
    panel.AddNumber(
        category, "EXP", [] { return Run().Exp(); }, SetExp);
}

}  // namespace

DebugOptions& DebugOptions::Current() {
    return Singleton<DebugOptions>();
}

// Registers the groups straight away, so a second object would add all of them again; Current
// gives access to the shared one.
DebugOptions::DebugOptions() {
    DebugPanel& panel = DebugPanel::Instance();
    AddProfileOptions(panel);
    AddFormationOptions(panel);
    AddAwakeningOptions(panel);
    AddRunOptions(panel);
    AddHeroOptions(panel);
    AddTreasureOptions(panel);
    AddBlessOptions(panel);
    AddEquipmentOptions(panel);
    AddUnitOptions(panel);
}

void DebugOptions::AddFormationOptions(DebugPanel& panel) {
    const char* category = "随机阵容";
    AddField(panel, category, "总战力", mBPTotal);
    AddField(panel, category, "最低级单位", mMinUnit);
    AddField(panel, category, "最高级单位", mMaxUnit);
    AddField(panel, category, "最低级装备", mMinEquipment);
    AddField(panel, category, "最高级装备", mMaxEquipment);
    panel.AddButton(category, "生成阵容", [this] {
        // A level is generated even without a board, from the field values at the time of the
        // press. With a board, the opposing side is cleared before the new formation is loaded, as
        // clearing afterwards would take away the units just placed.
        LevelGenerator::Instance().GenerateLevel(mBPTotal, mMinUnit, mMaxUnit, mMinEquipment, mMaxEquipment);
        if (!Board()) return;
        ClearCamp(BattleCamp::Opponent);
        LevelGenerator::Instance().LoadLevel(Board());
    });
}

void DebugOptions::AddAwakeningOptions(DebugPanel& panel) {
    const char* category = "觉醒测试";
    AddField(panel, category, "觉醒ID", mAwakeID);
    panel.AddButton(category, "觉醒战斗", [this] {
        // The row supplies the equipment that belongs to the awakening id, so an unknown id starts
        // nothing. StartAwake comes before the change of procedure, so that the battle is set up
        // when it is entered.
        const DataEquipmentAwake* row = TableEquipmentAwake::Instance().Find(mAwakeID);
        if (!row || IsInBattleProcedure()) return;
        BattleAwake::Instance().StartAwake(row->EquipmentID, mAwakeID);
        Procedures().ChangeProcedure<ProcedureAwake>();
    });
}

void DebugOptions::AddHeroOptions(DebugPanel& panel) {
    const char* category = "英雄";
    AddField(panel, category, "英雄ID", mHeroIDToAdd);
    AddField(panel, category, "英雄星级", mHeroStarToAdd, 1, MAX_STAR);
    panel.AddButton(category, "修改英雄", [this] {
        const DataHero* row = TableHero::Instance().Find(mHeroIDToAdd);
        if (!row) return;
        if (!Player().HasHero(mHeroIDToAdd)) Player().AddHero(mHeroIDToAdd);
        // The star is limited twice: the field keeps it within 1 to 5, and this line within the
        // length of the hero's fragment list. With 3 entries there, a typed 5 becomes ToIndex(5,
        // 3) + 1 = 3.
        Player().HeroDic()[mHeroIDToAdd] = ToIndex(mHeroStarToAdd, static_cast<int>(row->FragmentNeeded.size())) + 1;
        Player().Save();
        EventManager::Instance().Send(PlayerData::EVT_HERO_FRAGMENT_CHANGE);
    });
}

void DebugOptions::AddTreasureOptions(DebugPanel& panel) {
    const char* category = "宝物";
    AddField(panel, category, "宝物ID", mTreasureIDToAdd);
    AddField(panel, category, "宝物数量", mTreasureCountToAdd);
    AddField(panel, category, "宝物星级", mTreasureStarToAdd, 0, MAX_STAR);
    panel.AddButton(category, "修改宝物", [this] {
        if (!TableTreasure::Instance().Find(mTreasureIDToAdd)) return;
        // A treasure that the player lacks is added first, so that there is a record to copy
        // below. The 1 does not last, since the typed count replaces it.
        if (Player().GetTreasureCount(mTreasureIDToAdd) <= 0) Player().AddTreasure(mTreasureIDToAdd, 1);
        TreasureInfo treasure = *Player().GetTreasureInfo(mTreasureIDToAdd);
        treasure.Count = mTreasureCountToAdd;
        treasure.Star = mTreasureStarToAdd;
        Player().SaveTreasureInfo(treasure);
        EventManager::Instance().Send(PlayerData::EVT_TREASURE_CHANGE);
    });
}

void DebugOptions::AddBlessOptions(DebugPanel& panel) {
    const char* category = "祝福";
    AddField(panel, category, "祝福ID", mBlessIDToAdd);
    panel.AddButton(category, "添加祝福", [this] {
        if (!IsInBattleProcedure() || !TableBless::Instance().Find(mBlessIDToAdd)) return;
        Run().AddBless(mBlessIDToAdd);
        ReenterBattle();
    });
    panel.AddButton(category, "清空祝福", [] {
        if (!IsInBattleProcedure()) return;
        Run().ClearBless();
        ReenterBattle();
    });
}

void DebugOptions::AddEquipmentOptions(DebugPanel& panel) {
    const char* category = "装备";
    AddField(panel, category, "装备ID", mEquipmentIDToAdd);
    panel.AddButton(category, "添加装备", [this] {
        if (IsInBattleProcedure() && TableEquipment::Instance().Find(mEquipmentIDToAdd))
            Run().AddEquipment(mEquipmentIDToAdd);
    });
    panel.AddButton(category, "添加所有装备", [] {
        if (!IsInBattleProcedure()) return;
        for (const DataEquipment& row : TableEquipment::Instance()) Run().AddEquipment(row.EquipmentID);
    });
}

void DebugOptions::AddUnitOptions(DebugPanel& panel) {
    const char* category = "单位";
    panel.AddSwitch(
        category, "是否添加敌人", [this] { return mIsAddEnemy; }, [this](bool isOn) { mIsAddEnemy = isOn; });
    panel.AddButton(category, "清空敌人", [] { ClearCamp(BattleCamp::Opponent); });
    panel.AddButton(category, "清空玩家", [] { ClearCamp(BattleCamp::Player); });

    // The level counts along with the rarity names: N is level 1 and SSR is level 4. The table is
    // walked once for each name, which groups the buttons by rarity whatever the order of the
    // rows; a row with a level outside 1 to 4 gets no button.
    int level = 0;
    for (const char* rarity : {"N", "R", "SR", "SSR"}) {
        ++level;
        for (const DataUnitCard& row : TableUnitCard::Instance()) {
            if (row.Level != level) continue;
            // The unit id is copied, while mIsAddEnemy is read at the press, so that the switch
            // also applies to buttons already made.
            panel.AddButton(rarity, Const::Name::GetUnitName(row.UnitID),
                            [this, unitID = row.UnitID] { AddUnit(unitID, mIsAddEnemy); });
        }
    }
}

}  // namespace threefold
