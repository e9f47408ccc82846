#pragma once

#include "net/protocol/ProtocolUtils.h"
#include "sdk/game/SDKManager.h"

namespace threefold {

// Plays a rewarded video and then claims the reward from the server. A video cut short, or a refusal, calls nothing.
inline void WatchVideoFor(SDKRVPos video, RewardType reward, const ProtocolUtils::NumberCallback& onGranted) {
    SDKManager::Instance().ShowRV(video, [reward, onGranted] { ProtocolUtils::GetReward(reward, onGranted); });
}

}  // namespace threefold
