/*
 * Keeps the receiver lists behind registering and sending. Events are looked up by argument count
 * and then by name, so one name used with different counts leads to separate lists. FindOrAdd
 * makes a missing list, while Find leaves the tables as they are.
 */
#include "framework/kernel/EventManager.h"

#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(EventManager)

void EventManager::ClearAll() {
    for (auto& table : mTables) {
        // A running send holds a share of its list, so dropping the list is not enough: emptying
        // it brings the send's loop bound to 0.
        for (auto& [key, receivers] : table) receivers->clear();
        table.clear();
    }
}

std::shared_ptr<EventManager::Receivers> EventManager::Find(std::size_t argumentCount, std::string_view key) const {
    const auto& table = mTables[argumentCount];
    const auto found = table.find(key);
    return found == table.end() ? nullptr : found->second;
}

EventManager::Receivers& EventManager::FindOrAdd(std::size_t argumentCount, std::string_view key) {
    auto& receivers = mTables[argumentCount][std::string(key)];
    if (!receivers) receivers = std::make_shared<Receivers>();
    return *receivers;
}

EventManager::EventReceiverBase* EventManager::OnLayer(const Receivers* receivers, std::uint32_t layer) {
    if (!receivers) return nullptr;
    for (const auto& receiver : *receivers)
        if (receiver->ReceiverLayer == layer) return receiver.get();
    return nullptr;
}

}  // namespace threefold
