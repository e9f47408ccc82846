#pragma once

#include "engine/scene/Node.h"

namespace threefold {

class Button;
class Text;
struct ChatMsgItem;

// The home screen's strip with the newest chat line; it opens the chat. Name and message are separate literal texts,
// so that no player's markup is obeyed.
class ChatBar : public Component {
    COMPONENT(ChatBar, Component, mBtnChat, mTxtSender, mTxtContent, mGobInvitation)

public:
    void OnReceiveMsg(const ChatMsgItem& line);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Button> mBtnChat;
    Ref<Text> mTxtSender, mTxtContent;
    Ref<Node> mGobInvitation;
};

}  // namespace threefold
