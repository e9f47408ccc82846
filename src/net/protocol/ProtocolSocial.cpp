/*
 * Handles mail, chat and the player's nickname and picture. Most requests go through Ask, which
 * waits for the answer, and run done when the result is 0. Fetching the mails and sending a chat
 * line go directly to BQNetwork instead, with no answer step registered here. The two message
 * templates fill the fields that paired requests have in common, and both picture setters end in
 * SetAppearance.
 */
#include "data/PlayerData.h"
#include "net/features/ChatManager.h"
#include "net/protocol/Request.h"
#include "net/transport/BQNetwork.h"

namespace threefold {
using namespace request;

namespace {

// The one refusal of a new nickname that has its own tip.
constexpr uint32_t RESULT_TOO_SOON = 10;

template <class Message>
Message MailMessage(int64_t mailID, int mailType) {
    Message message;
    message.set_id(mailID);
    // Only 0 means a normal mail; any other number, 1 or 5 alike, is sent as global. Reading a
    // mail and taking its reward both come through here, so they name the same mail in the same
    // way.
    message.set_types(mailType == 0 ? em::MAIL_NORMAL : em::MAIL_GLOBAL);
    return message;
}

template <class Message>
Message NicknameMessage(const std::string& nickname) {
    auto message = From<Message>(OwnUserID());
    message.set_nickname(nickname);
    return message;
}

// Serves both the head and the head's URL, which use the same message: typ tells them apart, and
// the field that does not apply is sent as 0 or empty. Each caller passes its own key, so the two
// count as separate operations. The answer is ignored and no waiting panel appears, so nothing
// here reports whether the change was accepted.
void SetAppearance(const char* key, AppearanceKind kind, int headID, const std::string& url) {
    if (IsLocalTest()) return;
    game::C2SSetAppearance message;
    message.set_typ(Typ(kind));
    message.set_itemid(headID);
    message.set_data(url);
    Ask<game::S2CSetAppearance>({.Key = key, .WaitingDelay = Operation::NO_PANEL}, message, IgnoreAnswer);
}

void OnSetNickname(const game::S2CChangeNickname& answer, const Action& done) {
    if (answer.result() == 0) return done();
    // A result of 10 says that it is too early for another change; any other non-zero one, such as
    // 3, gets the general failure tip. In both cases done does not run.
    ShowTip(answer.result() == RESULT_TOO_SOON ? "Settings_NameNotTime" : "Settings_NameFail");
}

}  // namespace

// Asks only what the server holds, so it need not wait for the save file.
void ProtocolUtils::GetMails() {
    if (!IsLocalTest()) BQNetwork::Instance().SendMsg(game::C2SMailInfoReq());
}

void ProtocolUtils::ReadMail(int64_t mailID, int mailType, const Action& done) {
    if (IsLocalTest()) return done();
    Ask<game::S2CMailRead>({"C2SMailRead"}, MailMessage<game::C2SMailRead>(mailID, mailType), CallOnSuccess, done);
}

void ProtocolUtils::TakeMailReward(int64_t mailID, int mailType, const Action& done) {
    if (IsLocalTest()) return done();
    Ask<game::S2CMailGet>({"C2SMailGet"}, MailMessage<game::C2SMailGet>(mailID, mailType), CallOnSuccess, done);
}

void ProtocolUtils::TakeAllMailRewards(const Action& done) {
    if (IsLocalTest()) return done();
    Ask<game::S2CMailGetAll>({"C2SMailGetAll"}, game::C2SMailGetAll(), CallOnSuccess, done);
}

void ProtocolUtils::DeleteUselessMails(const Action& done) {
    if (IsLocalTest()) return done();
    Ask<game::S2CMailDelAll>({"C2SMailDelAll"}, game::C2SMailDelAll(), CallOnSuccess, done);
}

void ProtocolUtils::SendChatMsg(const std::string& text) {
    if (IsLocalTest()) {
        const PlayerData& player = PlayerData::Instance();
        // With no server to send the line back, it is handed to the chat as if received, under the
        // player's own id, head and name.
        return ChatManager::Instance().ReceiveMsg(
            ChatMsgItem(player.UserID(), player.PlayerHead(), player.HeadURL(), player.ShowName(), text));
    }
    // A line of chat changes nothing that the player holds, so it need not wait for the save file.
    game::C2SChatServerChat message;
    message.set_msg(text);
    BQNetwork::Instance().SendMsg(message);
}

void ProtocolUtils::RegisterNickname(const std::string& nickname, const Action& done) {
    if (IsLocalTest()) return;
    Ask<game::S2CRegisterNickname>({"C2SRegisterNickname"}, NicknameMessage<game::C2SRegisterNickname>(nickname),
                                   CallOnSuccess, done);
}

void ProtocolUtils::SetNickname(const std::string& nickname, const Action& done) {
    if (IsLocalTest()) return;
    Ask<game::S2CChangeNickname>({"C2SChangeNickname"}, NicknameMessage<game::C2SChangeNickname>(nickname),
                                 OnSetNickname, done);
}

void ProtocolUtils::SetPlayerHead(int headID) {
    SetAppearance("C2SSetAppearance", AppearanceKind::Head, headID, {});
}

void ProtocolUtils::SetPlayerHeadUrl(const std::string& url) {
    SetAppearance("C2SSetAppearanceHeadUrl", AppearanceKind::HeadUrl, 0, url);
}

}  // namespace threefold
