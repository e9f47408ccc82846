/*
 * Connects the server's message classes to their handling. HandleMsg caches a message, calls the
 * OwnWork overload for its class and then sends the event that waiting requests listen for. The
 * overloads pass login, profile, chat, notice and mail data to the managers concerned, and a class
 * without one falls to the empty OwnWork.
 */
#include "net/protocol/MessageHandlers.h"

#include "data/PlayerData.h"
#include "framework/helpers/BQUtils.h"
#include "framework/kernel/EventManager.h"
#include "net/features/ChatManager.h"
#include "net/features/MailManager.h"
#include "net/protocol/MessageDispatcher.h"
#include "net/protocol/Request.h"
#include "net/transport/BQNetwork.h"
#include "net/wire/AnswerCodes.h"
#include "net/wire/MsgID.h"
#include "schema/rep.pb.h"
#include "sdk/game/SDKManager.h"

namespace threefold {
namespace {

MailData ToMail(const commons::PbMailOne& one, em::MailType type) {
    // The values are not named, so they must follow the field order of MailData.
    return {one.id(),
            type,
            one.titel(),
            one.body(),
            (one.type2() & MailFlag::READ) != 0,
            (one.type2() & MailFlag::TAKEN) != 0,
            ToItemPairs(one.itemlst())};
}

void AddMails(const auto& records, em::MailType type) {
    std::vector<MailData> batch;
    // Runs backwards, so records 1, 2, 3 are handed over as 3, 2, 1, in one call for the whole
    // batch.
    for (auto one = records.rbegin(); one != records.rend(); ++one) batch.push_back(ToMail(*one, type));
    if (!batch.empty()) MailManager::Instance().AddMails(std::move(batch));
}

std::string CloseTip(uint32_t reason) {
    switch (reason) {
        case 4:
            return BQUtils::GetLangTxt("Net_CloseTip1");
        case 5:
            return BQUtils::GetLangTxt("Net_CloseTip2");
        case 7:
            return BQUtils::GetLangTxt("Net_CloseTip3");
        default:
            return SDKManager::Instance().GetConfigStr(SDKRemoteKey::MaintenanceInfo);
    }
}

// Most messages matter only to the request that waits for their event.
void OwnWork(const ProtoMessage&) {}

void OwnWork(const game::S2CMsgKnPingReq&) {
    ProtocolUtils::RespondHeatbeat();
}

void OwnWork(const game::S2CMsgLoginResp& message) {
    if (message.result() == game::RR_SUCCESS) PlayerData::Instance().SetUserID(message.uid());
}

void OwnWork(const game::S2CUserBaseResp& message) {
    PlayerData::Instance().WriteData(message);
}

void OwnWork(const game::S2CCloseClient& message) {
    request::ShutDownAndOfferExit("Common_Tip", CloseTip(message.result()));
}

void OwnWork(const game::S2CGetNoticeResp& message) {
    // A failed answer stops only this own work; HandleMsg still sends its event.
    if (message.result() != 0) return;
    EventManager::Instance().Send(NoticeManager::EVT_NOTICES_ARRIVED, request::ToNotices(message));
    // The answer to the game's own request is no news, or each answer would ask again.
    if (!PendingRequests::Instance().IsWaiting(request::NOTICES_GET.Slot))
        NoticeManager::Instance().SetIsNewNotice(true);
}

void OwnWork(const game::S2CChatServerChat& message) {
    ChatManager::Instance().ReceiveMsg(
        ChatMsgItem(message.uid(), message.head(), message.headurl(), message.nick(), message.msg()));
}

void OwnWork(const game::S2CMailInfo& message) {
    AddMails(message.lst(), em::MAIL_NORMAL);
}

void OwnWork(const game::S2CGmMailInfo& message) {
    AddMails(message.lst(), em::MAIL_GLOBAL);
}

void OwnWork(const game::S2CMailAdd& message) {
    // An unset field would read as a default record, that is, a mail with ID 0.
    if (message.has_one()) MailManager::Instance().AddMail(ToMail(message.one(), em::MAIL_NORMAL));
}

void OwnWork(const game::S2CGmMailAdd& message) {
    if (message.has_one()) MailManager::Instance().AddMail(ToMail(message.one(), em::MAIL_GLOBAL));
}

void OwnWork(const game::S2CGmMailDel& message) {
    MailManager::Instance().DeleteMail(std::vector<int64_t>(message.id().begin(), message.id().end()));
}

// A new OwnWork overload has to stand above this template. One declared below is not found from
// here, and its messages would silently go to the empty overload.
template <class Message>
void HandleMsg(const MessagePtr& message) {
    MessageDispatcher::Instance().AddMsgCache(message);
    // The network asks the time for itself too, and no request of the game is to take that answer for its own.
    if constexpr (std::is_same_v<Message, game::S2CGetServerTime>) {
        if (BQNetwork::Instance().OnTimeAnswered()) return;
    }
    // Must come before the event: the event makes PendingRequests drop the slot, and the notice
    // overload still has to see its request waiting. The cast relies on InitMsgHandler pairing
    // each ID with its own class.
    OwnWork(static_cast<const Message&>(*message));
    EventManager::Instance().Send(MessageEvent{Message::descriptor()->name()}, message);
}

}  // namespace

void InitMsgHandler(MessageDispatcher& dispatcher) {
// Only names that start with S2C get a handler. As the function is no template, the skipped branch
// is compiled too, so each entry needs both its MsgID and its class.
#define REGISTER_HANDLER(package, Name, module, sub)          \
    if constexpr (std::string_view(#Name).starts_with("S2C")) \
        dispatcher.Register(MsgID::Name, &HandleMsg<package::Name>);
    FOR_EACH_MESSAGE(REGISTER_HANDLER)
#undef REGISTER_HANDLER
}

}  // namespace threefold
