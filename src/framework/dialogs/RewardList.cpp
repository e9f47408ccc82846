/*
 * Fills a list with reward cells and opens the matching detail panel when a cell is tapped.
 * LoadRewards stores the pairs and the taken flag, then the list view calls back into ConfigCell
 * for each cell it fills. The cell keeps the id and type it was given, and its click handler later
 * decides by them.
 */
#include "framework/dialogs/RewardList.h"

#include "data/Const.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/dialogs/UIPanelItemDetail.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/heroes/UIPanelHeroDetail.h"
#include "ui/battle/treasures/UIPanelTreasureDetail.h"

namespace threefold {

REGISTER_COMPONENT(RewardCell)
REGISTER_COMPONENT(RewardList)

namespace {

void ShowSprite(const Ref<Image>& image, const std::string& name) {
    image->GetNode()->SetActive(true);
    BQUtils::LoadRes(image, name);
}

}  // namespace

void RewardCell::Awake() {
    UIUtils::BindBtn(mBtnClick, {this, &RewardCell::OnClick});
}

void RewardCell::ConfigCell(int itemID, int count) {
    mItemID = itemID;
    mItemType = ItemTypeOf(itemID);
    mTxtCount->SetText(std::to_string(count));
    // All pictures are hidden first and only those that fit the type are shown again, so a cell
    // that is configured anew keeps nothing of its former reward.
    for (const auto& image : {mImgCommonIcon, mImgHeroIcon, mImgTreasureIcon, mImgBg})
        image->GetNode()->SetActive(false);

    if (mItemType == ItemType::Treasure) {
        const DataTreasure* treasure = TableTreasure::Instance().GetData(itemID);
        // An id that the table lacks leaves the count visible without any picture.
        if (!treasure) return;
        ShowSprite(mImgTreasureIcon, treasure->TreasureIcon);
        ShowSprite(mImgBg, Const::Name::GetQualityBg(treasure->TreasureQuality));
    } else if (mItemType == ItemType::HeroFragment) {
        const DataHero* hero = TableHero::Instance().GetData(itemID);
        if (!hero) return;
        ShowSprite(mImgHeroIcon, hero->HeroIcon);
        ShowSprite(mImgBg, Const::Name::GetQualityBg(hero->HeroQuality));
    } else if (mItemType != ItemType::None) {
        // Other items have a common icon and no quality background.
        ShowSprite(mImgCommonIcon, Const::Name::GetItemIcon(itemID));
    }
}

void RewardCell::SetTaken(bool isTaken) {
    mGobTaken->SetActive(isTaken);
}

void RewardCell::OnClick() {
    // DelClick replaces the details entirely. Without it, a cell of type None ignores the tap.
    if (DelClick) {
        DelClick();
    } else if (mItemType == ItemType::HeroFragment) {
        BQUtils::OpenPanel<UIPanelHeroDetail>({.HeroID = mItemID});
    } else if (mItemType == ItemType::Treasure) {
        BQUtils::OpenPanel<UIPanelTreasureDetail>({.TreasureID = mItemID, .Star = 0, .OpType = TreasureOpType::None});
    } else if (mItemType != ItemType::None) {
        BQUtils::OpenPanel<UIPanelItemDetail>({.ItemID = mItemID});
    }
}

void RewardList::LoadRewards(ItemPairs rewardList, bool taken) {
    // Both members must be set before LoadData, because Count and ConfigCell read them while the
    // list is built.
    mRewardList = std::move(rewardList);
    mTaken = taken;
    LoadData();
}

void RewardList::ConfigCell(RewardCell& cell) {
    const auto [itemID, count] = mRewardList[cell.Index()];
    cell.ConfigCell(itemID, count);
    cell.SetTaken(mTaken);
}

}  // namespace threefold
