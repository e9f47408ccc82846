#pragma once

#include "framework/widgets/ListView.h"

namespace threefold {

class Button;
class Image;
class Text;

// A blessing's picture and how often it has stacked. With a button, a tap opens the list of all that the run holds.
class BlessIcon : public Component {
    COMPONENT(BlessIcon, Component, mBtnClick, mImgBg, mImgIcon, mTxtCount)

public:
    // An id of 0 or less shows nothing.
    void Init(int blessID, int count);
    void OnClick();

private:
    void Awake() override;

    Ref<Button> mBtnClick;
    Ref<Image> mImgBg, mImgIcon;
    Ref<Text> mTxtCount;
};

// A held blessing; its template may go without either text.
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

private:
    void ConfigCell(BlessCell& cell) override;
    void AfterLoad() override;
};

}  // namespace threefold
