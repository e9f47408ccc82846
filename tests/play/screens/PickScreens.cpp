/*
 * Lists samples for the panels that open during a battle: choices, merges, obtained items, details
 * and blessings. A body first puts the run's data into the state its panel needs, then opens the
 * panel through BQUtils with the parameters that select its content. All of them act on the same
 * run, so units, equipment and blessings changed by one sample remain for the next, and the order
 * of definition matters.
 */
#include "battle/run/BattleData.h"
#include "battle/run/PlayerArmyManager.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/BonusTables.h"
#include "framework/helpers/BQUtils.h"
#include "net/features/EquipmentAwakeManager.h"
#include "play/screens/ScreenCatalog.h"
#include "ui/battle/blessings/UIPanelBlessBrowser.h"
#include "ui/battle/blessings/UIPanelBlessChoose.h"
#include "ui/battle/blessings/UIPanelBlessDetail.h"
#include "ui/battle/details/UIPanelAttrDetail.h"
#include "ui/battle/details/UIPanelEquipmentBag.h"
#include "ui/battle/details/UIPanelEquipmentDetail.h"
#include "ui/battle/details/UIPanelUnitDetail.h"
#include "ui/battle/picks/UIPanelEquipmentChoose.h"
#include "ui/battle/picks/UIPanelEquipmentObtain.h"
#include "ui/battle/picks/UIPanelUnitChoose.h"
#include "ui/battle/picks/UIPanelUnitObtain.h"
#include "ui/battle/picks/UIPanelUnitUpgrade.h"

namespace threefold {
namespace {

// Gives the first unit of the live army, so the army must not be empty when a sample calls it. The
// army keeps the unit; callers just borrow it.
BattleUnit* SampleUnit() {
    return PlayerArmyManager::Instance().AllUnits().at(0);
}

}  // namespace

SCREEN_SAMPLE(PickUnit, Battle) {
    BQUtils::OpenPanel<UIPanelUnitChoose>();
}

SCREEN_SAMPLE(PickEquipment, Battle) {
    BQUtils::OpenPanel<UIPanelEquipmentChoose>();
}

SCREEN_SAMPLE(PickBlessing, Battle) {
    BQUtils::OpenPanel<UIPanelBlessChoose>();
}

SCREEN_SAMPLE(PickMergeLow, Battle) {
    BQUtils::OpenPanel<UIPanelUnitUpgrade>({.BaseLevel = 1});
}

// One skill beside two.
SCREEN_SAMPLE(PickMergeUneven, Battle) {
    constexpr int STORMCALLER = 110302, SCALEBLADE = 110308;
    // Has to come before the panel opens, and its first argument has to match the BaseLevel below,
    // 2 in both places, for the two named units to be what is offered.
    BattleData::Instance().KeepMergeOffers(2, {STORMCALLER, SCALEBLADE});
    BQUtils::OpenPanel<UIPanelUnitUpgrade>({.BaseLevel = 2});
}

SCREEN_SAMPLE(PickMergeHigh, Battle) {
    BQUtils::OpenPanel<UIPanelUnitUpgrade>({.BaseLevel = 3});
}

SCREEN_SAMPLE(PickUnitObtain, Battle) {
    BQUtils::OpenPanel<UIPanelUnitObtain>({.UnitID = 110203});
}

SCREEN_SAMPLE(PickEquipmentObtain, Battle) {
    BQUtils::OpenPanel<UIPanelEquipmentObtain>({.EquipmentID = 23201});
}

SCREEN_SAMPLE(PickEquipmentBag, Battle) {
    BattleData::Instance().AddEquipment({22101, 22203, 22302, 23101, 23303});
    BQUtils::OpenPanel<UIPanelEquipmentBag>();
}

SCREEN_SAMPLE(PickLiveUnitDetail, Battle) {
    // The change is made on the live unit, not on a copy, so PickAttrDetail, which later takes the
    // same first unit, finds it still equipped.
    SampleUnit()->UnitEquipmentMgr().ChangeEquipment(0, 22103);
    BQUtils::OpenPanel<UIPanelUnitDetail>(
        {.DisplayUnit = SampleUnit(), .OpType = UnitOpType::Upgrade, .ShowAttrDetail = true});
}

SCREEN_SAMPLE(PickShopUnitDetail, Battle) {
    // Builds the view from a unit id instead of a live unit, so nothing in the army is touched.
    // The operation and price are filled in afterwards, as ViewOf is told just the id.
    UIDataUnitDetail data = UIDataUnitDetail::ViewOf(110401);
    data.OpType = UnitOpType::Buy;
    data.Price = 150;
    BQUtils::OpenPanel<UIPanelUnitDetail>(data);
}

SCREEN_SAMPLE(PickAttrDetail, Battle) {
    BQUtils::OpenPanel<UIPanelAttrDetail>({.DisplayUnit = SampleUnit()});
}

SCREEN_SAMPLE(PickEquipmentDetail, Battle) {
    BQUtils::OpenPanel<UIPanelEquipmentDetail>({.EquipmentID = 22103, .OpType = EquipmentOpType::Buy, .Price = 30});
}

SCREEN_SAMPLE(PickAwakenedDetail, Battle) {
    const TableAffix& affixes = TableAffix::Instance();
    EquipmentAwakeData awakened{.EquipmentID = 23302};
    // Takes the first, fifth and last rows of the affix table, so the table needs at least five
    // rows. Each affix gets the lowest value its row allows.
    for (const int row : {0, 4, affixes.Count() - 1})
        awakened.CurAffixList.push_back({.AffixID = affixes[row]->AffixID, .AttrValue = affixes[row]->MinAttrVal});
    // The panel below is told just the equipment id, so the awakened affixes must be stored under
    // that id before it opens.
    EquipmentAwakeManager::Instance().UpDateEquipmentAwakeData(awakened);
    BQUtils::OpenPanel<UIPanelEquipmentDetail>({.EquipmentID = 23302});
}

SCREEN_SAMPLE(PickBlessBrowserEmpty, Battle) {
    // Blessings gained earlier in the run would otherwise fill the list that this sample wants
    // empty.
    BattleData::Instance().ClearBless();
    BQUtils::OpenPanel<UIPanelBlessBrowser>();
}

SCREEN_SAMPLE(PickBlessBrowser, Battle) {
    // 500018 is added twice, so the browser also has a repeated blessing to show.
    for (const int id : {500001, 500018, 500018, 500027, 500028}) BattleData::Instance().AddBless(id);
    BQUtils::OpenPanel<UIPanelBlessBrowser>();
}

SCREEN_SAMPLE(PickBlessDetail, Battle) {
    BQUtils::OpenPanel<UIPanelBlessDetail>({.BlessID = 500011, .Count = 2});
}

}  // namespace threefold
