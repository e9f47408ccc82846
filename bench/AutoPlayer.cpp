/*
 * Plays one level at a time through the game's own panels and managers: it clears popups, then
 * either buys from a shop or merges, fields, equips, fights and takes the reward. Time passes only
 * in Step, so each wait is a loop of frames that throws once its limit is exceeded. EnterLevel
 * recognises a new level by the old map being gone and clears the run-over flag, which TakeReward
 * sets when no reward choice is open. PlayLevel therefore needs a level that a start method or the
 * previous PlayLevel has entered.
 */
#include "AutoPlayer.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <stdexcept>

#include "battle/GameUtils.h"
#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/run/BattleChapter.h"
#include "battle/run/BattleData.h"
#include "battle/run/BattleEndless.h"
#include "battle/run/LevelManager.h"
#include "battle/run/PlayerArmyManager.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"
#include "framework/flow/ProcedureChapter.h"
#include "framework/flow/ProcedureEndless.h"
#include "framework/helpers/BQUtils.h"
#include "framework/services/SceneManager.h"
#include "net/features/EndlessRankManager.h"
#include "net/protocol/ProtocolUtils.h"
#include "support/GameDriver.h"
#include "ui/battle/blessings/UIPanelBlessChoose.h"
#include "ui/battle/hand/UnitCard.h"
#include "ui/battle/hand/UnitOpList.h"
#include "ui/battle/picks/UIPanelEquipmentChoose.h"
#include "ui/battle/picks/UIPanelUnitChoose.h"
#include "ui/battle/picks/UIPanelUnitUpgrade.h"
#include "ui/battle/screen/UIPanelBattle.h"
#include "ui/battle/shop/BattleShopList.h"

