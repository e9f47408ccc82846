#pragma once

#include "net/protocol/ProtocolUtils.h"
#include "sdk/game/SDKManager.h"

namespace threefold {

// Plays a rewarded video and then claims the reward from the server. A video cut short, or a refusal, calls nothing.
// `onEarned` is told as the advert service grants it, before the video closes.
inline void WatchVideoFor(SDKRVPos video, RewardType reward, const ProtocolUtils::NumberCallback& onGranted,
                          const Action& onEarned = {}) {
    SDKManager::Instance().ShowRV(
        video, [reward, onGranted] { ProtocolUtils::GetReward(reward, onGranted); }, {}, true, onEarned);
}

}  // namespace threefold
