/*
 * Runs the buttons that advertise diamonds, showing a badge while a reward has not been taken. The
 * daily and share buttons pass through a video or a share and then meet in ClaimDiamonds, which
 * asks the server and credits the answer. The community button only adds up what its open tasks
 * are worth and leads to their panel. PlayerData's record of taken rewards decides what each badge
 * shows.
 */
#include "ui/home/main/DiamondButtons.h"

#include "battle/RandomDraw.h"
#include "data/Const.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "engine/canvas/Text.h"
#include "engine/core/Saturating.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/kernel/TimerManager.h"
#include "framework/widgets/ResBar.h"
#include "net/protocol/ProtocolUtils.h"
#include "sdk/game/SDKManager.h"
#include "ui/home/main/UIPanelMain.h"
#include "ui/home/tasks/UIPanelWXCircle.h"

namespace threefold {

REGISTER_COMPONENT(FuncBtnDailyDiamond)
REGISTER_COMPONENT(FuncBtnShare)
REGISTER_COMPONENT(FuncBtnWXCircle)

namespace {

constexpr float SHARE_REWARD_DELAY = 2;

const GameSettings& Settings() {
    return BQGame::GetSettings<GameSettings>();
}

bool IsOnOffer(RewardType type) {
    return !PlayerData::Instance().IsRewardTaken(type);
}

void ShowBadge(Node* badge, Text* text, bool isShown, int diamonds) {
    badge->SetActive(isShown);
    text->SetText(Format("+{0}", diamonds));
}

// The server decides whether the reward is due, and how large it is.
void ClaimDiamonds(RewardType type, const Action& refresh) {
    // The reply comes later, so type and refresh are captured by value and don't depend on this
    // call's arguments.
    ProtocolUtils::GetReward(type, [type, refresh](int amount) {
        PlayerData& player = PlayerData::Instance();
        // Has to come before refresh, which reads this mark to hide the badge.
        player.TakeReward(type);
        refresh();
        // The sum stops at the limit of int instead of overflowing.
        player.SetDiamond(SaturatingAdd(player.Diamond(), amount));
        BQUtils::GetPanel<UIPanelMain>()->DiamondBar()->FlyResWorld({}, amount);
    });
}

}  // namespace

void FuncBtnDailyDiamond::Refresh() {
    ShowBadge(mGobDailyDiamond, mTxtDailyDiamond, IsOnOffer(RewardType::Daily), Settings().DailyDiamond);
}

void FuncBtnDailyDiamond::ExecuteFunc() {
    // The claim is handed to the video call as its callback, so nothing is requested from the
    // server at the click itself.
    const auto claim = [this] { ClaimDiamonds(RewardType::Daily, {this, &FuncBtnDailyDiamond::Refresh}); };
    SDKManager::Instance().ShowRV(SDKRVPos::RV_HomeGems, {this, claim});
}

void FuncBtnShare::Refresh() {
    const bool isOnOffer = IsOnOffer(RewardType::Share);
    mGobRD->SetActive(isOnOffer);
    ShowBadge(mGobShareDiamond, mTxtShareDiamond, isOnOffer, Settings().ShareDiamond);
}

void FuncBtnShare::ExecuteFunc() {
    const auto& messages = Settings().ShareList;
    // RandomItem needs at least one entry; without messages the click does nothing.
    if (messages.empty()) return;
    const ShareContent message = RandomItem(messages);
    SDKManager::Instance().Share(message.Title, message.ImageURL, message.Content, {this, &FuncBtnShare::OnShared}, 0);
    SDKManager::Instance().LogEvent(SDKEventName::Share_Click);
}

void FuncBtnShare::OnShared(bool isSuccess) {
    // Sharing stays possible after the reward is taken, but then no further claim is scheduled.
    if (isSuccess && IsOnOffer(RewardType::Share))
        TimerManager::Instance().Schedule({this, &FuncBtnShare::DelayShareReward}, SHARE_REWARD_DELAY);
}

void FuncBtnShare::DelayShareReward() {
    ClaimDiamonds(RewardType::Share, {this, &FuncBtnShare::Refresh});
}

void FuncBtnWXCircle::OnShow() {
    EventManager::Instance().Register(Const::Event::REFRESH_WXCIRCLE, {this, &FuncBtnWXCircle::Refresh});
}

void FuncBtnWXCircle::OnHide() {
    EventManager::Instance().Unregister(Const::Event::REFRESH_WXCIRCLE, {this, &FuncBtnWXCircle::Refresh});
}

void FuncBtnWXCircle::Refresh() {
    // Only untaken tasks count: with rewards of 10, 20 and 30 and the 20 already taken, the badge
    // says +40. At zero both the badge and the dot disappear.
    int sum = 0;
    for (const CircleTaskData& task : Settings().CircleTaskList)
        if (IsOnOffer(task.RwdType)) sum += task.Reward;
    mGobRD->SetActive(sum > 0);
    ShowBadge(mGobCircleDiamond, mTxtCircleDiamond, sum > 0, sum);
}

void FuncBtnWXCircle::ExecuteFunc() {
    BQUtils::OpenPanel<UIPanelWXCircle>();
}

}  // namespace threefold
