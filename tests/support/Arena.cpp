/*
 * Builds small battles for tests out of table rows, a freshly loaded scene and the game's own
 * singletons. Booting fills the tables, preloads the templates that they name and loads a board;
 * units are then put on it by hand or loaded from the run, and a fight waits for the result that
 * the battle field reports. Tables, run and field are shared singletons, so each new board clears
 * the field and the earlier results. A step of the setup that fails throws.
 */
#include "support/Arena.h"

#include <boost/mp11/algorithm.hpp>
#include <map>
#include <sstream>
#include <stdexcept>

#include "battle/run/BattleChapter.h"
#include "battle/run/LevelManager.h"
#include "battle/run/PlayerArmyManager.h"
#include "engine/core/Format.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "framework/services/ResourceManager.h"
#include "framework/services/SceneManager.h"

namespace threefold {
namespace {

void Require(bool condition, const std::string& fault) {
    if (!condition) throw std::runtime_error(fault);
}

}  // namespace

// Cells are split at white space, so a value cannot contain a space.
void AddRow(TableAsset& table, std::string_view cells) {
    std::map<std::string, std::string> row;
    std::istringstream words{std::string(cells)};
    for (std::string word; words >> word;) row[word.substr(0, word.find('='))] = word.substr(word.find('=') + 1);

    // "B=1,2 A=5" becomes the header "A,B" over the values "5","1,2": the map sorts the columns,
    // and the quotes keep a list's commas inside its cell. The comma that leads each line is cut
    // off.
    std::string header, values;
    for (const auto& [column, value] : row) {
        header += "," + column;
        values += ",\"" + value + "\"";
    }
    Require(table.Merge(header.substr(1) + "\n" + values.substr(1)), Format("Bad row: {0}", cells));
}

Arena::Arena(Rules rules, AppOptions options)
    : FrameworkDriver({"GameSettings.IsLocalTest=true"}, std::move(options)), mRules(rules) {
    Boot();
    BattleChapter::Instance().StartChapter(CHAPTER);
}

void Arena::Restart() {
    FrameworkDriver::Restart();
    Boot();
}

// The rules come first because the preload list is read from the tables. A unit defined later is
// not in that list, so DefineUnit preloads its avatar itself.
void Arena::Boot() {
    if (mRules == Rules::Minimal) AddMinimalRules();
    std::vector<std::string> templates{"BattleUnit"};
    for (const DataUnitCard& card : TableUnitCard::Instance()) templates.push_back(Format("Avatar_{0}", card.UnitID));
    for (const DataSkillCarrier& carrier : TableSkillCarrier::Instance()) {
        if (!carrier.CarrierPrefab.empty()) templates.push_back(carrier.CarrierPrefab);
    }
    SceneManager::Instance().SetPreload(std::move(templates), {});
    NewBoard();
}

void Arena::AddMinimalRules() {
    // The type_identity wrapper lets the loop visit each table's type without constructing a
    // table.
    boost::mp11::mp_for_each<boost::mp11::mp_transform<std::type_identity, AllTables>>(
        []<class Table>(std::type_identity<Table>) { Table::Instance().Clear(); });

    Row<TableGrade>("GradeID=1 ExpRequired=0 Population=18");
    Row<TableHero>("HeroID=400001 InitCoin=50 InitLife=1 FragmentNeeded=10 SkillVal=1");
    Row<TableChapter>("ChapterID=9001");
    Row<TableSkillTargetPicker>("TargetPickerID=1 TargetPickerType=10 PickCamp=2 RefTarget=1 ExcludeSelf=true");
    Row<TableSkillTargetPicker>("TargetPickerID=2 TargetPickerType=2");
    Row<TableSkillTargetPicker>("TargetPickerID=3 TargetPickerType=1");
    Row<TableSkillAttr>(
        "SkillID=1 SkillType=1 TriggerType=1 ReleaseType=1 ReleaseDistance=-1 ReleaseLimit=-1 HasAct=true "
        "IsActRelyOnAtkSpeed=true IsLifeSteal=true IsAntiDamage=true IsCritical=true IsDodggable=true");
    Row<TableSkillReleaserInstant>("SkillID=1 TargetPicker=1 ReleaseCount=1 ActionList=1 CarrierIDs=1 EffectIDs=1");
    // The blow lands at 0.5 of the action's 0.4 s, which is 0.2 s.
    Row<TableSkillAction>("ActionID=1 ActionName=attack ActionLength=0.4 ActivePoint=0.5");
    Row<TableSkillCarrier>("SkillID=1 CarrierCount=1 ActiveTimeSpan=-1");
    Row<TableSkillEffect>(
        "EffectID=1 EffectType=1 EffectChance=100 TargetPicker=2 EffectParams=0 RelativeAttrIDs=100 "
        "RelativeTargets=1 RelativeRatios=100");
    DefineUnit(FIGHTER);
    // The empty SkillIDs cell overrides the default skill 1, as it comes later in the row.
    DefineUnit(DUMMY, "MoveSpeed=-1", "SkillIDs=");
}

// The caller's cells follow the defaults, so they win: "MaxHP=300" leaves 300, not 1000. Defining
// a unit again starts from these defaults, not from its earlier row.
void Arena::DefineUnit(int unitID, std::string_view attrCells, std::string_view cardCells) {
    Row<TableBattleUnitAttr>(
        Format("UnitID={0} AtkRange=1 MoveSpeed=10 AtkSpeed=150 MaxHP=1000 PhysicalAttack=100 Accuracy=100 {1}", unitID,
               attrCells));
    Row<TableUnitCard>(Format("UnitID={0} Level=1 Race=1 SkillIDs=1 {1}", unitID, cardCells));
    const std::string avatar = Format("Avatar_{0}", unitID);
    if (!Templates::Exists(avatar)) Templates::Define(avatar, "<Avatar_110101/>");
    Preload(avatar);
}

void Arena::Preload(const std::string& name) {
    bool isLoaded = false;
    ResourceManager::Instance().LoadResAsync<Node>(name, [&isLoaded](Node*) { isLoaded = true; });
    Require(WaitUntil([&] { return isLoaded; }), Format("{0} did not load.", name));
}

void Arena::NewBoard() {
    BattleField& field = BattleField::Instance();
    field.Clear();
    bool isLoaded = false;
    SceneManager::Instance().LoadScene(
        "Game", [&isLoaded] { isLoaded = true; }, false);
    Require(WaitUntil([&] { return isLoaded; }), "The scene did not load.");

    const Ref<MapGrids> map = Scenes::Find("MapGrids")->GetComponent<MapGrids>();
    map->InitMap();
    map->SetPlayerLimit(BattleData::Instance().Population());
    field.Init(map);
    // Fight returns the first result, so one left from an earlier board would end the next fight
    // at once.
    Results.clear();
    field.DelOver = [this](bool isWin) { Results.push_back(isWin); };
}

// The army is initialised only after NewBoard, because that replaces the map it is given.
void Arena::LoadArmy(std::vector<CardData> cards, bool isShop) {
    BattleData::Instance().SaveCards(std::move(cards));
    PlayerArmyManager::Instance().LoadData();
    NewBoard();
    PlayerArmyManager::Instance().Init(&Map(), isShop);
}

void Arena::LoadLevel() {
    const BattleData& run = BattleData::Instance();
    LevelManager::Instance().LoadData(run.BattleType == BattleModeType::Endless);
    LoadArmy(run.CardList());
    // This too must follow the new board that LoadArmy makes, or the opponents would get the old
    // map.
    LevelManager::Instance().Init(&Map(), true);
}

BattleUnit& Arena::Put(int unitID, BattleCamp camp, Vec2i coord) {
    BattleUnit* unit = BattleField::Instance().CreateBattleUnit(unitID, camp);
    Require(unit && Map().CheckCoordAvailable(coord), Format("Unit {0} cannot be put there.", unitID));
    Map().FillCell(coord, unit);
    return *unit;
}

void Arena::Start() {
    Require(BattleField::Instance().StartBattle(), "The battle did not start.");
}

bool Arena::Fight(float seconds) {
    // A locked army means that the battle has been started, so calling Start before Fight does not
    // start it twice.
    if (!BattleField::Instance().IsArmyLocked()) Start();
    Require(WaitUntil([this] { return !Results.empty(); }, seconds), "The battle did not end.");
    return Results.front();
}

void Kill(BattleUnit& unit, BattleUnit* killer) {
    unit.GetHurt(killer, unit.UnitAttr().CurHP(), DamageType::Real);
}

}  // namespace threefold
