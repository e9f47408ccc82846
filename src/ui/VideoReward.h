#pragma once

#include "net/protocol/ProtocolUtils.h"
#include "sdk/game/SDKManager.h"

namespace threefold {

// Plays a rewarded video and claims its reward from the server as the advert service grants it, after `onEarned`
// has kept what the claim's answer would bring. A video cut short, or a refusal, calls nothing.
inline void WatchVideoFor(SDKRVPos video, RewardType reward, const ProtocolUtils::NumberCallback& onGranted,
                          const Action& onEarned = {}) {
    SDKManager::Instance().ShowRV(
        video, [reward, onGranted] { ProtocolUtils::GetReward(reward, onGranted); }, {}, true, onEarned);
}

}  // namespace threefold
