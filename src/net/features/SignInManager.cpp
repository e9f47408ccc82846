/*
 * Keeps the last sign-in result and calendar state from their events and answers requests from
 * these records. The request callbacks carry nothing themselves, so an answer must be stored
 * before they run.
 */
#include "net/features/SignInManager.h"

#include "data/PlayerData.h"
#include "net/protocol/ProtocolUtils.h"

namespace threefold {

void SignInManager::Initialize() {
    EventManager::Instance().Register(EVT_SET_DATA, {this, [this](const auto& data) { mSignInSetData = data; }});
    EventManager::Instance().Register(EVT_INFO_DATA, {this, [this](const auto& data) { mSignInInfoData = data; }});
}

void SignInManager::SignInSet(SignInRewardGetType type, const Delegate<void(const SignInSetData&)>& done) {
    ProtocolUtils::SignInSet(type, {this, [this, done] { done(mSignInSetData); }});
}

void SignInManager::SignInfoGet(const Delegate<void(const SignInInfoData&)>& done) {
    ProtocolUtils::SignInInfoGet(PlayerData::Instance().UserID(), {this, [this, done] { done(mSignInInfoData); }});
}

// SignToday 0 gives true and other values false, so a record still at its defaults counts as open.
void SignInManager::SetSignRedByToday(const Delegate<void(bool)>& done) {
    SignInfoGet([done](const SignInInfoData& info) { done(info.SignToday == 0); });
}

}  // namespace threefold
