#pragma once

#include <vector>

#include "framework/widgets/ListView.h"

namespace threefold {

class Button;
class Image;
class RewardGlow;
class StarShower;
class Text;
struct DataTreasure;

// A treasure's picture with its stars and its number of copies.
class TreasureCell : public ListCell {
    COMPONENT(TreasureCell, Component, mBtnClick, mImgBg, mImgIcon, mTxtCount, mGobLock, mGobRD, mStar, mTxtName, mGlow)

public:
    Delegate<void(int treasureID)> DelClick;

    void ConfigCell(const DataTreasure& treasure, int count, int star);
    void SetLocked(bool locked) { mGobLock->SetActive(locked); }

private:
    void Awake() override;
    void OnClick();

    Ref<Button> mBtnClick;
    Ref<Image> mImgBg, mImgIcon;
    Ref<Text> mTxtCount;
    Ref<Node> mGobLock, mGobRD;
    Ref<StarShower> mStar;
    // Only the results of a summon have these two.
    Ref<Text> mTxtName;
    Ref<RewardGlow> mGlow;
    const DataTreasure* mData = nullptr;
};

// The treasures of the table, owned or not.
class TreasureList : public ListView<TreasureCell> {
    COMPONENT(TreasureList, IListView)

public:
    Delegate<void(int treasureID)> DelChoose;
    // Lists only what the player owns and has not slotted.
    bool FilterLocked = false;

    int Count() const override { return static_cast<int>(mDataList.size()); }

protected:
    void BeforeLoad() override;
    void ConfigCell(TreasureCell& cell) override;

private:
    void OnClickCell(int treasureID) { DelChoose(treasureID); }

    std::vector<const DataTreasure*> mDataList;
};

}  // namespace threefold
