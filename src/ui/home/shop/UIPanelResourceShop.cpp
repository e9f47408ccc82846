/*
 * Lists goods that are bought through the store or, for daily free ones, delivered after a video.
 * The panel hands its goods to the list, which wraps each in a shared record and lets recycled
 * rows draw them. Both ways of getting a good meet in Purchase, and OnDelivered then marks the
 * record and redraws the row that shows it. Callbacks hold the record itself, since their row may
 * show another good by then.
 */
#include "ui/home/shop/UIPanelResourceShop.h"

#include "data/Const.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/dialogs/RewardList.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/NodeSize.h"
#include "framework/helpers/ShowOnly.h"
#include "framework/helpers/Utilities.h"
#include "framework/services/LanguageExtension.h"
#include "sdk/game/IAPManager.h"
#include "sdk/game/SDKManager.h"
#include "ui/home/shop/GoodsOffer.h"

namespace threefold {

REGISTER_COMPONENT(ResourceShopCellView)
REGISTER_COMPONENT(ResourceShopList)
REGISTER_COMPONENT(UIPanelResourceShop)

namespace {

// A shop with this many goods gets a taller window.
constexpr std::size_t MANY_GOODS = 4;

bool IsFree(const ResourceShopCellData& good) {
    return good.MoneyType == IAPManager::MONEY_DAILY_FREE;
}

}  // namespace

void ResourceShopCellView::Awake() {
    UIUtils::BindBtn(Btn_Buy, {this, &ResourceShopCellView::OnClickBuy});
    UIUtils::BindBtn(Btn_Free, {this, &ResourceShopCellView::OnClickFree});
}

void ResourceShopCellView::SetData(ShopGood shown) {
    mData = std::move(shown);
    // Exactly one of three things shows: the buy button for a paid good, the video button for a
    // free good not yet taken, or the taken mark for a free good already taken.
    const ResourceShopCellData& good = *mData;
    const ItemType type = ItemTypeOf(good.ItemID);
    LanguageExtension::SetLangText(Tex_Title, IsFree(good) ? "ResourceShop_Title" : Format("ResourceShop_{0}", type));
    Rec_Item->ConfigCell(good.ItemID, good.RewardCount);
    BQUtils::LoadRes(Img_ResTyp, Const::Name::GetGiftResTypeIcon(type, good.Sort));
    Tex_Info->SetText(Format("x{0}", good.RewardCount));
    LanguageExtension::SetText(Tex_Price, SDKManager::Instance().GetPriceOfGoods(good.ID));
    // Sort chooses the quality picture here and also takes part in choosing the resource icon
    // above.
    ShowOnly(Gobs_Quality, good.Sort);

    Btn_Buy->GetNode()->SetActive(!IsFree(good));
    Btn_Free->GetNode()->SetActive(IsFree(good) && !good.IsTodayFreeGet);
    Gob_FreeTodayGet->SetActive(IsFree(good) && good.IsTodayFreeGet);
    // The hierarchy is checked and not just the button's own switch, so a button under a hidden
    // parent is not reported as shown.
    if (Btn_Free->GetNode()->ActiveInHierarchy()) SDKManager::Instance().LogRVBtnShow(SDKRVPos::RV_ShopGems);
    if (Btn_Buy->GetNode()->ActiveInHierarchy()) LogGoodsShown(good.ID);
}

void ResourceShopCellView::OnClickFree() {
    // Checked before the video, so that the player does not watch one while another order is still
    // being processed.
    if (IAPManager::Instance().IsOrderProcessing()) return UIUtils::ShowLangTips("Purchase_Processing");
    // The record is captured by value at the click; reading mData after the video could pick up a
    // different good.
    SDKManager::Instance().ShowRV(SDKRVPos::RV_ShopGems, {this, [this, good = mData] { Purchase(good); }});
}

void ResourceShopCellView::Purchase(const ShopGood& good) {
    IAPManager::Instance().PurchaseGood(good->ID, {this, [this, good] { OnDelivered(good); }});
}

void ResourceShopCellView::OnDelivered(const ShopGood& good) {
    // Set for paid goods too, but SetData looks at it only when the good is free.
    good->IsTodayFreeGet = true;
    if (IsFree(*good)) {
        const SDKParams params{{"Get_Type", std::string(EnumName(SDKRVPos::RV_ShopGems))},
                               {"Change_Num", good->RewardCount}};
        SDKManager::Instance().LogEvent(SDKEventName::Gems_Get, params);
    }
    // This row may have been reused, so the record is searched for among all rows under the same
    // parent. Pointers are compared, so equal values in another record do not match. If no row
    // shows the good, the mark in the record is still there when it is next drawn.
    for (const auto& row : GetNode()->Parent()->GetComponentsInChildren<ResourceShopCellView>()) {
        if (row->mData == good) row->SetData(good);
    }
}

void ResourceShopList::SetData(const std::vector<ResourceShopCellData>& goods) {
    std::vector<ShopGood> records;
    // Each record is a copy, so marks made on delivery go to the list's records and not to the
    // panel's mUIData.
    for (const ResourceShopCellData& good : goods) records.push_back(std::make_shared<ResourceShopCellData>(good));
    Load(std::move(records));
}

void UIViewResourceShop::RegistView() {
    DismissableView::RegistView();
    Bind(Rct_Bg, "Rct@Bg");
    Bind(ResourceShopList_ShowPanel, "ResourceShopList@ShowPanel");
}

void UIPanelResourceShop::OnInit() {
    DismissablePopup::OnInit();
    mUIView->ResourceShopList_ShowPanel->Init();
    // Measured once, before OnOpen adds anything, so that repeated openings start from the same
    // height.
    BG_Height = mUIView->Rct_Bg->Size().y;
}

void UIPanelResourceShop::OnOpen() {
    DismissablePopup::OnOpen();
    // Three goods keep the plain height; four or more add 150 once, and the list handles the rest.
    const float extra = mUIData.ShopCellDatas.size() >= MANY_GOODS ? Height_Offset : 0;
    SetHeight(*mUIView->Rct_Bg, BG_Height + extra);
    // The list is filled first and sent to its first entry afterwards, so the second delay must
    // stay the longer one. Both callbacks read mUIData and the view when they run.
    Utilities::SetByTime(0.1f, {this, [this] { mUIView->ResourceShopList_ShowPanel->SetData(mUIData.ShopCellDatas); }});
    Utilities::SetByTime(0.2f, {this, [this] { mUIView->ResourceShopList_ShowPanel->Skip2Target(0); }});
}

}  // namespace threefold
