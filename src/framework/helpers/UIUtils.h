#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "framework/services/AudioClipType.h"

namespace threefold {

class Button;
class ScrollView;
class UIPanelReward;

// What every screen needs, and the ways to talk to the player from outside a screen.
class UIUtils {
public:
    // The handler runs first, then come the sound (None means the common click) and a light vibration.
    static void BindBtn(const Ref<Button>& button, const Action& handler, AudioClipType sound = AudioClipType::None);
    // 9999, 12.3K, 2.5M, 1B.
    static std::string NumForShort(int number);
    // The scroll position that brings the cell nearest to the middle of the view.
    static Vec2 GetFocusPos(ScrollView& scrollView, const Node& cell);
    // The world position of the rectangle's centre, whatever its pivot.
    static Vec2 ClearPivotOffset(const Node& rect);
    // Draws the node above every screen for that many seconds, or until it is hidden.
    static void HighlightedUI(Node* node, float duration);
    static bool IsTouchUI();
    // An edge counts as outside.
    static bool CheckIsInRecycleArea(Vec2 mousePos, const Node* rect);

    // The rest open the game's own panels, and are in dialogs/GameBoundUtils.cpp. Texts are shown as they stand.
    static void JumpText(Node* owner, const std::string& text, const Color& color, bool isCritical, float hOffset,
                         int fontSize);
    static void ShowTips(const std::string& tips);
    static void ShowLangTips(std::string_view key);
    // `btnType` is the number of buttons: none, yes, or yes and no. Empty captions read OK and Cancel.
    static void ShowConfirm(const std::string& title, const std::string& content, Action delOK = {}, Action delNo = {},
                            int btnType = 2, const std::string& yesTxt = {}, const std::string& noTxt = {});
    static void HideConfirm();
    // Blocks input at once and shows after the delay. With the connection lost, the retry dialog comes instead; while
    // the notice that progress is not saved is open, nothing, since that notice blocks input itself.
    static void ShowWaiting(bool show, float showDelay = 0, const std::string& tip = {});
    static void ShowWaitingForce(bool show, float showDelay = 0, const std::string& tip = {});
    static void ShowAdsMask(bool show);
    // Dropped while another hint shows.
    static void ShowHints(int index);
    static void HideHints(int index);
    // Grants to the running battle; `delDone` runs when the player closes the popup.
    static void GetRandomEquipment(int quality, Action delDone = {});
    static void GetRandomUnit(int level, Action delDone = {});
    // Adds (item id, count) pairs to the player's data and shows them. Empty where that takes no popup.
    static Ref<UIPanelReward> GetReward(const std::vector<std::pair<int, int>>& rewardList);
};

}  // namespace threefold
