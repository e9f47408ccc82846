/*
 * Keeps the latest chat lines and announces each new one, and limits how often the player may
 * send.
 */
#include "net/features/ChatManager.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/text/Utf8.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "net/protocol/ProtocolUtils.h"
#include "sdk/game/SDKManager.h"

namespace threefold {

void ChatManager::ReceiveMsg(const ChatMsgItem& line) {
    mMsgs.push_back(line);
    if (mMsgs.size() > MAX_MSG_COUNT) mMsgs.pop_front();
    EventManager::Instance().Send(NEW_MSG_EVENT, line);
}

void ChatManager::SendMsg(const std::string& text, const Action& done) {
    const auto now = static_cast<float>(Time::RealSinceStart());
    // 12.5 s after the last message, 17.5 s remain and the tip says 18.
    if (const float wait = CHAT_DELTA - (now - mLastSendTime); wait > 0) {
        return UIUtils::ShowTips(BQUtils::GetLangTxt("Main_TalkTooMuch", static_cast<int>(std::ceil(wait))));
    }
    if (Utf8::IsBlank(text)) return UIUtils::ShowLangTips("Main_ContentNull");

    // Set after the blank check, so that a blank text costs no wait, but before the answer, so
    // that a second send is held back.
    mLastSendTime = now;
    SDKManager::Instance().CheckSensitive(text, [done](bool isClean, const std::string& checkedText) {
        ProtocolUtils::SendChatMsg(checkedText);
        if (!isClean) UIUtils::ShowLangTips("Main_ContentIllegal");
        done();
    });
}

}  // namespace threefold
