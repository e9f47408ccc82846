#pragma once

#include "framework/widgets/ListView.h"

namespace threefold {

class Button;
class Image;
class Text;

// A blessing's large card. In the offer it is the button that takes the blessing.
class BlessItem : public Component {
    COMPONENT(BlessItem, Component, mImgBg, mImgIcon, mImgCard, mTxtName, mTxtDesc, mTxtNextDesc, mTxtCount, mBtnChoose,
              mGobNext)

public:
    Delegate<void(int)> DelChoose;  // With the blessing id.

    void Init(int blessID, int count);
    int BlessID() const { return mBlessID; }
    void OnClickChoose() { DelChoose(mBlessID); }

protected:
    void Awake() override;

private:
    Ref<Image> mImgBg, mImgIcon;
    Ref<Text> mTxtName, mTxtDesc;
    // A template may leave these out.
    Ref<Image> mImgCard;
    Ref<Text> mTxtNextDesc, mTxtCount;
    Ref<Button> mBtnChoose;
    Ref<Node> mGobNext;
    int mBlessID = 0;
};

// A blessing's picture and how often it has stacked. With a button it opens the list of all that the run holds.
class BlessIcon : public Component {
    COMPONENT(BlessIcon, Component, mBtnClick, mImgBg, mImgIcon, mTxtCount)

public:
    // An id of 0 or less shows nothing.
    void Init(int blessID, int count);
    void OnClick();

protected:
    void Awake() override;

private:
    Ref<Button> mBtnClick;
    Ref<Image> mImgBg, mImgIcon;
    Ref<Text> mTxtCount;
};

// A held blessing in a list: its icon and, where the template has them, its name and description.
class BlessCell : public ListCell {
    COMPONENT(BlessCell, Component, mIcon, mTxtName, mTxtDesc)

public:
    void ConfigCell(int blessID, int count);

private:
    Ref<BlessIcon> mIcon;
    Ref<Text> mTxtName, mTxtDesc;
};

// The blessings that the run holds.
class BlessList : public ListView<BlessCell> {
    COMPONENT(BlessList, IListView, ToTailAfterLoad)

public:
    bool ToTailAfterLoad = false;

    int Count() const override;

protected:
    void AfterLoad() override;
    void ConfigCell(BlessCell& cell) override;
};

}  // namespace threefold
