/*
 * Shows equipment offers, either handed over by the opener or drawn here, and reports the one
 * picked. RefreshChosenList serves both the first showing and every re-roll, and mIsFirst tells it
 * which. mChosenList is the shared record: cells report only their slot, and the handlers look the
 * id up there. Re-rolls are paid for with videos, never with stored chances.
 */
#include "ui/battle/picks/UIPanelEquipmentChoose.h"

#include "battle/run/LevelManager.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/cells/EquipmentList.h"
#include "ui/battle/details/UIPanelEquipmentDetail.h"

namespace threefold {

namespace {

// The quality of each first offer, and the key of the first weight in a level's list.
constexpr int FIRST_QUALITY = 2;

}  // namespace

REGISTER_COMPONENT(UIPanelEquipmentChoose)

void UIViewEquipmentChoose::RegistView() {
    UIViewReroll::RegistView();
    Bind(Ctn_EquipmentCell, "Content/Bg/Ctn@EquipmentCell");
}

void UIPanelEquipmentChoose::OnInit() {
    OfferPopup::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Change, {this, &UIPanelEquipmentChoose::OnClickChange});
    mEquipments = CommonUtils::GetChildListFirstLayer<EquipmentCell>(mUIView->Ctn_EquipmentCell);
    for (int slot = 0; slot < std::ssize(mEquipments); ++slot) {
        // The cell reports this index back, so it must match the position in mChosenList.
        mEquipments[slot]->SetIndex(slot);
        mEquipments[slot]->DelCheck = {this, &UIPanelEquipmentChoose::OnCheckEquipment};
        mEquipments[slot]->DelChoose = {this, &UIPanelEquipmentChoose::OnChooseEquipment};
    }
}

void UIPanelEquipmentChoose::OnOpen() {
    OfferPopup::OnOpen();
    const bool isDrawn = !mUIData.Offers.empty();
    // Offers from the opener bring their own weights, since the loaded level may no longer be the
    // one that was won.
    mLevelWeights = isDrawn ? mUIData.Weights : LevelManager::Instance().CurConfig().RewardEquipmentWeights;
    // Comes after the base's OnOpen, which sets the count to 0; presses from before a restart are
    // thus carried on.
    mChangeTime = mUIData.ChangeTime;
    mUIView->ShowVideoOnly(SDKRVPos::RV_ChangeEquipment);
    RefreshChosenList();
    // The stored offers have been shown by now and mIsFirst is false, so this later call counts as
    // a re-roll.
    if (mUIData.IsVideoDue) RerollOwed({this, &UIPanelEquipmentChoose::RefreshChosenList});
}

void UIPanelEquipmentChoose::OnClose() {
    // The next opening without data draws for itself.
    mUIData = {};
    OfferPopup::OnClose();
}

std::vector<int> UIPanelEquipmentChoose::Draw(const std::vector<int>& levelWeights, bool isReroll) {
    const OrderedMap<int, float> weights = KeyWeights(levelWeights, FIRST_QUALITY);
    // The first draw ignores the weights and takes quality 2 throughout. A re-roll with weights
    // {70, 30} picks quality 2 in about 70 of 100 draws and quality 3 in the others.
    return DrawOffers(OfferedEquipment(),
                      [&](int) { return isReroll ? CommonUtils::RandomPick(weights) : FIRST_QUALITY; });
}

void UIPanelEquipmentChoose::RefreshChosenList() {
    // Taken before mIsFirst is cleared below, as the last line still needs it.
    const bool isReroll = !mIsFirst;
    // Given offers are used once; a re-roll draws even if the panel's data still holds them.
    mChosenList = isReroll || mUIData.Offers.empty() ? Draw(mLevelWeights, isReroll) : mUIData.Offers;
    ShowOffers(*mUIView->Ctn_EquipmentCell, mChosenList, Swap::Shrink, {this, [this](int slot, int equipmentID) {
                                                                            mEquipments[slot]->ConfigCell(
                                                                                equipmentID, EquipmentOpType::Choose);
                                                                        }});
    const SDKEventName event = mIsFirst ? SDKEventName::Equipment_Show : SDKEventName::Equipment_Change;
    for (const int id : mChosenList) LogEquipmentInfo(event, id, "Equipment_Level");
    mIsFirst = false;
    // A re-roll may be answered after the pick was made; the opener is then not told of new
    // offers.
    if (isReroll && !mChosen) DelRerolled(mChosenList, mChangeTime);
}

void UIPanelEquipmentChoose::LogEquipmentInfo(SDKEventName event, int equipmentID,
                                              const std::string& qualityKey) const {
    // 0 is an empty slot.
    const DataEquipment* row = equipmentID > 0 ? TableEquipment::Instance().GetData(equipmentID) : nullptr;
    // Empty slots and unknown ids are not logged.
    if (!row) return;
    LogOffer(
        event,
        {{"Equipment_Change_Time", mChangeTime}, {"Equipment_ID", equipmentID}, {qualityKey, row->EquipmentQuality}});
}

void UIPanelEquipmentChoose::OnClickChange() {
    RerollForVideo(SDKRVPos::RV_ChangeEquipment, RewardType::EquipmentRefresh,
                   {this, &UIPanelEquipmentChoose::RefreshChosenList});
}

void UIPanelEquipmentChoose::OnCheckEquipment(int slot) {
    // An empty slot holds 0 and opens nothing.
    if (const int id = mChosenList.at(slot)) BQUtils::OpenPanel<UIPanelEquipmentDetail>({.EquipmentID = id});
}

void UIPanelEquipmentChoose::OnChooseEquipment(int slot) {
    const int id = mChosenList.at(slot);
    // The empty slot is tested first, so that pressing it does not use up the one pick.
    if (id == 0 || !ClaimPick()) return;
    LogEquipmentInfo(SDKEventName::Equipment_Select, id, "Equipment_Quality");
    DelChosen(id);
    PopOut();
}

}  // namespace threefold
