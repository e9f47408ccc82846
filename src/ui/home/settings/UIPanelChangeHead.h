#pragma once

#include <vector>

#include "framework/dialogs/DismissablePopup.h"
#include "ui/home/handbook/FoldingList.h"

namespace threefold {

class Image;
class WebImage;

// One head to pick.
class HeadCell : public Component {
    COMPONENT(HeadCell, Component, mBtnClick, mImgHeadIcon, mWimHead, mGobSelected, mGobInUse)

public:
    // With the head's id.
    Delegate<void(int)> DelClick;

    void ConfigCell(int headID, bool isCurrent);
    int HeadID() const { return mHeadID; }
    void SetSelected(bool isSelected) { mGobSelected->SetActive(isSelected); }

private:
    void Awake() override;
    void OnClick() { DelClick(mHeadID); }

    Ref<Button> mBtnClick;
    Ref<Image> mImgHeadIcon;
    Ref<WebImage> mWimHead;
    Ref<Node> mGobSelected, mGobInUse;
    int mHeadID = 0;
};

// The heads of one group.
class HeadList : public FoldingList {
    COMPONENT(HeadList, FoldingList)

public:
    // With the head's id.
    Delegate<void(int)> DelSelected;

    // Marks that head, if the group has it, and no other.
    void ShowSelection(int headID);

private:
    void FillCell(Node& node, int index) override;
};

class UIViewChangeHead : public DismissableView {
public:
    Ref<FoldingGroups> Ctn_List;
    Ref<Button> Btn_Sure;

    void RegistView() override;
};

// The head picker: the built-in heads, and before them the picture of the sign-in account if it has one.
class UIPanelChangeHead : public DismissablePopup<UIDataBase, UIViewChangeHead> {
public:
    void OnInit() override;
    void OnOpen() override;

private:
    void OnSelected(int headID);
    void OnClickSure();

    std::vector<Ref<HeadList>> mHeadGroup;
    int mCurSelectedHeadID = 0;
};

}  // namespace threefold
