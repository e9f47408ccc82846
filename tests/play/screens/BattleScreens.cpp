/*
 * Puts the game's battle screens up one at a time for the tour in EveryScreenTest. Panels are
 * opened directly with made-up data, so no battle has to be won or lost first, and BattleBoard
 * adds nothing to the battle.
 */
#include "battle/BattleTypes.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "play/screens/ScreenCatalog.h"
#include "ui/battle/screen/UIPanelAddSpeedUp.h"
#include "ui/battle/screen/UIPanelResult.h"
#include "ui/battle/shop/UIPanelBattleShop.h"

namespace threefold {

SCREEN_SAMPLE(BattleBoard, Battle) {}

SCREEN_SAMPLE(BattleHint, Battle) {
    UIUtils::ShowHints(BattleHint::FREE_SPACE);
}

SCREEN_SAMPLE(BattleShop, Battle) {
    BQUtils::OpenPanel<UIPanelBattleShop>();
}

SCREEN_SAMPLE(BattleSpeedUp, Battle) {
    BQUtils::OpenPanel<UIPanelAddSpeedUp>();
}

SCREEN_SAMPLE(BattleVictory, Battle) {
    BQUtils::OpenPanel<UIPanelResult>({.IsWin = true, .ChapterID = 9003, .DiamondReward = 240, .IsFirstPass = true});
}

// IsWin keeps its default here. With the tour's own 0.8 seconds, 2.3 pass before the check.
SCREEN_SAMPLE(BattleDefeat, Battle) {
    BQUtils::OpenPanel<UIPanelResult>({.ChapterID = 9003});
    game.Wait(1.5f);
}

SCREEN_SAMPLE(BattleEndlessOver, Battle) {
    BQUtils::OpenPanel<UIPanelResult>({.ChapterID = 1})->ShowResult(180, 45);
}

}  // namespace threefold
