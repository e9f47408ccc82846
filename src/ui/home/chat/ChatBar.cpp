/*
 * Shows the newest chat line as long as the bar is enabled: it listens for new messages between
 * OnEnable and OnDisable, and its button opens the chat panel.
 */
#include "ui/home/chat/ChatBar.h"

#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "ui/home/chat/UIPanelChat.h"

namespace threefold {

REGISTER_COMPONENT(ChatBar)

namespace {

constexpr Color OWN_NAME{0, 1, 0, 1}, OTHER_NAME{1, 1, 0, 1};

}  // namespace

void ChatBar::Awake() {
    UIUtils::BindBtn(mBtnChat, [] { BQUtils::OpenPanel<UIPanelChat>(); });
}

void ChatBar::OnEnable() {
    EventManager::Instance().Register(ChatManager::NEW_MSG_EVENT, {this, &ChatBar::OnReceiveMsg});
}

void ChatBar::OnDisable() {
    // Names the same object and method as OnEnable, so that this very registration is the one
    // removed.
    EventManager::Instance().Unregister(ChatManager::NEW_MSG_EVENT, {this, &ChatBar::OnReceiveMsg});
}

void ChatBar::OnReceiveMsg(const ChatMsgItem& line) {
    mGobInvitation->SetActive(false);
    mTxtSender->SetText(SenderName(line) + ":");
    mTxtSender->SetColor(IsOwnLine(line) ? OWN_NAME : OTHER_NAME);
    mTxtContent->SetText(line.Msg);
}

}  // namespace threefold
