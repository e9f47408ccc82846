/*
 * Lets the player drag equipment from the hand onto a unit or into the shop's sell area. Cards
 * come and go with BattleData's events, while a drag lives in the mCurHolding fields from
 * OnPickUpCard to ForgetDrag. During it, TrackUnitCards looks for a unit card under the pointer,
 * and mTouchingUnit holds a unit reported from outside. OnPutDownCard then tries to equip, next to
 * sell, and otherwise leaves the equipment in the hand.
 */
#include "ui/battle/hand/EquipmentOpList.h"

#include "battle/run/BattleData.h"
#include "battle/run/PlayerArmyManager.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentClass.h"
#include "framework/flow/GuideManager.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/services/AudioManager.h"
#include "framework/widgets/FlexiblePage.h"
#include "net/wire/RequestCodes.h"
#include "ui/battle/cells/EquipmentCard.h"
#include "ui/battle/cells/EquipmentIcon.h"
#include "ui/battle/hand/UnitCard.h"
#include "ui/battle/hand/UnitOpList.h"
#include "ui/battle/screen/UIPanelBattle.h"
#include "ui/battle/shop/SellPrice.h"
#include "ui/battle/shop/UIPanelBattleShop.h"

namespace threefold {
namespace {

constexpr Vec2 HIDDEN_POSITION{0, -2000};

void Vibrate() {
    AudioManager::Instance().Vibrate(VibrateType::Medium);
}

}  // namespace

REGISTER_COMPONENT(EquipmentOpList)

EquipmentOpList::EquipmentOpList() : CardHand({0, 80}) {}
EquipmentOpList::~EquipmentOpList() = default;

void EquipmentOpList::OnEnable() {
    EventManager::Instance().Register(BattleData::EVT_EQUIPMENT_ADD, {this, &EquipmentOpList::AddEquipmentCard});
    EventManager::Instance().Register(BattleData::EVT_EQUIPMENT_REMOVE, {this, &EquipmentOpList::DestroyCardByIndex});
}

void EquipmentOpList::OnDisable() {
    // At quit the modules may go first.
    const auto events = BQGame::FindModule<EventManager>();
    if (!events) return;
    events->Unregister(BattleData::EVT_EQUIPMENT_ADD, {this, &EquipmentOpList::AddEquipmentCard});
    events->Unregister(BattleData::EVT_EQUIPMENT_REMOVE, {this, &EquipmentOpList::DestroyCardByIndex});
}

void EquipmentOpList::Init(Node* dragLayer) {
    Reset(dragLayer);
    mUnitOL = BQUtils::GetPanel<UIPanelBattle>()->UnitOL();
}

void EquipmentOpList::Show(bool show) {
    // The hand is moved out of sight instead of being deactivated, so it stays registered for the
    // events and still adds or removes cards while hidden.
    GetNode()->SetAnchoredPosition(show ? Vec2() : HIDDEN_POSITION);
}

void EquipmentOpList::AddEquipmentCard(int equipmentID) {
    const Ref<EquipmentCard> card = AppendCard()->GetComponent<EquipmentCard>();
    card->Init(equipmentID);
    card->DelPickUp = {this, &EquipmentOpList::OnPickUpCard};
    card->DelPutDown = {this, &EquipmentOpList::OnPutDownCard};
}

std::vector<EquipmentCard*> EquipmentOpList::GetAllCards() const {
    return Cards<EquipmentCard>();
}

void EquipmentOpList::DestroyCard(EquipmentCard* card) {
    mFlexiblePage->RemoveElement(card->MyRct());
}

// `index` counts across all pages. The cards must keep the order of BattleData's equipment,
// because RemoveFromPool passes a card's index the other way.
void EquipmentOpList::DestroyCardByIndex(int index) {
    mFlexiblePage->RemoveElement(index);
}

EquipmentIcon* EquipmentOpList::CurHoldingIcon() const {
    return mCurHoldingIcon;
}

// A unit set here is only the second choice at the drop; a unit card under the pointer goes before
// it.
void EquipmentOpList::SetTouchingUnit(BattleUnit* unit) {
    mTouchingUnit = unit;
}

void EquipmentOpList::OnPickUpCard(EquipmentCard* card) {
    const DataEquipment* row = TableEquipment::Instance().GetData(card->EIcon()->EquipmentID());
    // Returning before any field is set leaves no held card, so the release that follows this
    // press does nothing.
    if (!CanPickUp() || !row) return;
    // Otherwise the same finger movement could turn the page during the drag.
    mFlexiblePage->EnableScroll(false);
    mCurHoldingCard = card;
    mCurHoldingIcon = card->EIcon();
    mCurHoldingData = row;
    // Only the icon goes to the drag layer. The card stays among the page's elements, so its index
    // can still be found at the drop.
    mCurHoldingIcon->MyRct()->SetParent(mRctMove);
    if (mIsShop) mUIBattleShop->ShowPrice(SellPriceOf(row->Price));
    PlayerArmyManager::Instance().ShowRecommend(true, row->EquipmentType);
    Vibrate();
}

void EquipmentOpList::OnDrag() {
    if (!mCurHoldingIcon) return;
    Follow(*mCurHoldingIcon->MyRct(), FollowShare());
    TrackUnitCards();
}

void EquipmentOpList::TrackUnitCards() {
    const auto isUnderPointer = [](const Node* rect) { return UIUtils::CheckIsInRecycleArea(Input::Position(), rect); };
    // Emptied before the search, so that a pointer which has left every card ends with no unit;
    // `former` remembers whose highlight to take away.
    BattleUnit* const former = std::exchange(mTouchingCardUnit, nullptr);
    // The cards of the other pages lie beside the hand, unseen.
    if (isUnderPointer(mUnitOL->Rct())) {
        for (const UnitCard* card : mUnitOL->GetAllCards())
            if (isUnderPointer(card->Rct())) mTouchingCardUnit = card->MyUnit();
    }
    // While the pointer rests on the same unit, there is no new highlight and no further
    // vibration.
    if (mTouchingCardUnit == former) return;
    if (former) former->ShowTouched(false);
    if (!mTouchingCardUnit) return;
    mTouchingCardUnit->ShowTouched(true);
    Vibrate();
}

void EquipmentOpList::ReleaseHeldCard() {
    // ForgetDrag has cleared the card after a finished drop, so repeated calls, as on each frame
    // with two fingers down, act once.
    if (mCurHoldingCard) OnPutDownCard(mCurHoldingCard);
}

void EquipmentOpList::ForgetDrag() {
    mCurHoldingCard = nullptr;
    mCurHoldingIcon = nullptr;
    mCurHoldingData = nullptr;
    mTouchingUnit = nullptr;
    mTouchingCardUnit = nullptr;
}

void EquipmentOpList::OnPutDownCard(EquipmentCard* card) {
    // A release also follows a press that was ignored, and a drag that a second finger or a focus change has ended.
    if (!mEnableOp || card != mCurHoldingCard) return;
    // Done before the steps below, which may remove the card together with its icon.
    card->ResetIconPos();
    // A flick moves the finger and lifts it within one frame.
    TrackUnitCards();
    BattleUnit* target = mTouchingCardUnit ? mTouchingCardUnit : mTouchingUnit;
    if (target) target->ShowTouched(false);
    // False without a target and also when the target's slots are full; the drop may then still
    // count as a sale.
    const bool isWorn = target && Equip(*target, card);

    if (mIsShop) mUIBattleShop->ShowPrice(-1);
    // Equipment that was put on is never sold as well. The payment may be answered after this drag
    // is over, so the callback relies on the captured card and not on the mCurHolding fields.
    if (!isWorn && IsOverSellArea())
        Sell(mCurHoldingData->Price, CoinOpType::SellEquipment, {card, [this, card] { RemoveFromPool(card); }});

    PlayerArmyManager::Instance().ShowRecommend(false, mCurHoldingData->EquipmentType);
    mFlexiblePage->EnableScroll(true);
    // Comes after the sale and the recommendation, which still read mCurHoldingData.
    ForgetDrag();
    Vibrate();
}

// Works only during a drag, as it takes the equipment's id from mCurHoldingData. It returns false
// before changing anything if the unit has no free slot.
bool EquipmentOpList::Equip(BattleUnit& unit, EquipmentCard* card) {
    EquipmentManager& equipment = unit.UnitEquipmentMgr();
    if (std::ssize(equipment.GetAvailableEquipments()) >= EquipmentManager::SLOT_COUNT) return false;
    equipment.AppendEquipment(mCurHoldingData->EquipmentID);
    RemoveFromPool(card);
    // Saved after the unit has gained the equipment, so that the stored army includes it.
    PlayerArmyManager::Instance().Save();
    BQUtils::PlaySound(AudioClipType::SEWearEquipment);
    GuideManager::Instance().FinishCurrentStep();
    return true;
}

void EquipmentOpList::RemoveFromPool(const EquipmentCard* card) {
    // Looked up only now, because other cards may have gone while a sale was waiting and shifted
    // the places. A card that is no longer in the hand gives a negative index, and nothing is
    // removed.
    const int index = mFlexiblePage->IndexOfElement(card->MyRct());
    if (index >= 0) BattleData::Instance().RemoveEquipment(index);
}

}  // namespace threefold
