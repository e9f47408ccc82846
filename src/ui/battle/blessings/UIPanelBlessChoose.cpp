/*
 * Offers a set of blessings and reports the one picked. OnInit wires the cards, and each OnOpen
 * takes over the count of changes and fills the cards. Both the first showing and a re-roll run
 * through RefreshBlessList, which tells them apart by mIsFirst. A pick must pass ClaimPick before
 * it is logged, handed to DelChooseBless and the popup closed.
 */
#include "ui/battle/blessings/UIPanelBlessChoose.h"

#include <algorithm>

#include "battle/bonus/BlessManager.h"
#include "battle/run/BattleData.h"
#include "data/GuideSettings.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "ui/battle/blessings/BlessCells.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelBlessChoose)

void UIViewBlessChoose::RegistView() {
    UIViewReroll::RegistView();
    Bind(Ctn_Bless, "Content/Ctn@Bless");
}

void UIPanelBlessChoose::OnInit() {
    OfferPopup::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Change, {this, &UIPanelBlessChoose::OnClickChange});
    mBlesses = CommonUtils::GetChildList<BlessItem>(mUIView->Ctn_Bless);
    for (const auto& item : mBlesses) item->DelChoose = {this, &UIPanelBlessChoose::OnChooseBless};
}

void UIPanelBlessChoose::OnOpen() {
    OfferPopup::OnOpen();
    mChangeTime = mUIData.ChangeTime;
    mUIView->ShowVideoOnly(SDKRVPos::RV_ChangeBless);
    RefreshBlessList();
    // Has to follow the first refresh, which clears mIsFirst. The owed re-roll then draws anew
    // instead of showing the given offers again.
    if (mUIData.IsVideoDue) RerollOwed({this, &UIPanelBlessChoose::RefreshBlessList});
}

void UIPanelBlessChoose::OnClose() {
    // The next opening without data draws for itself.
    mUIData = {};
    OfferPopup::OnClose();
}

OrderedMap<int, float> UIPanelBlessChoose::Candidates() {
    const BattleData& run = BattleData::Instance();
    OrderedMap<int, float> weights;
    const auto add = [&](const DataBless* row) {
        // A weight of 0 or less keeps a blessing out of every draw.
        if (row && row->BlessWeight > 0) weights[row->BlessID] = static_cast<float>(row->BlessWeight);
    };
    for (const DataBless& row : TableBless::Instance()) {
        // A blessing without a family can be offered again while it is held, unless it is unique.
        if (row.FamilyID <= 0 && !(row.IsUnique && run.HasBless(row.BlessID))) add(&row);
    }
    for (const auto& [familyID, steps] : BlessManager::Instance().BlessFamilyDic()) {
        const auto held = std::ranges::find(steps, run.GetFamilyBlessID(familyID));
        // With steps 11, 12 and 13, holding 12 leads to 13, and holding none of them leads to 11.
        // After 13 comes the end, and the family offers nothing more.
        const auto next = held == steps.end() ? steps.begin() : held + 1;
        if (next != steps.end() && *next > 0) add(TableBless::Instance().GetData(*next));
    }
    return weights;
}

std::vector<int> UIPanelBlessChoose::Draw() {
    // The guide's list is returned as it stands, without weights, a check of what is held or the
    // limit of OFFER_COUNT.
    if (!PlayerData::Instance().CheckGuide(0)) return BQGame::GetSettings<GuideSettings>().GuideBlessList;
    OrderedMap<int, float> weights = Candidates();
    std::vector<int> offers;
    while (std::ssize(offers) < OFFER_COUNT && !weights.empty()) {
        offers.push_back(CommonUtils::RandomPick(weights));
        // Taking each pick out keeps the offers different. If the candidates run out first, the
        // list is shorter than OFFER_COUNT.
        weights.erase(offers.back());
    }
    return offers;
}

void UIPanelBlessChoose::RefreshBlessList() {
    // Read before mIsFirst is cleared below, because the last step still needs to know which
    // showing this was.
    const bool isReroll = !mIsFirst;
    mChosenList = isReroll || mUIData.Offers.empty() ? Draw() : mUIData.Offers;
    ShowOffers(*mUIView->Ctn_Bless, mChosenList, Swap::Flip,
               {this, [this](int slot, int blessID) { mBlesses[slot]->Init(blessID, 0); }});
    for (const int id : mChosenList) LogBlessInfo(mIsFirst ? SDKEventName::Bless_Show : SDKEventName::Bless_Change, id);
    mIsFirst = false;
    if (isReroll && !mChosen) DelRerolled(mChosenList, mChangeTime);
}

void UIPanelBlessChoose::LogBlessInfo(SDKEventName event, int blessID) const {
    const DataBless* row = TableBless::Instance().GetData(blessID);
    if (!row) return;
    LogOffer(event, {{"Bless_Change_Time", mChangeTime}, {"Bless_ID", blessID}, {"Bless_Rarity", row->BlessQuality}});
}

void UIPanelBlessChoose::OnClickChange() {
    RerollForVideo(SDKRVPos::RV_ChangeBless, RewardType::BlessRefresh, {this, &UIPanelBlessChoose::RefreshBlessList});
}

void UIPanelBlessChoose::OnChooseBless(int blessID) {
    // A refused claim ends here, so it is neither logged nor handed on.
    if (!ClaimPick()) return;
    LogBlessInfo(SDKEventName::Bless_Select, blessID);
    DelChooseBless(blessID);
    PopOut();
}

}  // namespace threefold
