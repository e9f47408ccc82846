/*
 * Shows treasures as cells, in a list or singly. TreasureList gathers the table's rows in
 * BeforeLoad and fills each cell with a row and the player's count and star. A tap travels from
 * the cell's DelClick to the list's DelChoose.
 */
#include "ui/battle/treasures/TreasureCells.h"

#include <algorithm>

#include "data/Const.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "framework/widgets/StarShower.h"
#include "ui/battle/cells/CellUtils.h"
#include "ui/battle/summon/RewardEffects.h"

namespace threefold {

REGISTER_COMPONENT(TreasureCell)
REGISTER_COMPONENT(TreasureList)

void TreasureCell::Awake() {
    UIUtils::BindBtn(mBtnClick, {this, &TreasureCell::OnClick});
}

void TreasureCell::OnClick() {
    // Until ConfigCell has run there is no treasure, and a tap does nothing.
    if (mData) DelClick(mData->TreasureID);
}

void TreasureCell::ConfigCell(const DataTreasure& treasure, int count, int star) {
    // Keeps a pointer to the row and no copy, so the row must outlive the cell's use of it.
    mData = &treasure;
    BQUtils::LoadRes(mImgBg, Const::Name::GetQualityBg(treasure.TreasureQuality));
    BQUtils::LoadRes(mImgIcon, treasure.TreasureIcon);
    mTxtCount->SetText(CellUtils::CopiesText(count));
    mStar->SetCount(star);
    SetLocked(count <= 0);

    // Takes the player's own star, which may differ from the star shown. It indexes the prices:
    // with prices 2 and 4, star 1 needs 4 copies, and star 2 has no further price.
    const int ownStar = PlayerData::Instance().GetTreasureInfo(treasure.TreasureID)->Star;
    // A damaged save can hold a star below zero, which has no price.
    const bool hasPrice = ownStar >= 0 && ownStar < std::ssize(treasure.UpgradePrice);
    mGobRD->SetActive(hasPrice && count >= treasure.UpgradePrice.at(ownStar));

    if (mTxtName) LanguageExtension::SetText(mTxtName, Const::Name::GetTreasureName(treasure.TreasureID));
    if (mGlow) mGlow->SetQuality(treasure.TreasureQuality);
}

void TreasureList::BeforeLoad() {
    // Refilled on each load, because the filter erases rows and what the player owns or has
    // slotted may have changed.
    mDataList = TableTreasure::Instance().GetAll();
    if (FilterLocked) {
        std::erase_if(mDataList, [&player = PlayerData::Instance()](const DataTreasure* treasure) {
            const int id = treasure->TreasureID;
            return player.GetTreasureCount(id) <= 0 || std::ranges::count(player.TreasureSlotIDs(), id) > 0;
        });
    }
}

void TreasureList::ConfigCell(TreasureCell& cell) {
    const DataTreasure& treasure = *mDataList[cell.Index()];
    // Without the filter this also reads treasures that are not owned, so each row needs a record
    // in the player's data.
    const TreasureInfo& info = *PlayerData::Instance().GetTreasureInfo(treasure.TreasureID);
    cell.GetNode()->SetName(Format("Treasure@{0}", treasure.TreasureID));
    cell.DelClick = {this, &TreasureList::OnClickCell};
    cell.ConfigCell(treasure, info.Count, info.Star);
}

}  // namespace threefold
