/*
 * Carries out what the hands of cards have in common: paging, following the pointer and selling.
 * Reset supplies the drag layer and SetIsShop the shop panel, and both must come before a drag
 * that uses them. Each frame, Update either moves the load or lets it go, through methods that the
 * derived hand provides.
 */
#include "ui/battle/hand/CardHand.h"

#include "battle/run/BattleData.h"
#include "engine/canvas/Button.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/widgets/FlexiblePage.h"
#include "framework/widgets/ResBar.h"
#include "net/protocol/ProtocolUtils.h"
#include "ui/battle/screen/UIPanelBattle.h"
#include "ui/battle/shop/SellPrice.h"
#include "ui/battle/shop/UIPanelBattleShop.h"

namespace threefold {

void CardHand::Awake() {
    UIUtils::BindBtn(mBtnLastPage, {mFlexiblePage, [this] { mFlexiblePage->LastPage(); }});
    UIUtils::BindBtn(mBtnNextPage, {mFlexiblePage, [this] { mFlexiblePage->NextPage(); }});
    mFlexiblePage->OnPageChanged = {this, &CardHand::OnPageChanged};
}

void CardHand::Reset(Node* dragLayer) {
    mRctMove = dragLayer;
    mEnableOp = true;
    mBtnLastPage->GetNode()->SetActive(false);
    mBtnNextPage->GetNode()->SetActive(false);
    mFlexiblePage->ResetPage();
}

void CardHand::SetIsShop(bool isShop) {
    mIsShop = isShop;
    mUIBattleShop = BQUtils::GetPanel<UIPanelBattleShop>();
}

void CardHand::DestroyAll() {
    // Comes first, so that the hand holds no pointer to a card that is destroyed below.
    ForgetDrag();
    // A dragged icon may hang on this layer instead of on its card, so destroying the pages would
    // miss it. Before Reset there is no layer.
    if (mRctMove) CommonUtils::DestoryAllChildren(mRctMove);
    // A drag that ends here never reaches the put-down that would turn scrolling on again.
    mFlexiblePage->EnableScroll(true);
    mFlexiblePage->DestroyAll();
}

Ref<Node> CardHand::AppendCard() {
    const Ref<Node> card = Instantiate(mTplCard, GetNode());
    card->SetActive(true);
    mFlexiblePage->AddElement(card);
    return card;
}

const std::vector<Ref<Node>>& CardHand::CardNodes() const {
    return mFlexiblePage->AllElements();
}

void CardHand::OnPageChanged(int page) {
    mBtnLastPage->GetNode()->SetActive(page > 0);
    // Of 3 pages, page 0 offers only Next and page 2 only Last; a single page offers neither.
    mBtnNextPage->GetNode()->SetActive(page < mFlexiblePage->PageCount() - 1);
}

void CardHand::Update() {
    mGobEmpty->SetActive(CardNodes().empty());
    if (Input::TouchCount() > 1) {
        ReleaseHeldCard();
    } else if (Input::IsHeld()) {
        OnDrag();
    }
}

bool CardHand::CanPickUp() const {
    return mEnableOp && Input::TouchCount() <= 1;
}

void CardHand::Follow(Node& load, float share) const {
    const Vec2 target = ScreenToLocal(*mRctMove, Input::Position()) + mOffset;
    load.SetLocalPosition(load.LocalPosition() + (target - load.LocalPosition()) * share);
}

float CardHand::FollowShare() {
    constexpr float FOLLOW_RATE = 100;
    // A frame of 5 ms gives 0.5, and from 10 ms on the load reaches the pointer at once.
    return Clamp01(Time::Delta() * FOLLOW_RATE);
}

bool CardHand::IsOverSellArea() const {
    // mIsShop is tested first, so the shop panel is not touched outside the shop.
    return mIsShop && UIUtils::CheckIsInRecycleArea(Input::Position(), mUIBattleShop->SellRect());
}

void CardHand::Sell(int tablePrice, CoinOpType reason, Action onSold) {
    const int price = SellPriceOf(tablePrice);
    const auto onPaid = [this, price, onSold = std::move(onSold)](int coins) {
        // `coins` is the new balance, while `price` is only the amount that flies to the bar.
        BattleData::Instance().SetCoin(coins);
        BQUtils::GetPanel<UIPanelBattle>()->CoinBar()->FlyResUI(mUIBattleShop->SellRect()->Position(), price);
        mUIBattleShop->Refresh();
        onSold();
        BQUtils::PlaySound(AudioClipType::SEShopSell);
    };
    ProtocolUtils::GetCoin(price, reason, {this, onPaid});
}

}  // namespace threefold
