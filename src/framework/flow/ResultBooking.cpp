#include "framework/flow/ResultBooking.h"

#include "battle/run/RunSync.h"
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

}  // namespace threefold
