/*
 * Brings up the hero, treasure and guide screens over the home screen for the tour in
 * EveryScreenTest. Some samples tap their way in as a player would, while others open a panel
 * directly with IDs chosen here.
 */
#include "data/tables/LevelTables.h"
#include "framework/flow/UIPanelGuide.h"
#include "framework/helpers/BQUtils.h"
#include "play/screens/ScreenCatalog.h"
#include "ui/battle/heroes/UIPanelHeroChoose.h"
#include "ui/battle/heroes/UIPanelHeroDetail.h"
#include "ui/battle/heroes/UIPanelHeroObtain.h"
#include "ui/battle/treasures/UIPanelTreasureBag.h"
#include "ui/battle/treasures/UIPanelTreasureCheck.h"
#include "ui/battle/treasures/UIPanelTreasureDetail.h"
#include "ui/battle/treasures/UIPanelTreasureObtain.h"
#include "ui/battle/treasures/UIPanelTreasureReplace.h"

namespace threefold {

SCREEN_SAMPLE(HeroPage, Home) {
    game.Tap("BottomTab0");
    // The page gets half a second to come up before a hero on it is tapped.
    game.Wait(0.5f);
    game.Tap("Hero@400005");
}

SCREEN_SAMPLE(HeroChoose, Home) {
    BQUtils::OpenPanel<UIPanelHeroChoose>();
}

SCREEN_SAMPLE(HeroDetail, Home) {
    BQUtils::OpenPanel<UIPanelHeroDetail>({400003});
}

SCREEN_SAMPLE(HeroObtain, Home) {
    BQUtils::OpenPanel<UIPanelHeroObtain>({{{400005, 3}}});
    // The panel starts with a closed chest. The wait after opening it and the tour's 0.8 seconds
    // make 2.6 seconds before the check.
    game.Tap("UIChest@Hero/Btn@Open");
    game.Wait(1.8f);
}

SCREEN_SAMPLE(TreasurePage, Home) {
    game.Tap("BottomTab1");
    game.Wait(0.5f);
    game.Tap("Treasure@300017");
    // The order matters: this button belongs to the detail that the tap above opens, and the tab
    // is swapped only once the treasure has been equipped.
    game.Tap("UIPanelTreasureDetail/Btn@Equip");
    game.Tap("UIToggleSwap@Tab");
}

SCREEN_SAMPLE(TreasureDetail, Home) {
    BQUtils::OpenPanel<UIPanelTreasureDetail>({.TreasureID = 300019, .Star = 2, .OpType = TreasureOpType::Equip});
}

SCREEN_SAMPLE(TreasureObtain, Home) {
    BQUtils::OpenPanel<UIPanelTreasureObtain>(
        {{300001, 300013, 300004, 300020, 300006, 300003, 300014, 300002, 300017, 300010}});
    game.Tap("UIChest@Treasure/Btn@Open");
    // Skip is tapped right after the chest is opened, so the sample need not wait for ten
    // treasures.
    game.Tap("UIChest@Treasure/Btn@Skip");
}

SCREEN_SAMPLE(TreasureBag, Home) {
    BQUtils::OpenPanel<UIPanelTreasureBag>();
}

SCREEN_SAMPLE(TreasureReplace, Home) {
    BQUtils::OpenPanel<UIPanelTreasureReplace>();
}

SCREEN_SAMPLE(TreasureCheck, Home) {
    // The chapter must be in the table, since its row is dereferenced at once.
    const DataChapter& chapter = *TableChapter::Instance().GetData(9006);
    BQUtils::OpenPanel<UIPanelTreasureCheck>({.EnemyTreasureIDs = chapter.TreasureIDs,
                                              .EnemyTreasureStars = chapter.TreasureStars,
                                              .EnemyAttrIDs = chapter.AttrIDs,
                                              .EnemyAttrRatios = chapter.AttrRatios});
}

SCREEN_SAMPLE(Guide, Home) {
    const auto guide = BQUtils::OpenPanel<UIPanelGuide>();
    // The panel is open before its guide is set, and the guide is set before it is stepped.
    guide->InitGuide(1, -1);
    guide->NextStep({});
    game.Wait(0.5f);
}

}  // namespace threefold
