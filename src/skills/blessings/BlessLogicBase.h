#pragma once

#include <memory>
#include <string_view>

#include "data/tables/GameEnums.h"

namespace threefold {

class BattleUnit;
struct DataBless;

// What one type of blessing does. The count is how often the blessing has stacked.
class BlessLogicBase {
public:
    static constexpr std::string_view KIND_PREFIX = "BlessLogic";

    // Null for a type without a logic.
    static std::unique_ptr<BlessLogicBase> Create(BlessType type);
    virtual ~BlessLogicBase() = default;

    virtual void ApplyBless(const DataBless& /*data*/, int /*count*/) {}
    virtual void ApplyBlessToUnit(BattleUnit* /*unit*/, const DataBless& /*data*/, int /*count*/) {}
    virtual int GetBlessVal(const DataBless& data, int count) const;
};

}  // namespace threefold
