#pragma once

#include "framework/dialogs/DismissablePopup.h"
#include "framework/widgets/ListView.h"
#include "net/features/ChatManager.h"

namespace threefold {

class Image;
class InputField;
class Text;
class WebImage;

bool IsOwnLine(const ChatMsgItem& line);
// The nickname, or one made from the user id.
std::string SenderName(const ChatMsgItem& line);

// One line of the chat, as tall as its text needs.
class ChatCell : public ListCell {
    COMPONENT(ChatCell, Component, mImgHeadIcon, mWimHeadIcon, mTxtNickname, mTxtContent, mGobSelf, mRctContentBg)

public:
    void ConfigCell(const ChatMsgItem& line);

private:
    Ref<Image> mImgHeadIcon;
    Ref<WebImage> mWimHeadIcon;
    Ref<Text> mTxtNickname, mTxtContent;
    Ref<Node> mGobSelf, mRctContentBg;
};

// The lines that the chat manager keeps, scrolled to the newest.
class ChatList : public ListView<ChatCell> {
    COMPONENT(ChatList, IListView)

public:
    int Count() const override { return static_cast<int>(mMsgs.size()); }

private:
    void BeforeLoad() override;
    void ConfigCell(ChatCell& cell) override { cell.ConfigCell(mMsgs[cell.Index()]); }
    void AfterLoad() override { SetNormalizedPos({0, 0}); }

    std::deque<ChatMsgItem> mMsgs;
};

class UIViewChat : public DismissableView {
public:
    Ref<ChatList> ChatList_Main;
    Ref<Button> Btn_Send;
    Ref<InputField> Ipt_Message;

    void RegistView() override;
};

// The world chat.
class UIPanelChat : public DismissablePopup<UIDataBase, UIViewChat> {
public:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnNewMessage(const ChatMsgItem& line);
    void Send();
};

}  // namespace threefold
