/*
 * Sends a nickname to the server and keeps name labels current through EVT_NICKNAME_CHANGE, which
 * a label hears only while it is enabled.
 */
#include "ui/home/main/Nickname.h"

#include "data/PlayerData.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "net/protocol/ProtocolUtils.h"

namespace threefold {

REGISTER_COMPONENT(NickNameUpdate)

void SubmitNickname(const std::string& nickname, const Action& done) {
    // Holds copies, since the reply may come after SubmitNickname has returned and its reference
    // parameters are gone.
    const auto store = [nickname, done] {
        PlayerData::Instance().SetNickname(nickname);
        done();
    };
    // An empty stored name means that none was registered yet, which decides the request.
    if (PlayerData::Instance().Nickname().empty()) {
        ProtocolUtils::RegisterNickname(nickname, store);
    } else {
        ProtocolUtils::SetNickname(nickname, store);
    }
}

void NickNameUpdate::Awake() {
    mTxt = GetComponent<Text>();
}

void NickNameUpdate::OnEnable() {
    EventManager::Instance().Register(PlayerData::EVT_NICKNAME_CHANGE, {this, &NickNameUpdate::OnNicknameChange});
}

void NickNameUpdate::OnDisable() {
    EventManager::Instance().Unregister(PlayerData::EVT_NICKNAME_CHANGE, {this, &NickNameUpdate::OnNicknameChange});
}

void NickNameUpdate::OnNicknameChange() {
    mTxt->SetText(PlayerData::Instance().ShowName());
}

}  // namespace threefold
