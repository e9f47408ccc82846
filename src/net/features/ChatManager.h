#pragma once

#include <deque>
#include <string>

#include "engine/core/Delegate.h"
#include "framework/kernel/EventManager.h"
#include "framework/kernel/Singletons.h"

namespace threefold {

enum class ChatMsgType { Normal };

// One line of the world chat. Its texts come from other players and must be shown literally.
struct ChatMsgItem {
    int UserID = 0;
    int HeadID = 0;
    std::string HeadUrl{};
    std::string Nickname{};
    std::string Msg{};
    ChatMsgType MsgType = ChatMsgType::Normal;
};

// The recent lines of the world chat, and the checks on the player's own.
class ChatManager : public NormalSingleton<ChatManager> {
public:
    static constexpr size_t MAX_MSG_COUNT = 30;
    static constexpr float CHAT_DELTA = 30;
    static constexpr EventKey<const ChatMsgItem&> NEW_MSG_EVENT{"OnNewMessage"};

    const std::deque<ChatMsgItem>& AllMsg() const { return mMsgs; }
    void ReceiveMsg(const ChatMsgItem& line);
    // The line is stored only when the server echoes it.
    void SendMsg(const std::string& text, const Action& done = {});

private:
    std::deque<ChatMsgItem> mMsgs;
    float mLastSendTime = -999;
};

}  // namespace threefold
