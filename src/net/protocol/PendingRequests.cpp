#include "net/protocol/PendingRequests.h"

#include <algorithm>

#include "framework/helpers/UIUtils.h"
#include "net/protocol/MessageHandlers.h"
#include "net/transport/BQNetwork.h"

namespace threefold {

struct PendingRequests::Waiting : Object {
    Listener Latest;
    int TimesAsked = 0;
    // Its request has gone out with the waiting panel on this connection, so the panel stays until it is answered.
    bool Covers = false;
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
    if (operation.WaitingDelay != Operation::NO_PANEL) {
        if (const auto waiting = mWaitingBySlot.find(operation.Slot); waiting != mWaitingBySlot.end())
            waiting->second->Covers = true;
        UIUtils::ShowWaiting(true, operation.WaitingDelay);
    }
    BQNetwork::Instance().SendMsg(*request);
    if (operation.Key) {
        Store(operation.Key, request);
        mSlotByKey[operation.Key] = operation.Slot;
    }
}

void PendingRequests::Store(const std::string& key, MessagePtr request) {
    mSlotByKey.erase(key);
    if (request) {
        sStoredMessageDic[key] = std::move(request);
    } else {
        sStoredMessageDic.erase(key);
    }
}

void PendingRequests::Uncover() {
    for (const auto& [slot, waiting] : mWaitingBySlot) waiting->Covers = false;
}

void PendingRequests::SendStoredAgain() {
    float delay = Operation::LONG_DELAY;
    for (const auto& [key, request] : sStoredMessageDic) {
        BQNetwork::Instance().SendMsg(*request);
        const auto slot = mSlotByKey.find(key);
        if (slot == mSlotByKey.end()) continue;
        const auto waiting = mWaitingBySlot.find(slot->second);
        if (waiting == mWaitingBySlot.end() || waiting->second->Latest.Op.WaitingDelay == Operation::NO_PANEL) continue;
        waiting->second->Covers = true;
        delay = std::min(delay, waiting->second->Latest.Op.WaitingDelay);
    }
    if (IsCovered()) UIUtils::ShowWaiting(true, delay);
}

void PendingRequests::Clear() {
    mWaitingBySlot.clear();
    sStoredMessageDic.clear();
    mSlotByKey.clear();
}

bool PendingRequests::IsCovered() const {
    return std::ranges::any_of(mWaitingBySlot, [](const auto& entry) { return entry.second->Covers; });
}

void PendingRequests::OnAnswer(const std::string& slot, const ProtoMessage& answer) {
    if (!mWaitingBySlot.at(slot)->Latest.Takes(answer)) return;

    // The request is over before its answer step runs, because the callback may well ask again.
    const auto waiting = std::move(mWaitingBySlot.extract(slot).mapped());
    const Listener& listener = waiting->Latest;
    EventManager::Instance().Unregister(MessageEvent{listener.AnswerName}, waiting->Receiver);
    if (listener.Op.Key) Store(listener.Op.Key, nullptr);
    // One panel serves every request under way.
    if (listener.Op.WaitingDelay != Operation::NO_PANEL && !IsCovered()) UIUtils::ShowWaiting(false);

    // The first answer stands for all that were asked for, but only the latest callback is kept.
    for (int i = 0; i < waiting->TimesAsked; ++i) listener.AnswerStep(answer, i == 0);
}

}  // namespace threefold
