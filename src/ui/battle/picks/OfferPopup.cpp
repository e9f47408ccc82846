/*
 * Runs what the pick popups share: drawing offers, laying them out, paying for a re-roll and
 * allowing a single pick. A re-roll goes from the button through a chance or a video to the
 * server's answer, and only then to the subclass's callback, which calls ShowOffers again. The
 * subclass must clear mIsFirst after its first showing, or no re-roll would be animated. OnOpen
 * resets the shared state, so subclasses call it before they set their own.
 */
#include "ui/battle/picks/OfferPopup.h"

#include <numeric>

#include "battle/RandomDraw.h"
#include "battle/run/BattleData.h"
#include "data/PlayerData.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Saturating.h"
#include "engine/render/Canvas.h"
#include "net/protocol/ProtocolUtils.h"
#include "sdk/game/SDKManager.h"
#include "ui/VideoReward.h"

namespace threefold {

namespace {

constexpr float SWAP_SECONDS_EACH_WAY = 0.25f;

}  // namespace

void UIViewReroll::RegistView() {
    Bind(Btn_Change, "Btn@Change");
    Bind(Gob_Item, "Btn@Change/Gob@Item");
    Bind(Txt_ItemCount, "Btn@Change/Gob@Item/Txt@ItemCount");
    Bind(Gob_AD, "Btn@Change/Gob@AD");
}

void UIViewReroll::RefreshChance(SDKRVPos video) const {
    const int chances = PlayerData::Instance().ChangeUnitChance();
    Txt_ItemCount->SetText(Format("x{0}", chances));
    Gob_Item->SetActive(chances > 0);
    // Off by default; ShowVideoOnly turns it on again, and logs the button, only when no chance is
    // left.
    Gob_AD->SetActive(false);
    if (chances == 0) ShowVideoOnly(video);
}

void UIViewReroll::ShowVideoOnly(SDKRVPos video) const {
    Gob_Item->SetActive(false);
    Gob_AD->SetActive(true);
    SDKManager::Instance().LogRVBtnShow(video);
}

void OfferPopup::OnOpen() {
    UIPopLogic::OnOpen();
    // A swap cut short would leave slots shrunk or faded, so scale and alpha are restored before
    // the new offers come.
    StopSwap();
    mChosen = false;
    mIsFirst = true;
    mChangeTime = 0;
}

void OfferPopup::OnClose() {
    StopSwap();
    UIPopLogic::OnClose();
}

OrderedMap<int, float> OfferPopup::KeyWeights(const std::vector<int>& weights, int firstKey) {
    OrderedMap<int, float> byKey;
    // Weights {70, 30} with first key 2 become {2: 70, 3: 30}.
    for (const int weight : weights) byKey[firstKey++] = static_cast<float>(weight);
    return byKey;
}

// The pool is asked for once per draw, in the order 0, 1, 2, so `choosePool` may keep state
// between draws. Only the slot is random: draw 0 may land in slot 2. Ids stay in their pool, so
// one can come up twice.
std::vector<int> OfferPopup::DrawOffers(const OfferPools& pools, const Delegate<int(int)>& choosePool) {
    std::vector<int> offers(OFFER_COUNT), freeSlots(OFFER_COUNT);
    std::iota(freeSlots.begin(), freeSlots.end(), 0);
    for (int draw = 0; draw < OFFER_COUNT; ++draw) {
        const auto pool = pools.find(choosePool(draw));
        const int slot = RandomItem(freeSlots);
        if (pool != pools.end()) offers[slot] = RandomItem(pool->second);
        // A used slot leaves the list even if its pool was missing, so each slot is handled once
        // and that one keeps its 0.
        std::erase(freeSlots, slot);
    }
    return offers;
}

void OfferPopup::ShowOffers(Node& slots, std::vector<int> offers, Swap swap, Delegate<void(int, int)> fill) {
    // Must come before mSlots is replaced, as it restores the slots of the swap that was running.
    StopSwap();
    mSlots = slots.Children();
    // Matches the offers to the slots: missing ones become 0 and are hidden, surplus ones are
    // dropped.
    offers.resize(mSlots.size());
    // Holds copies of the offers and of `fill`, because after a re-roll it runs when this call has
    // long returned.
    const Action fillAll{this, [this, offers, fill] {
                             for (int i = 0; i < std::ssize(offers); ++i) {
                                 mSlots[i]->SetActive(offers[i] > 0);
                                 if (offers[i] > 0) fill(i, offers[i]);
                             }
                         }};
    if (mIsFirst) return fillAll();

    mIsChanging = true;
    mSwapping = Tween::Sequence(this);
    // The old offers vanish in 0.25 s, the contents change while nothing is visible, and the new
    // ones appear in another 0.25 s.
    TweenSlots(swap, 0);
    mSwapping.AppendCallback(fillAll);
    TweenSlots(swap, 1);
    mSwapping.AppendCallback({this, [this] { mIsChanging = false; }});
}

void OfferPopup::TweenSlots(Swap swap, float to) {
    // A flip narrows the width only, while a shrink scales both axes.
    const Vec2 scale{to, swap == Swap::Flip ? 1 : to};
    const Ease ease = swap == Swap::Flip ? Ease::Linear : Ease::InOutBack;
    // The wait gives the sequence a step that the tweens of all slots can join, so they run side
    // by side.
    mSwapping.Append(Tween::Wait(SWAP_SECONDS_EACH_WAY));
    for (const auto& slot : mSlots) {
        mSwapping.Join(Tween::Scale(slot, scale, SWAP_SECONDS_EACH_WAY).Ease(ease));
        mSwapping.Join(
            Tween::Fade(slot->GetOrAddComponent<CanvasGroup>(), to, SWAP_SECONDS_EACH_WAY).Ease(Ease::Linear));
    }
}

void OfferPopup::StopSwap() {
    mSwapping.Kill();
    mIsChanging = false;
    for (const auto& slot : mSlots) {
        slot->SetLocalScale(1);
        slot->GetOrAddComponent<CanvasGroup>()->SetAlpha(1);
    }
}

void OfferPopup::RerollForChance(SDKRVPos video, const Action& reroll) {
    // A press during the swap is ignored and not counted.
    if (mIsChanging) return;
    ++mChangeTime;
    if (PlayerData::Instance().ChangeUnitChance() < 1) {
        WatchVideoFor(video, RewardType::UnitRefresh, Granted(RewardType::UnitRefresh, reroll), VideoEarned());
    } else {
        ProtocolUtils::UseTool(RewardType::UnitRefresh, [reroll](int left) {
            PlayerData& player = PlayerData::Instance();
            // A negative answer carries no count, so one chance is taken off locally: 3 become 2.
            // Otherwise the server's number replaces the local one.
            player.SetChangeUnitChance(left < 0 ? SaturatingAdd(player.ChangeUnitChance(), -1) : left);
            reroll();
        });
    }
}

void OfferPopup::RerollForVideo(SDKRVPos video, RewardType reward, const Action& reroll) {
    if (mIsChanging) return;
    ++mChangeTime;
    WatchVideoFor(video, reward, Granted(reward, reroll), VideoEarned());
}

void OfferPopup::RerollOwed(const Action& reroll) {
    // Once the opener has bound the delegates that keep the re-roll.
    AtEndOfFrame({this, reroll});
}

ProtocolUtils::NumberCallback OfferPopup::Granted(RewardType reward, const Action& reroll) {
    if (reward != RewardType::UnitRefresh) return [reroll](int) { reroll(); };
    // A video for a unit re-roll earns chances, and the re-roll is free.
    return [reroll](int granted) {
        PlayerData& player = PlayerData::Instance();
        player.SetChangeUnitChance(SaturatingAdd(player.ChangeUnitChance(), granted));
        reroll();
    };
}

Action OfferPopup::VideoEarned() {
    // Reads mChangeTime when the video ends, so the press that started it is included.
    return {this, [this] { DelVideoEarned(mChangeTime); }};
}

bool OfferPopup::ClaimPick() {
    // Sets the flag and returns its old state in one step: the first call gives true, later ones
    // false until OnOpen resets it.
    return !std::exchange(mChosen, true);
}

void OfferPopup::LogOffer(SDKEventName event, const SDKParams& details) {
    const BattleData& run = BattleData::Instance();
    // The level index counts from 0 and the log from 1, so index 4 is logged as stage 5.
    SDKParams info{{"Level_Num", run.CurChapterID()}, {"Stage_Num", SaturatingAdd(run.CurLevelIndex(), 1)}};
    // Details come last and win over a run value with the same key.
    for (const auto& [key, value] : details) info[key] = value;
    SDKManager::Instance().LogEvent(event, info);
}

}  // namespace threefold
