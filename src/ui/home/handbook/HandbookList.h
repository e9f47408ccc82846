#pragma once

#include "ui/home/handbook/FoldingList.h"

namespace threefold {

class Button;
class Image;

// A unit's figure, which opens its details.
class HandbookCell : public Component {
    COMPONENT(HandbookCell, Component, mBtnClick, mImgBg, mCtnAvatar)

public:
    // The cell keeps the first figure that it is given.
    void ConfigUnit(int unitID);

private:
    void Awake() override;
    void OnFigureLoaded(Node* prototype);
    void OnClick();

    Ref<Button> mBtnClick;
    Ref<Image> mImgBg;
    Ref<Node> mCtnAvatar, mDisplayAvatar;
    int mID = 0;
};

// The units of one level.
class HandbookList : public FoldingList {
    COMPONENT(HandbookList, FoldingList)

private:
    void FillCell(Node& cell, int index) override { cell.GetComponent<HandbookCell>()->ConfigUnit(mIDList[index]); }
};

}  // namespace threefold
