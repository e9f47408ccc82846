#pragma once

#include <vector>

#include "framework/widgets/ListView.h"
#include "ui/battle/cells/EquipmentOpType.h"

namespace threefold {

class Button;
class EquipmentIcon;
class Image;
class Text;

// A piece of equipment with a button to look at it and one to act on it.
class EquipmentCell : public ListCell {
    COMPONENT(EquipmentCell, Component, mIcon, mBtnCheck, mBtnChoose, mCtnOp, mTxtSellPrice, mTxtName, mImgCard)

public:
    // Both with the cell's index.
    Delegate<void(int)> DelCheck;
    Delegate<void(int)> DelChoose;

    void ConfigCell(int equipmentID, EquipmentOpType opType);
    int EquipmentID() const { return mEquipmentID; }
    void OnClickCheck() { DelCheck(Index()); }
    void OnClickChoose() { DelChoose(Index()); }

protected:
    void Awake() override;

private:
    Ref<EquipmentIcon> mIcon;
    Ref<Button> mBtnCheck, mBtnChoose;
    Ref<Node> mCtnOp;
    Ref<Text> mTxtSellPrice;
    // A template may leave these out.
    Ref<Text> mTxtName;
    Ref<Image> mImgCard;
    int mEquipmentID = 0;
};

// Lists the equipment that it was given, or else the run's bag.
class EquipmentList : public ListView<EquipmentCell> {
    COMPONENT(EquipmentList, IListView, OpType)

public:
    Delegate<void(int)> DelChoose;  // With the index in the list.
    EquipmentOpType OpType = EquipmentOpType::None;

    void LoadList(std::vector<int> equipmentIDs);
    void LoadData() override;
    int Count() const override { return static_cast<int>(mEquipmentList.size()); }

protected:
    void ConfigCell(EquipmentCell& cell) override;

private:
    void OnCheck(int index);
    void OnChoose(int index) { DelChoose(index); }

    std::vector<int> mEquipmentList;
    bool mShowsBag = true;
    int mCurChooseIdx = -1;
};

}  // namespace threefold
