#pragma once

#include <array>
#include <cstddef>

#include "data/tables/SkillEnums.h"
#include "engine/core/Delegate.h"

namespace threefold {

// A unit's own event bus: every skill starts from one of these events.
class UnitEventManager {
public:
    // The extra object (a BattleUnit, a SkillTarget or null) is only valid during the call.
    using Handler = Delegate<void(int, Object*)>;

    void SendEvent(SkillTriggerType type, int triggerParam = 0, Object* extraParam = nullptr) {
        Handlers(type)(triggerParam, extraParam);
    }
    void RegisterEvent(SkillTriggerType type, const Handler& handler) { Handlers(type) += handler; }
    void UnregisterEvent(SkillTriggerType type, const Handler& handler) { Handlers(type) -= handler; }

private:
    Handler& Handlers(SkillTriggerType type) { return mHandlers.at(static_cast<std::size_t>(type)); }

    std::array<Handler, static_cast<std::size_t>(SkillTriggerType::Dodge) + 1> mHandlers;
};

}  // namespace threefold
