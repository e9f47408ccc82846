#pragma once

#include <vector>

#include "data/tables/GameEnums.h"
#include "engine/tween/Tween.h"
#include "framework/services/UIPanelPop.h"
#include "net/protocol/ProtocolUtils.h"
#include "sdk/core/SDKValue.h"
#include "sdk/game/SDKTypes.h"
#include "ui/battle/picks/OfferPools.h"

namespace threefold {

class Button;
class Text;

// The re-roll button, which shows what pays for it: a stored chance or a video.
class UIViewReroll : public UIViewBase {
public:
    Ref<Button> Btn_Change;
    Ref<Node> Gob_Item, Gob_AD;
    Ref<Text> Txt_ItemCount;

    void RegistView() override;
    // Shows the player's unit re-roll chances, or without any the video of that placement.
    void RefreshChance(SDKRVPos video) const;
    void ShowVideoOnly(SDKRVPos video) const;
};

// What a unit or equipment pick opens with: the offers drawn when the level was won, or none to draw its own for the
// level that is loaded.
struct UIDataPick {
    std::vector<int> Offers;
    std::vector<int> Weights;  // The won level's reward weights, for a re-roll.
    int ChangeTime = 0;
    // A video for a re-roll was watched to its end and the game quit before the re-roll came: it comes now.
    bool IsVideoDue = false;
};

// A popup that lays out some offers, lets the player re-roll them, and closes with the one pick.
class OfferPopup : public UIPopLogic {
public:
    // As the video for a re-roll has been watched to its end, with the presses of the button so far.
    Delegate<void(int)> DelVideoEarned;

    void OnOpen() override;
    void OnClose() override;

protected:
    static constexpr int OFFER_COUNT = 3;
    enum class Swap { Shrink, Flip };

    // A table's list of weights as a map whose keys count up from `firstKey`.
    static OrderedMap<int, float> KeyWeights(const std::vector<int>& weights, int firstKey);
    // Fills the slots in random order, each from the pool that `choosePool` names for that draw; 0 where it has none.
    static std::vector<int> DrawOffers(const OfferPools& pools, const Delegate<int(int)>& choosePool);

    // The children of `slots` show the offers: at once the first time, behind the swap animation after a re-roll.
    // `fill` gets the slot's index and its offer. A slot without an offer is hidden.
    void ShowOffers(Node& slots, std::vector<int> offers, Swap swap, Delegate<void(int, int)> fill);
    // Spends a unit re-roll chance, or else earns some with a video. `reroll` runs once the server has agreed.
    void RerollForChance(SDKRVPos video, const Action& reroll);
    void RerollForVideo(SDKRVPos video, RewardType reward, const Action& reroll);
    // Re-rolls for a video that was watched before a quit. Its claim went to the server as it was granted, and the
    // login has brought what that paid: claiming again would pay twice.
    void RerollOwed(const Action& reroll);
    // False when this opening has had its pick.
    bool ClaimPick();
    // Adds the run's chapter and level to the details.
    static void LogOffer(SDKEventName event, const SDKParams& details);

    bool mIsFirst = true;
    int mChangeTime = 0;  // Presses of the re-roll button, whatever came of them.
    bool mChosen = false;
    bool mIsChanging = false;

private:
    // What a video's reward does once the server has granted it.
    static ProtocolUtils::NumberCallback Granted(RewardType reward, const Action& reroll);
    Action VideoEarned();
    void TweenSlots(Swap swap, float to);
    void StopSwap();

    std::vector<Ref<Node>> mSlots;
    Tween mSwapping;
};

}  // namespace threefold
