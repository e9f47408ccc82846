#pragma once

#include "data/tables/GameEnums.h"
#include "framework/widgets/ListView.h"
#include "net/wire/ItemPairs.h"

namespace threefold {

class Button;
class Image;
class Text;

// Shows one reward without granting it. A tap opens the details of the item, the treasure or the hero.
class RewardCell : public ListCell {
    COMPONENT(RewardCell, Component, mBtnClick, mGobTaken, mImgBg, mImgCommonIcon, mImgHeroIcon, mImgTreasureIcon,
              mTxtCount)

public:
    // When set, a tap runs this instead.
    Action DelClick;

    void ConfigCell(int itemID, int count);
    void SetTaken(bool isTaken);
    void OnClick();

private:
    void Awake() override;

    Ref<Button> mBtnClick;
    Ref<Node> mGobTaken;
    Ref<Image> mImgBg, mImgCommonIcon, mImgHeroIcon, mImgTreasureIcon;
    Ref<Text> mTxtCount;
    int mItemID = 0;
    ItemType mItemType = ItemType::None;
};

class RewardList : public ListView<RewardCell> {
    COMPONENT(RewardList, IListView)

public:
    void LoadRewards(ItemPairs rewardList, bool taken = false);
    int Count() const override { return static_cast<int>(mRewardList.size()); }

private:
    void ConfigCell(RewardCell& cell) override;

    ItemPairs mRewardList;
    bool mTaken = false;
};

}  // namespace threefold
