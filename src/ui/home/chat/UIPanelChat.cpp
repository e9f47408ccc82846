#include "ui/home/chat/UIPanelChat.h"

#include "data/PlayerData.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/NodeSize.h"
#include "framework/widgets/WebImage.h"
#include "ui/home/main/PlayerHead.h"

namespace threefold {

REGISTER_COMPONENT(ChatCell)
REGISTER_COMPONENT(ChatList)
REGISTER_COMPONENT(UIPanelChat)

namespace {

constexpr Color OWN_SENDER{0, 1, 0, 1}, OTHER_SENDER{1, 0.92156863f, 0.015686275f, 1};
// No head has this id. Unlike the rankings, the chat gives a sender without a head no default one.
constexpr int BLANK_HEAD = -1;
constexpr float MIN_BUBBLE_HEIGHT = 66, BUBBLE_PADDING = 20;
constexpr float MIN_ROW_HEIGHT = 140, ROW_PADDING = 94;
// A bubble shows no more lines than this, the last ending in an ellipsis when the line holds more, so that one line
// of any shape cannot fill the list. All that the game's own field takes fits in it.
constexpr int MAX_BUBBLE_LINES = 5;

}  // namespace

bool IsOwnLine(const ChatMsgItem& line) {
    return line.UserID == static_cast<int>(PlayerData::Instance().UserID());
}

std::string SenderName(const ChatMsgItem& line) {
    return line.Nickname.empty() ? BQUtils::GetLangTxt("Common_Player") + std::to_string(line.UserID) : line.Nickname;
}

void ChatCell::ConfigCell(const ChatMsgItem& line) {
    const bool hasHead = line.HeadID != 0 || !line.HeadUrl.empty();
    ShowHead(mImgHeadIcon, mWimHeadIcon, hasHead ? line.HeadID : BLANK_HEAD, line.HeadUrl);
    mTxtNickname->SetText(SenderName(line));
    mTxtNickname->SetColor(IsOwnLine(line) ? OWN_SENDER : OTHER_SENDER);
    mGobSelf->SetActive(IsOwnLine(line));
    mTxtContent->SetText(line.Msg);

    const float textHeight = mTxtContent->PreferredHeight(MAX_BUBBLE_LINES);
    SetHeight(*mRctContentBg, std::max(MIN_BUBBLE_HEIGHT, textHeight + BUBBLE_PADDING));
    SetHeight(*GetNode(), std::max(MIN_ROW_HEIGHT, textHeight + ROW_PADDING));
}

void ChatList::BeforeLoad() {
    mMsgs = ChatManager::Instance().AllMsg();
}

void UIViewChat::RegistView() {
    DismissableView::RegistView();
    Bind(ChatList_Main, "ChatList@Main");
    Bind(Btn_Send, "Btn@Send");
    Bind(Ipt_Message, "Ipt@Message");
}

void UIPanelChat::OnInit() {
    DismissablePopup::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Send, {this, &UIPanelChat::Send});
    mUIView->Ipt_Message->Submitted += {this, &UIPanelChat::Send};
}

void UIPanelChat::OnOpen() {
    DismissablePopup::OnOpen();
    EventManager::Instance().Register(ChatManager::NEW_MSG_EVENT, {this, &UIPanelChat::OnNewMessage});
    mUIView->ChatList_Main->LoadData();
}

void UIPanelChat::OnClose() {
    EventManager::Instance().Unregister(ChatManager::NEW_MSG_EVENT, {this, &UIPanelChat::OnNewMessage});
    DismissablePopup::OnClose();
}

void UIPanelChat::OnNewMessage(const ChatMsgItem& /*line*/) {
    mUIView->ChatList_Main->LoadData();
}

void UIPanelChat::Send() {
    const Ref<InputField> field = mUIView->Ipt_Message;
    ChatManager::Instance().SendMsg(field->GetText(), {this, [field] { field->SetText(""); }});
}

}  // namespace threefold
