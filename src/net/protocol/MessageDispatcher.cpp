/*
 * Pairs each arriving message with its handler in Dispatch and runs the pairs later, in Update.
 */
#include "net/protocol/MessageDispatcher.h"

#include <google/protobuf/message.h>

#include "data/GameSettings.h"
#include "engine/core/Log.h"
#include "net/protocol/MessageHandlers.h"
#include "net/wire/MessageText.h"

namespace threefold {

void MessageDispatcher::Initialize() {
    InitMsgHandler(*this);
}

void MessageDispatcher::Register(uint32_t msgId, const CsMsgDelegate& callback) {
    // The first handler stays; a second one for the same ID is only logged.
    if (!_msgHandlerMap.try_emplace(msgId, callback).second) Log::Error("重复注册：{0}", msgId);
}

void MessageDispatcher::Dispatch(const CmdData& data) {
    const auto handler = _msgHandlerMap.find(data.ProtoCmd);
    if (handler == _msgHandlerMap.end()) return Log::Error("消息未注册：{0}", data.ProtoCmd);
    // The handler is copied now, so a later Remove does not stop messages already queued.
    _packsQueue.push_back({handler->second, data});
}

void MessageDispatcher::AddMsgCache(const MessagePtr& message) {
    mMsgCacheDic[typeid(*message)] = message;
}

void MessageDispatcher::Update() {
    while (!_packsQueue.empty()) {
        // Taken off the queue before it runs, so a handler may queue more, which this same loop
        // then handles.
        const Queued next = std::move(_packsQueue.front());
        _packsQueue.pop_front();
        if (!next.Packet.IsKeepAlive() && BQGame::GetSettings<GameSettings>().IsTestVer()) {
            Log::Warning("接收消息{0}", MessageText::Describe(next.Packet));
        }
        Guarded([&] { next.Handler(next.Packet.Message); });
    }
}

}  // namespace threefold
