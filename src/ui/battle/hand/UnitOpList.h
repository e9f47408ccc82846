#pragma once

#include "ui/battle/hand/CardHand.h"

namespace threefold {

class BattleUnit;
class Canvas;
class UnitCard;

// The hand: the player's units that are not on the grid, and the unit that follows the finger.
class UnitOpList : public CardHand {
    COMPONENT(UnitOpList, CardHand, mRctRecycle, mCvsPageBtns)

public:
    // The grid's: it decides where a released unit lands.
    Delegate<void(UnitCard*)> DelPickUpCard;
    Delegate<void(UnitCard*)> DelPutDownCard;

    UnitOpList();
    ~UnitOpList() override;

    void Init(Node* dragLayer, Canvas* parentCanvas);
    void AddUnitCard(BattleUnit* unit);
    std::vector<UnitCard*> GetAllCards() const;
    // With the unit in it.
    void DestroyCard(UnitCard* card);

    // For a unit that is dragged from a cell.
    void OnPickUpUnit(BattleUnit* unit);
    void OnPutDownUnit(BattleUnit* unit);
    BattleUnit* CurHoldingUnit() const;
    // A unit from the grid that is released here returns to the hand.
    Node* RecycleRect() const { return mRctRecycle; }

private:
    UnitCard* CreateCard();
    void OnPickUpCard(UnitCard* card);
    void OnPutDownCard(UnitCard* card);
    void PutDownInShop(UnitCard* card);
    void GiveUpSoldCard(UnitCard* card);

    void OnDrag() override;
    void ReleaseHeldCard() override;
    void ForgetDrag() override;

    Ref<Node> mRctRecycle;
    Ref<Canvas> mCvsPageBtns;

    Ref<Canvas> mParentCanvas;
    Ref<UnitCard> mCurHoldingCard;
    Ref<BattleUnit> mCurHoldingUnit;
};

}  // namespace threefold
