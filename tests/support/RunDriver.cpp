/*
 * Puts a battle at a chosen point and gives tests the nodes and texts on its screen. Enter writes
 * the run's state first and only then starts the chapter's procedure. The lookups read the live
 * field and panel, so they need a battle that is already on screen. The gestures turn a node into
 * a screen point and send it through the inherited input calls.
 */
#include "support/RunDriver.h"

#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/run/BattleChapter.h"
#include "battle/unit/BattleUnit.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "engine/canvas/Text.h"
#include "engine/render/Camera.h"
#include "framework/flow/ProcedureChapter.h"
#include "framework/helpers/BQUtils.h"
#include "framework/kernel/BQGame.h"
#include "standin/server/StandInServer.h"
#include "support/ServerRuns.h"
#include "ui/battle/cells/EquipmentCard.h"
#include "ui/battle/hand/EquipmentOpList.h"
#include "ui/battle/hand/UnitCard.h"
#include "ui/battle/hand/UnitOpList.h"
#include "ui/battle/screen/UIPanelBattle.h"

namespace threefold {

void RunDriver::Enter(const Setup& setup) {
    WaitForBattle();
    BattleChapter::Instance().StartChapter(PlayerData::FIRST_CHAPTER_ID, true);
    // Starting the chapter comes first, so that these cards, equipment, coins and level land on
    // the new run.
    Run().SaveCards(setup.Cards);
    Run().AddEquipment(setup.Equipment);
    Run().SetCoin(setup.Coins);
    Run().SetCurLevelIndex(setup.Level);
    if (!BQGame::GetSettings<GameSettings>().IsLocalTest) {
        Server().WithAccount(AccountName(), [&](standin::Account& account) {
            PlaceServerRun(account, RunKind::Chapter, setup.Level, PlayerData::FIRST_CHAPTER_ID);
        });
    }
    ProcedureManager::Instance().ChangeProcedure<ProcedureChapter>(true);
    WaitForBattle();
}

void RunDriver::QuitAndContinue() {
    Restart();
    WaitForHome();
    Tap("UIPanelChapter/Btn@Start");
    WaitForBattle();
    Wait(1);
}

Node* RunDriver::Cell(Vec2i coord) const {
    return BattleField::Instance().Map()->GetCell(coord)->GetNode();
}

BattleUnit* RunDriver::UnitAt(Vec2i coord) const {
    return BattleField::Instance().Map()->GetCell(coord)->MyUnit();
}

std::vector<int> RunDriver::HandUnitIDs() const {
    std::vector<int> ids;
    for (const UnitCard* card : BQUtils::GetPanel<UIPanelBattle>()->UnitOL()->GetAllCards())
        ids.push_back(card->MyUnit()->UnitID);
    return ids;
}

Node* RunDriver::UnitCardAt(int index) const {
    return BQUtils::GetPanel<UIPanelBattle>()->UnitOL()->GetAllCards().at(index)->Rct();
}

Node* RunDriver::EquipmentCardAt(int index) const {
    return BQUtils::GetPanel<UIPanelBattle>()->EquipmentOL()->GetAllCards().at(index)->MyRct();
}

Vec2 RunDriver::PointOf(const Node* node) {
    return ScreenRectOf(*node).Center();
}

std::string RunDriver::TextAt(std::string_view path) const {
    return Get<Text>(path)->GetText();
}

// Neither end goes through Reach, so both nodes must already be in place. The second centre is
// read after the wait, in case the press has moved things. The finger stays down until the caller
// releases it.
void RunDriver::Hold(const Node* from, const Node* to) {
    Press(PointOf(from));
    Wait(0.2f);
    MoveTo(PointOf(to));
    Step(2);
}

void RunDriver::DoubleTap(const Node* node) {
    Wait(0.5f);
    // Taken before the first tap, which may move or remove the node; the second tap needs only the
    // point.
    const Vec2 point = PointOf(node);
    Tap(node);
    Step(2);
    TapAt(point);
}

}  // namespace threefold