namespace threefold {
namespace {

// Outside a fight only animations run, so the frames can be long.
constexpr float IDLE_STEP = 0.1f;
// Both count stepped game time, not wall time: the first limits one WaitUntil, the second one
// fight.
constexpr float PATIENCE = 60, LONGEST_FIGHT = 600;
constexpr std::array COLUMNS_FROM_THE_MIDDLE{2, 3, 1, 4, 0, 5};
// Both lists hold all three rows, so a unit whose favourite row is full spills over into the next
// one.
constexpr std::array MELEE_ROWS{2, 1, 0}, RANGED_ROWS{0, 1, 2};

BattleData& Run() {
    return BattleData::Instance();
}

MapGrids& Map() {
    return *BattleField::Instance().Map();
}

// Empty unless it is open.
template <class Panel>
Ref<Panel> Opened() {
    const Ref<Panel> panel = BQUtils::GetPanel<Panel>();
    return panel && panel->IsOpened() ? panel : nullptr;
}

// Searches from the back of the list, so the last of several popups is answered first. Null when
// none is active.
Ref<UIPopLogic> TopPopup() {
    for (const auto& panel : UIManager::Instance().ActivePanels() | std::views::reverse)
        if (const auto popup = panel.As<UIPopLogic>()) return popup;
    return nullptr;
}

// Null when the unit has no card in the hand. MergeOnce relies on this to tell units on the board
// from those in the hand.
UnitCard* CardOf(const BattleUnit* unit) {
    const auto cards = PlayerArmyManager::Instance().HandCards();
    const auto found = std::ranges::find(cards, unit, &UnitCard::MyUnit);
    return found == cards.end() ? nullptr : *found;
}

bool IsMelee(const BattleUnit& unit) {
    return unit.DisplayAttr.AttackRange < 2;
}

// The fallen count towards the whole but not towards what is left: with two units of 100 health,
// one dead and one at 50, the share is 50 / 200 = 0.25. The side must not be empty.
float HealthShare(const BattleField::Units& side) {
    float left = 0, whole = 0;
    for (const auto& unit : side) {
        whole += static_cast<float>(unit->UnitAttr()[AttrName::MaxHP]);
        if (unit->IsAlive) left += static_cast<float>(unit->UnitAttr()[AttrName::CurHP]);
    }
    return left / whole;
}

// A third copy is worth more than a second, and any copy more than a higher level.
int WishFor(int unitID) {
    // Copies that already fill a merge drop out through the remainder. For a level 1 unit, 0, 1
    // and 2 copies give wishes of 1, 3 and 5; for a level 2 unit they give 2, 5 and 8.
    const int copies = Run().GetCount(unitID) % COPIES_PER_MERGE;
    return (1 + copies) * TableUnitCard::Instance().GetData(unitID)->Level + copies;
}

// Fills a row from the middle outwards before trying the next, so melee units take (2, 2), (3, 2),
// (1, 2) and so on before any cell of row 1. Null when all the cells are taken.
MapCell* FreeCellFor(const BattleUnit& unit) {
    for (const int y : IsMelee(unit) ? MELEE_ROWS : RANGED_ROWS)
        for (const int x : COLUMNS_FROM_THE_MIDDLE)
            if (Map().CheckCoordAvailable({x, y})) return Map().GetCell({x, y});
    return nullptr;
}

// Gives the fielded units, the highest first.
std::vector<BattleUnit*> FieldArmy() {
    UnitOpList& hand = *Opened<UIPanelBattle>()->UnitOL();
    // Everyone goes back to the hand first, so that the choice below starts from an empty board
    // and each chosen unit has a card to be found by CardOf.
    for (MapCell* cell : Map().GetTakenCells(BattleCamp::Player)) {
        hand.AddUnitCard(cell->MyUnit());
        cell->ClearUnit();
    }
    std::vector<BattleUnit*> army = PlayerArmyManager::Instance().AllUnits();
    // The stable sort keeps units of equal level in the order in which the manager lists them.
    std::ranges::stable_sort(army, std::greater(), &BattleUnit::Level);
    // The minimum keeps resize from growing the list, which would append null pointers. Units
    // beyond the limit stay in the hand.
    army.resize(std::min<std::size_t>(army.size(), Map().PlayerLimit()));
    for (BattleUnit* unit : army) {
        UnitCard* card = CardOf(unit);
        FreeCellFor(*unit)->LocateUnit(unit);
        // The card lets go of the unit before it is destroyed, as the unit lives on in its cell.
        card->ClearUnit();
        hand.DestroyCard(card);
    }
    Map().SetPlayerCount(static_cast<int>(army.size()));
    return army;
}

bool Suits(const BattleUnit& unit, EquipmentType type) {
    if (type == EquipmentType::Common) return IsMelee(unit);
    return unit.DisplayAttr.IsPhysical == (type == EquipmentType::Physical);
}

// Each piece goes to the first unit that it suits and that has room, or else to the first with room.
void HandOutEquipment(const std::vector<BattleUnit*>& army) {
    // Units left in the hand are stripped too, so the run's list holds every piece before any is
    // handed out. The pieces are noted before the unloading takes them off.
    for (BattleUnit* unit : PlayerArmyManager::Instance().AllUnits()) {
        Run().AddEquipment(unit->UnitEquipmentMgr().GetAvailableEquipments());
        unit->UnitEquipmentMgr().UnloadAllEquipment();
    }
    for (const bool mustSuit : {true, false}) {
        // Runs backwards, so that removing a piece shifts only entries that have already been
        // visited.
        for (int index = static_cast<int>(Run().EquipmentList().size()) - 1; index >= 0; --index) {
            const DataEquipment& piece = *TableEquipment::Instance().GetData(Run().EquipmentList()[index]);
            const auto wearer = std::ranges::find_if(army, [&](BattleUnit* unit) {
                return std::ssize(unit->UnitEquipmentMgr().GetAvailableEquipments()) < EquipmentManager::SLOT_COUNT &&
                       (!mustSuit || Suits(*unit, piece.EquipmentType));
            });
            // The piece stays in the run's list, for the second pass or for a later level.
            if (wearer == army.end()) continue;
            (*wearer)->UnitEquipmentMgr().AppendEquipment(piece.EquipmentID);
            Run().RemoveEquipment(index);
        }
    }
}

}  // namespace

void AutoPlayer::StartChapter(int chapterID) {
    EnterLevel([chapterID] {
        BattleChapter::Instance().StartChapter(chapterID, true);
        ProcedureManager::Instance().ChangeProcedure<ProcedureChapter>(true);
    });
}

void AutoPlayer::StartEndless() {
    // Reached only after two answers: the ranking's, which sends the start request, and that
    // request's own. EnterLevel's wait covers both. After a refusal nothing changes the level, so
    // that wait ends in an exception.
    const auto onAnswer = [](int refusal) {
        if (refusal != 0) return;
        BattleEndless::Instance().StartEndless(true);
        ProcedureManager::Instance().ChangeProcedure<ProcedureEndless>(true);
    };
    // The request names the week, which the ranking tells.
    const auto enter = [this, onAnswer](const auto& /*ranking*/) {
        ProtocolUtils::StartEndless(EndlessStartKind::FreeEntry, {this, onAnswer});
    };
    EnterLevel([&] { EndlessRankManager::Instance().RankInfoGet({this, enter}); });
}

AutoPlayer::LevelReport AutoPlayer::PlayLevel() {
    // Read first, because the next level may be the current one by the end of the call.
    LevelReport report{.Type = LevelManager::Instance().CurConfig().LevelType};
    AnswerPopups();
    if (report.Type == LevelType::Shop) {
        Shop(report);
        return report;
    }

    while (MergeOnce()) ++report.Merges;
    // Taken only after the last merge, since merging uses up units and earlier pointers might not
    // outlive it.
    const std::vector<BattleUnit*> army = FieldArmy();
    HandOutEquipment(army);
    PlayerArmyManager::Instance().Save();
    Step(IDLE_STEP);
    report.Fielded = static_cast<int>(army.size());
    // The army is sorted by level, so its front is the highest. It must hold at least one unit.
    report.TopUnitLevel = army.front()->Level();
    Fight(report);
    TakeReward();
    return report;
}

void AutoPlayer::Step(float seconds) {
    mGame.App().Step(seconds);
    Stepped();
}

void AutoPlayer::WaitUntil(const char* what, const std::function<bool()>& condition) {
    // The condition is tested before the first step, so one that already holds costs no frame.
    for (float waited = 0; !condition(); waited += IDLE_STEP) {
        if (waited > PATIENCE) throw std::runtime_error(Format("waited in vain for {0}", what));
        Step(IDLE_STEP);
    }
}

void AutoPlayer::EnterLevel(const std::function<void()>& leave) {
    // This reference has to turn null before the wait can end. Without it, the battle panel of the
    // level being left could pass for that of the next.
    const Ref<MapGrids> oldMap = BattleField::Instance().Map();
    leave();
    WaitUntil("the next level",
              [&] { return !oldMap && Opened<UIPanelBattle>() && !SceneManager::Instance().IsLoading(); });
    mIsRunOver = false;
}

void AutoPlayer::AnswerPopups() {
    while (const Ref<UIPopLogic> popup = TopPopup()) {
        if (const auto blessings = popup.As<UIPanelBlessChoose>()) {
            blessings->ForceClick(0);
        } else {
            popup->PopOut();
        }
        // Until the popup has closed, TopPopup could find it again and it would be answered twice.
        WaitUntil("a popup to close", [&] { return !popup->IsOpened(); });
    }
}

int AutoPlayer::ChooseUnit(const std::vector<int>& offers) const {
    if (mOptions.Picks == Style::Plain) return 0;
    // Among equal wishes the first offer wins.
    return static_cast<int>(std::ranges::max_element(offers, {}, WishFor) - offers.begin());
}

void AutoPlayer::Shop(LevelReport& report) {
    const Ref<BattleShopList> shelf = mGame.Get<BattleShopList>("BattleShopList@Main");
    // Chooses anew after each purchase, because the coins and the copies held have changed. A
    // result of -1 ends the loop.
    for (int index = 0; (index = ChooseGoods(*shelf)) >= 0; ++report.Purchases) {
        shelf->Cells().at(index)->DelBuy(index);
        WaitUntil("a purchase", [&] { return shelf->Goods(index).IsSoldOut; });
    }
    report.IsWon = true;
    EnterLevel([] { Opened<UIPanelBattle>()->OnClickStart(); });
}

int AutoPlayer::ChooseGoods(const BattleShopList& shelf) const {
    // Equipment ranks with a first level 2 unit, and being later on the shelf, just behind it.
    constexpr int WISH_FOR_EQUIPMENT = 2;
    int best = -1, bestWish = 0;
    for (int index = 0; index < shelf.Count(); ++index) {
        const BattleGoodsItem& goods = shelf.Goods(index);
        if (goods.IsSoldOut || goods.IsADGet || goods.GoodsPrice > Run().Coin()) continue;
        if (mOptions.Picks == Style::Plain) return index;
        const int wish = goods.GoodsType == BattleGoodsType::Unit ? WishFor(goods.GoodsParam) : WISH_FOR_EQUIPMENT;
        // Only a greater wish replaces the best, so the earlier of two equals is kept. A second
        // copy of a level 1 unit, at 3, beats equipment.
        if (wish > bestWish) std::tie(best, bestWish) = std::pair(index, wish);
    }
    return best;
}

bool AutoPlayer::MergeOnce() {
    const std::vector<BattleUnit*> units = PlayerArmyManager::Instance().AllUnits();
    // One merge a call: PlayLevel repeats it until nothing is upgradable, so a merged unit can
    // serve in a further merge.
    const auto found = std::ranges::find_if(units, GameUtils::IsUpgradable, &BattleUnit::UnitID);
    if (found == units.end()) return false;

    BattleUnit* base = *found;
    const auto popup = BQUtils::OpenPanel<UIPanelUnitUpgrade>({.BaseLevel = base->Level()});
    // The base is itself one of the copies, so only the others are asked for. It is upgraded
    // through its card if it is in the hand, or else through its cell.
    const auto merge = [base](int upgradeID) {
        if (UnitCard* card = CardOf(base)) return card->UpgradeUnit(upgradeID, COPIES_PER_MERGE - 1);
        Map().GetCell(base->Coord)->UpgradeUnit(upgradeID, COPIES_PER_MERGE - 1);
    };
    popup->DelChoose = {this, merge};
    Step(IDLE_STEP);
    popup->ForceClick(ChooseUnit(popup->Offers()));
    WaitUntil("a merge", [&] { return !popup->IsOpened(); });
    return true;
}

void AutoPlayer::Fight(LevelReport& report) {
    BattleField& field = BattleField::Instance();
    // Subscribed before the start, so that the result cannot be missed.
    field.DelOver += {this, [this](bool isWin) { mIsFightWon = isWin; }};
    Opened<UIPanelBattle>()->OnClickStart();
    if (!field.IsInBattle()) throw std::runtime_error("the fight did not start");
    // Copies of both sides as they stand at the start, so that HealthShare still counts units that
    // fall later.
    const BattleField::Units army = field.PlayerUnits(), opponents = field.OpponentUnits();
    for (; field.IsInBattle(); report.Seconds += mOptions.FightStep) {
        if (report.Seconds > LONGEST_FIGHT) throw std::runtime_error("the fight does not end");
        Step(mOptions.FightStep);
    }
    report.IsWon = mIsFightWon;
    report.Margin = mIsFightWon ? HealthShare(army) : -HealthShare(opponents);
}

void AutoPlayer::TakeReward() {
    WaitUntil("the reward", [] { return TopPopup() != nullptr; });
    Step(IDLE_STEP);
    if (const auto units = Opened<UIPanelUnitChoose>()) {
        // The click happens inside EnterLevel, which has to note the old map before the choice
        // leaves it.
        EnterLevel([&] { units->ForceClick(ChooseUnit(units->Offers())); });
    } else if (const auto pieces = Opened<UIPanelEquipmentChoose>()) {
        EnterLevel([&] { pieces->ForceClick(0); });
    } else {
        // Neither choice is open, so the run has ended. Another run must be started before
        // PlayLevel is called again.
        mIsRunOver = true;
    }
}

}  // namespace threefold
