#pragma once

#include <string_view>

namespace threefold {

class SkillUnit;
struct DataSkillCondition;

// One kind of test before a release or a launch. It keeps no state, so all skills share one object of it.
class SkillConditionBase {
public:
    static constexpr std::string_view KIND_PREFIX = "SkillCondition";

    virtual ~SkillConditionBase() = default;

    virtual bool Check(const DataSkillCondition& /*data*/, const SkillUnit& /*skill*/, int /*triggerValue*/) const {
        return true;
    }
};

}  // namespace threefold
