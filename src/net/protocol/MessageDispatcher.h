/*
 * Separates arrival from handling: Dispatch puts a message and its handler in a queue, and Update
 * empties it. Beside the queue, a cache keyed by class lets other code read a message after its
 * handler has run.
 */
#pragma once

#include <deque>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Delegate.h"
#include "framework/kernel/Singletons.h"
#include "net/wire/CmdData.h"

namespace threefold {

using CsMsgDelegate = Delegate<void(const MessagePtr&)>;

// Queues the server's messages and runs their handlers once a frame, in the order of arrival.
class MessageDispatcher : public D_MonoSingleton<MessageDispatcher> {
public:
    void Register(uint32_t msgId, const CsMsgDelegate& callback);
    void Remove(uint32_t msgId) { _msgHandlerMap.erase(msgId); }
    void Dispatch(const CmdData& data);

    // The last message of each class.
    void AddMsgCache(const MessagePtr& message);
    template <class T>
    const T* GetMsgCache() const {
        // The key is the exact class, so the message found is a T and the cast holds. The cache
        // owns it: do not keep the pointer past the next message of that class or RemoveMsgCache.
        const auto found = mMsgCacheDic.find(typeid(T));
        return found == mMsgCacheDic.end() ? nullptr : static_cast<const T*>(found->second.get());
    }
    template <class T>
    void RemoveMsgCache() {
        mMsgCacheDic.erase(typeid(T));
    }

protected:
    void Initialize() override;
    void Update() override;

private:
    struct Queued {
        CsMsgDelegate Handler;
        CmdData Packet;
    };

    std::unordered_map<uint32_t, CsMsgDelegate> _msgHandlerMap;
    std::deque<Queued> _packsQueue;
    std::unordered_map<std::type_index, MessagePtr> mMsgCacheDic;
};

}  // namespace threefold
