#include "framework/flow/ResultBooking.h"

#include "battle/run/RunSync.h"
#include "battle/run/StoredRun.h"
#include "data/PlayerData.h"
#include "engine/core/Saturating.h"
#include "sdk/game/SDKManager.h"
#include "ui/battle/screen/UIPanelResult.h"

namespace threefold {
namespace {

void LogGems(const std::string& source, int count) {
    SDKManager::Instance().LogEvent(SDKEventName::Gems_Get, SDKParams{{"Get_Type", source}, {"Change_Num", count}});
}

}  // namespace

void ResultBooking::BookResult(const UIDataResult& shown) {
    const int diamonds = RunSync::PaidDiamonds(shown.DiamondReward, shown.IsFirstPass);
    const bool canDouble = diamonds > 0 || shown.RecastStoneRward > 0;
    PlayerData::Instance().PayResult(diamonds, shown.RecastStoneRward,
                                     canDouble ? std::optional(UIPanelResult::ShownOf(shown)) : std::nullopt);
    LogGems(shown.IsWin ? "SuccessSettlement" : "FailSettlement", diamonds);
}

void ResultBooking::BookDouble(const ProtocolUtils::Settlement& paid) {
    PlayerData::Instance().PayResult(paid.Diamonds, paid.RecastStones, std::nullopt, true);
    // Analytics wants the doubled total of the settlement here, not the second half.
    LogGems(EnumName(SDKRVPos::RV_DoubleGems), SaturatingAdd(paid.Diamonds, paid.Diamonds));
}

ShownResult ResultBooking::BookAskedAgain(const ShownResult& reported, const ProtocolUtils::Settlement& answer) {
    ShownResult settled = reported;
    settled.IsReported = false;
    settled.IsFirstPass = answer.IsFirstPass;
    settled.DiamondReward = RunSync::ShownDiamonds(answer.Diamonds, answer.IsFirstPass);
    settled.RecastStones = answer.RecastStones;
    if (answer.Run != 0) settled.Run = answer.Run;
    // Whether the server paid before the login brought the balances or only now, as when it heard neither the level's
    // start nor the report before a stop; what it paid only now flies in as the screen goes.
    PlayerData& player = PlayerData::Instance();
    if (const int gain = answer.DiamondBalance - player.Diamond(); gain > 0)
        player.SetDiamondToFly(SaturatingAdd(player.DiamondToFly(), gain));
    player.SetDiamond(answer.DiamondBalance);
    if (IsEndlessResult(reported.ChapterID)) player.SetRecastStoneCount(answer.StoneBalance);
    return settled;
}

void ResultBooking::KeepSettled(const ShownResult& settled) {
    const bool canDouble = settled.DiamondReward > 0 || settled.RecastStones > 0;
    PlayerData::Instance().SetResultOnShow(canDouble ? std::optional(settled) : std::nullopt);
}

}  // namespace threefold
