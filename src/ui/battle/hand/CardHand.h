#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace threefold {

class Button;
class FlexiblePage;
class UIPanelBattleShop;
enum class CoinOpType;

// What the unit hand and the equipment hand share: cards in pages, one of which the finger drags and may sell.
class CardHand : public Component {
    COMPONENT(CardHand, Component, mTplCard, mFlexiblePage, mBtnLastPage, mBtnNextPage, mGobEmpty, mOffset)

public:
    Node* Rct() const { return GetNode(); }
    void EnableOp(bool enable) { mEnableOp = enable; }
    void SetIsShop(bool isShop);
    // Also ends a drag, without dropping anything.
    void DestroyAll();

protected:
    explicit CardHand(Vec2 offset) : mOffset(offset) {}

    // Each frame of a drag.
    virtual void OnDrag() {}
    // Lets the held card go as if the finger had been lifted; does nothing without one.
    virtual void ReleaseHeldCard() = 0;
    virtual void ForgetDrag() = 0;

    void Awake() override;
    void Reset(Node* dragLayer);
    Ref<Node> AppendCard();
    const std::vector<Ref<Node>>& CardNodes() const;
    template <class Card>
    std::vector<Card*> Cards() const {
        std::vector<Card*> cards;
        for (const auto& node : CardNodes()) cards.push_back(node->template GetComponent<Card>());
        return cards;
    }

    bool CanPickUp() const;
    // Moves the pointer's load by that share of the way to the pointer.
    void Follow(Node& load, float share) const;
    static float FollowShare();

    bool IsOverSellArea() const;
    // `onSold` runs once the server has paid.
    void Sell(int tablePrice, CoinOpType reason, Action onSold);

    Ref<FlexiblePage> mFlexiblePage;
    Ref<Node> mRctMove;
    Ref<UIPanelBattleShop> mUIBattleShop;
    bool mIsShop = false;
    bool mEnableOp = true;

private:
    void Update() final;
    void OnApplicationFocus(bool) final { ReleaseHeldCard(); }
    void OnPageChanged(int page);

    Ref<Node> mTplCard;
    Ref<Button> mBtnLastPage, mBtnNextPage;
    Ref<Node> mGobEmpty;  // Says what the hand is for while it has no cards.
    Vec2 mOffset;         // From the pointer to what it drags, so that the finger does not hide it.
};

}  // namespace threefold
