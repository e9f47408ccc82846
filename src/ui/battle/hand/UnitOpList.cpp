/*
 * Runs the hand of unit cards: it makes the cards, moves the held unit with the finger and, in the
 * shop, sells a card dropped on the sell area. A card's press arrives in OnPickUpCard and its
 * release in OnPutDownCard, and both are passed on to the listeners of the list. The held card and
 * the held unit are separate state, because a unit dragged from a cell has no card here. Init must
 * come before the first card, since each new card receives the parent canvas.
 */
#include "ui/battle/hand/UnitOpList.h"

#include "battle/run/BattleData.h"
#include "battle/run/PlayerArmyManager.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Button.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/UIUtils.h"
#include "framework/widgets/FlexiblePage.h"
#include "net/wire/RequestCodes.h"
#include "ui/battle/hand/UnitCard.h"
#include "ui/battle/shop/SellPrice.h"
#include "ui/battle/shop/UIPanelBattleShop.h"

namespace threefold {
namespace {

constexpr float HELD_UNIT_SCALE = 35;
constexpr int ABOVE_CARDS = 3;  // From the order of the screen's canvas.

}  // namespace

REGISTER_COMPONENT(UnitOpList)

UnitOpList::UnitOpList() : CardHand({0, 70}) {}
UnitOpList::~UnitOpList() = default;

void UnitOpList::Init(Node* dragLayer, Canvas* parentCanvas) {
    Reset(dragLayer);
    mParentCanvas = parentCanvas;
    // The screen gets its order only after it has opened.
    AtEndOfFrame([this] { mCvsPageBtns->SetSortingOrder(mParentCanvas->SortingOrder() + ABOVE_CARDS); });
}

void UnitOpList::AddUnitCard(BattleUnit* unit) {
    CreateCard()->LocateUnit(unit);
}

UnitCard* UnitOpList::CreateCard() {
    UnitCard* card = AppendCard()->GetComponent<UnitCard>();
    card->Init(mParentCanvas);
    card->DelPickUp = {this, &UnitOpList::OnPickUpCard};
    card->DelPutDown = {this, &UnitOpList::OnPutDownCard};
    return card;
}

std::vector<UnitCard*> UnitOpList::GetAllCards() const {
    return Cards<UnitCard>();
}

void UnitOpList::DestroyCard(UnitCard* card) {
    mFlexiblePage->RemoveElement(card->Rct());
}

BattleUnit* UnitOpList::CurHoldingUnit() const {
    return mCurHoldingUnit;
}

void UnitOpList::OnPickUpCard(UnitCard* card) {
    if (!CanPickUp()) return;
    mFlexiblePage->EnableScroll(false);
    // Marks the card whose release will count; OnPutDownCard ignores every other one.
    mCurHoldingCard = card;
    BattleUnit* unit = card->MyUnit();
    // Runs before the delegate, so that a listener already finds the unit in CurHoldingUnit().
    OnPickUpUnit(unit);
    DelPickUpCard(card);
    if (!mIsShop) return;
    unit->Lift();
    mUIBattleShop->ShowPrice(SellPriceOf(unit->DataCard()->Price));
}

void UnitOpList::OnPickUpUnit(BattleUnit* unit) {
    if (!mEnableOp) return;
    mCurHoldingUnit = unit;
    unit->SetParent(mRctMove);
    unit->SetLayer(INTERFACE_LAYER);
    unit->SetScale(HELD_UNIT_SCALE);
    unit->SetSortOrder(mParentCanvas->SortingOrder() + ABOVE_CARDS, 1);
    // The first step takes the full share; the later ones in OnDrag take FollowShare().
    Follow(*unit->MyRct(), 1);
}

void UnitOpList::OnPutDownUnit(BattleUnit*) {
    if (mEnableOp) mCurHoldingUnit = nullptr;
}

void UnitOpList::OnDrag() {
    if (mCurHoldingUnit) Follow(*mCurHoldingUnit->MyRct(), FollowShare());
}

void UnitOpList::ReleaseHeldCard() {
    // After a pick-up from a cell there is no held card, and nothing is released here.
    if (mCurHoldingCard) OnPutDownCard(mCurHoldingCard);
}

void UnitOpList::ForgetDrag() {
    mCurHoldingCard = nullptr;
    mCurHoldingUnit = nullptr;
}

void UnitOpList::OnPutDownCard(UnitCard* card) {
    // A release also follows a press that was ignored, and a drag that a second finger or a focus change has ended.
    if (!mEnableOp || card != mCurHoldingCard) return;
    mFlexiblePage->EnableScroll(true);
    // The drag is forgotten only at the end, so a listener can still ask for the held unit.
    DelPutDownCard(card);
    if (mIsShop) PutDownInShop(card);
    ForgetDrag();
}

void UnitOpList::PutDownInShop(UnitCard* card) {
    BattleUnit* unit = card->MyUnit();
    unit->Lower();
    mUIBattleShop->ShowPrice(-1);
    // The unit is back in its card before any sale starts, so a drop outside the sell area, or a
    // sale that doesn't go through, leaves the hand as it was.
    card->LocateUnit(unit);
    if (!IsOverSellArea()) return;
    // With one entry in the list the player gets a tip and keeps the unit; with two, one may be
    // sold.
    if (BattleData::Instance().CardList().size() < 2) return UIUtils::ShowLangTips("Game_KeepOne");
    Sell(unit->DataCard()->Price, CoinOpType::SellUnit, {card, [this, card] { GiveUpSoldCard(card); }});
}

// Runs once the sale has gone through. The equipment is read from the unit and put into the pool
// before it is unloaded, and the card is destroyed after that because the unit goes with it. The
// save comes last, when both the pool and the hand have changed.
void UnitOpList::GiveUpSoldCard(UnitCard* card) {
    EquipmentManager& equipment = card->MyUnit()->UnitEquipmentMgr();
    BattleData::Instance().AddEquipment(equipment.GetAvailableEquipments());
    equipment.UnloadAllEquipment();
    DestroyCard(card);
    PlayerArmyManager::Instance().Save([] { PlayerArmyManager::Instance().ShowUpgradeSign(true); });
}

}  // namespace threefold
