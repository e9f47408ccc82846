/*
 * Shows the icon, name, description and tip of one item. OnOpen looks up the row for the id in the
 * panel data and fills the view from it.
 */
#include "framework/dialogs/UIPanelItemDetail.h"

#include "data/Const.h"
#include "data/tables/EconomyTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelItemDetail)

void UIViewItemDetail::RegistView() {
    Bind(Btn_Mask, "Btn@Mask");
    Bind(Btn_Close, "Btn@Close");
    Bind(Txt_Name, "Txt@Name");
    Bind(Img_Icon, "IconBg/Img@Icon");
    Bind(Txt_Desc, "DescBg/Txt@Desc");
    Bind(Txt_Tip, "Txt@Tip");
}

void UIPanelItemDetail::OnInit() {
    UIPanelPop::OnInit();
    // A tap on the mask goes through Dismiss, the close button through PopOut.
    UIUtils::BindBtn(mUIView->Btn_Mask, {this, &UIPanelItemDetail::Dismiss});
    UIUtils::BindBtn(mUIView->Btn_Close, {this, &UIPanelItemDetail::PopOut});
}

void UIPanelItemDetail::OnOpen() {
    UIPanelPop::OnOpen();
    mItemData = TableItem::Instance().GetData(mUIData.ItemID);
    // The panel is still opening here, so the close is put off to the end of the frame. Returning
    // now also keeps the missing row from being read below.
    if (!mItemData) return AtEndOfFrame({this, &UIPanelItemDetail::Close});
    const int id = mItemData->Id;
    BQUtils::LoadRes(mUIView->Img_Icon, Const::Name::GetItemIcon(id));
    LanguageExtension::SetText(mUIView->Txt_Name, Const::Name::GetItemName(id));
    LanguageExtension::SetText(mUIView->Txt_Desc, Const::Name::GetItemDesc(id));
    LanguageExtension::SetText(mUIView->Txt_Tip, Const::Name::GetItemTip(id));
}

}  // namespace threefold
