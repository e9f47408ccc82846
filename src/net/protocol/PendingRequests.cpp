#include "net/protocol/PendingRequests.h"

#include "framework/helpers/UIUtils.h"
#include "net/protocol/MessageHandlers.h"
#include "net/transport/BQNetwork.h"

namespace threefold {

struct PendingRequests::Waiting : Object {
    Listener Latest;
    int TimesAsked = 0;
    Delegate<void(const MessagePtr&)> Receiver;
};

PendingRequests::PendingRequests() = default;
PendingRequests::~PendingRequests() = default;

void PendingRequests::Listen(Listener listener) {
    const std::string slot = listener.Op.Slot;
    auto& waiting = mWaitingBySlot[slot];
    if (!waiting) {
        waiting = std::make_unique<Waiting>();
        waiting->Receiver = {waiting.get(), [this, slot](const MessagePtr& answer) { OnAnswer(slot, *answer); }};
        EventManager::Instance().Register(MessageEvent{listener.AnswerName}, waiting->Receiver);
    }
    waiting->Latest = std::move(listener);
    ++waiting->TimesAsked;
}

void PendingRequests::Send(const Operation& operation, const MessagePtr& request) {
    if (operation.WaitingDelay != Operation::NO_PANEL) UIUtils::ShowWaiting(true, operation.WaitingDelay);
    BQNetwork::Instance().SendMsg(*request);
    if (operation.Key) Store(operation.Key, request);
}

void PendingRequests::Store(const std::string& key, MessagePtr request) {
    if (request) {
        sStoredMessageDic[key] = std::move(request);
    } else {
        sStoredMessageDic.erase(key);
    }
}

void PendingRequests::SendStoredAgain() const {
    for (const auto& [key, request] : sStoredMessageDic) BQNetwork::Instance().SendMsg(*request);
}

void PendingRequests::Clear() {
    mWaitingBySlot.clear();
    sStoredMessageDic.clear();
}

void PendingRequests::OnAnswer(const std::string& slot, const ProtoMessage& answer) {
    if (!mWaitingBySlot.at(slot)->Latest.Takes(answer)) return;

    // The request is over before its answer step runs, because the callback may well ask again.
    const auto waiting = std::move(mWaitingBySlot.extract(slot).mapped());
    const Listener& listener = waiting->Latest;
    EventManager::Instance().Unregister(MessageEvent{listener.AnswerName}, waiting->Receiver);
    if (listener.Op.Key) Store(listener.Op.Key, nullptr);
    if (listener.Op.WaitingDelay != Operation::NO_PANEL) UIUtils::ShowWaiting(false);

    // The first answer stands for all that were asked for, but only the latest callback is kept.
    for (int i = 0; i < waiting->TimesAsked; ++i) listener.AnswerStep(answer, i == 0);
}

}  // namespace threefold
