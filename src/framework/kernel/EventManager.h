#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/kernel/BQGame.h"

namespace threefold {

// An event's name together with what it carries, so that senders and receivers cannot disagree:
//
//     inline constexpr EventKey<int> EquipmentAdd{"Event_EquipmentAdd"};
template <class... Args>
struct EventKey {
    static_assert(sizeof...(Args) <= 2, "An event carries two arguments at most");
    std::string_view Name;
};

// The publish-and-subscribe hub. A send calls the receivers at once, in the order of their registration.
class EventManager : public Module<EventManager> {
    template <class... Args>
    using Handler = std::type_identity_t<Delegate<void(Args...)>>;

public:
    static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFF;

    void Init() override { InitDone(); }

    // Does nothing when the key's receiver on that layer takes other argument types.
    template <class... Args>
    void Register(EventKey<Args...> key, const Handler<Args...>& handler, std::uint32_t layer = ALL_LAYERS) {
        Receivers& receivers = FindOrAdd(sizeof...(Args), key.Name);
        EventReceiverBase* receiver = OnLayer(&receivers, layer);
        if (!receiver) {
            receiver = receivers.emplace_back(std::make_unique<EventReceiver<Args...>>()).get();
            receiver->ReceiverLayer = layer;
        }
        if (auto* typed = dynamic_cast<EventReceiver<Args...>*>(receiver)) typed->EvtDel += handler;
    }

    template <class... Args>
    void Unregister(EventKey<Args...> key, const Handler<Args...>& handler, std::uint32_t layer = ALL_LAYERS) {
        EventReceiverBase* receiver = OnLayer(Find(sizeof...(Args), key.Name).get(), layer);
        if (auto* typed = dynamic_cast<EventReceiver<Args...>*>(receiver)) typed->EvtDel -= handler;
    }

    template <class... Args>
    void Send(EventKey<Args...> key, std::type_identity_t<Args>... args) {
        SendToLayers(ALL_LAYERS, key, args...);
    }

    template <class... Args>
    void SendToLayers(std::uint32_t layerMask, EventKey<Args...> key, std::type_identity_t<Args>... args) {
        // By index and through a share of the list, because a callback may add receivers or clear everything.
        const auto receivers = Find(sizeof...(Args), key.Name);
        for (std::size_t i = 0; receivers && i < receivers->size(); ++i) {
            auto* typed = dynamic_cast<EventReceiver<Args...>*>((*receivers)[i].get());
            if (typed && (typed->ReceiverLayer & layerMask)) typed->EvtDel(args...);
        }
    }

    void ClearAll();

private:
    struct EventReceiverBase {
        std::uint32_t ReceiverLayer = 0;
        virtual ~EventReceiverBase() = default;
    };
    template <class... Args>
    struct EventReceiver : EventReceiverBase {
        Delegate<void(Args...)> EvtDel;
    };
    using Receivers = std::vector<std::unique_ptr<EventReceiverBase>>;

    std::shared_ptr<Receivers> Find(std::size_t argumentCount, std::string_view key) const;
    Receivers& FindOrAdd(std::size_t argumentCount, std::string_view key);
    static EventReceiverBase* OnLayer(const Receivers* receivers, std::uint32_t layer);

    // One table for each number of arguments.
    std::array<std::map<std::string, std::shared_ptr<Receivers>, std::less<>>, 3> mTables;
};

}  // namespace threefold
