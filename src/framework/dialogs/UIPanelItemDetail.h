#pragma once

#include "framework/services/UIPanelPop.h"

namespace threefold {

class Button;
class Image;
class Text;
struct DataItem;

struct UIDataItemDetail {
    int ItemID = 0;
};

class UIViewItemDetail : public UIViewBase {
public:
    Ref<Button> Btn_Mask, Btn_Close;
    Ref<Image> Img_Icon;
    Ref<Text> Txt_Name, Txt_Desc, Txt_Tip;

    void RegistView() override;
};

// Describes one item of the item table. For an id that the table lacks it closes again before it is seen.
class UIPanelItemDetail : public UIPanelPop<UIDataItemDetail, UIViewItemDetail> {
public:
    void OnInit() override;
    void OnOpen() override;

private:
    const DataItem* mItemData = nullptr;
};

}  // namespace threefold
