/*
 * Shows a unit's card with its texts, its count of copies and a figure that loads on its own time.
 * Init fills the card and starts the load. A loaded figure waits in mDueFigure until its container
 * is active, so PlaceFigure is tried when the load ends and again in OnEnable. Sort keeps the
 * figure above the parent and the info canvas above the figure.
 */
#include "ui/battle/cells/UnitAvatarItem.h"

#include "battle/BattleTypes.h"
#include "battle/unit/Avatar.h"
#include "data/Const.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/LanguageExtension.h"
#include "framework/services/ResourceManager.h"
#include "ui/battle/cells/CellUtils.h"
#include "ui/battle/cells/UnitRace.h"
#include "ui/battle/details/UIPanelUnitDetail.h"

namespace threefold {

namespace {

constexpr int LAST_COUNTED_LEVEL = 3;

}  // namespace

REGISTER_COMPONENT(UnitAvatarItem)

void UnitAvatarItem::Awake() {
    if (mBtnClick) UIUtils::BindBtn(mBtnClick, {this, &UnitAvatarItem::OnClick});
    if (mBtnCheck) UIUtils::BindBtn(mBtnCheck, {this, &UnitAvatarItem::OnClickCheck});
}

void UnitAvatarItem::OnEnable() {
    OnResized();
    PlaceFigure();
}

void UnitAvatarItem::OnResized() {
    // At twice the natural height the figure's container gets a scale of 2. Without a natural
    // height the scale is left alone, which also avoids a division by 0.
    if (mNaturalHeight > 0) mCtnAvatar->SetLocalScale(GetNode()->Size().y / mNaturalHeight);
}

void UnitAvatarItem::Init(int unitID, int count, int parentOrder) {
    mUnitID = unitID;
    mDataUnitCard = TableUnitCard::Instance().GetData(unitID);
    if (!mDataUnitCard) return;
    const int level = mDataUnitCard->Level;

    if (mRace) mRace->SetRace(mDataUnitCard->Race);
    if (mTxtName) {
        LanguageExtension::SetText(mTxtName, Const::Name::GetUnitName(unitID));
        mTxtName->SetColor(Const::Value::GetQualityColor(level));
    }
    BQUtils::LoadRes(mImgBg, Const::Name::GetQualityBg(level));
    mImgBg->SetColor(mHideBg ? Color::Clear() : Color::White());
    CellUtils::ShowCardFrame(mImgCard, "OfferCard", level);
    mTxtLevel->SetText(level > 0 ? Format("Lv.{0}", level) : "");
    // Init turns the count on again, so a caller that wants it hidden must call ShowCount(false)
    // afterwards.
    ShowCount(true);
    mImgCount->SetFillAmount(static_cast<float>(count) / COPIES_PER_MERGE);
    mTxtCount->SetText(Format("{0}/{1}", count, COPIES_PER_MERGE));
    Sort(parentOrder);
    CreateAvatar(unitID, mCtnAvatar);
    mCheckable = true;
}

void UnitAvatarItem::ShowCount(bool show) {
    mShowCount = show;
    const int level = mDataUnitCard ? mDataUnitCard->Level : 0;
    // Levels 1 to 3 can show the count. Without a card row the level is 0 and the count stays
    // hidden.
    mGobCount->SetActive(show && level >= 1 && level <= LAST_COUNTED_LEVEL);
}

void UnitAvatarItem::OnClickCheck() {
    if (mCheckable) BQUtils::OpenPanel<UIPanelUnitDetail>(UIDataUnitDetail::ViewOf(mUnitID, mShowCount));
}

void UnitAvatarItem::CreateAvatar(int unitID, Node* container) {
    for (const auto& child : container->Children()) {
        child->SetActive(false);
        child->Destroy();
    }
    // Drops a figure that is still waiting from an earlier call, so that OnEnable can't place it.
    mDueFigure = nullptr;
    mDueContainer = container;
    const auto onLoaded = [this, load = ++mLoadCount](Node* figure) {
        // Each load keeps its own number. If load 1 ends after load 2 has begun, 1 no longer
        // equals 2 and its figure is ignored, so the latest unit wins in whatever order the loads
        // end.
        if (load != mLoadCount) return;
        mDueFigure = figure;
        PlaceFigure();
    };
    ResourceManager::Instance().LoadResAsync<Node>(Format("Avatar_{0}", unitID), {this, onLoaded});
}

void UnitAvatarItem::PlaceFigure() {
    if (!mDueFigure || !mDueContainer->ActiveInHierarchy()) return;
    // The exchange empties mDueFigure, so the next OnEnable doesn't place a second copy.
    const Ref<Node> figure = Instantiate(std::exchange(mDueFigure, nullptr), mDueContainer);
    CommonUtils::NormalizeGob(figure);
    CommonUtils::SetAllLayer(figure, INTERFACE_LAYER);
    figure->SetLocalScale(mAvatarSize);
    mFigure = figure->GetComponent<Avatar>();
    mFigure->ShowShadow(false);
    // The figure wasn't there yet when Init sorted the card, so the stored order is applied once
    // more.
    Sort(mParentSortOrder);
}

void UnitAvatarItem::Sort(int parentOrder) {
    mParentSortOrder = parentOrder;
    // A parent order of 10 puts the figure at 11 and the info canvas at 12.
    if (mFigure) mFigure->SetSortOrder(parentOrder + 1);
    mCvsInfo->SetSortingOrder(parentOrder + 2);
}

void UnitAvatarItem::SortAllIn(const Node& holder, int parentOrder) {
    for (const auto& item : holder.GetComponentsInChildren<UnitAvatarItem>(true)) item->Sort(parentOrder);
}

}  // namespace threefold
