#pragma once

#include "data/tables/SkillEnums.h"

namespace threefold {

// The comparison that conditions and target filters name by a code.
class ParamComparer {
public:
    // A code that names no comparison always passes.
    static constexpr bool Compare(int value, int reference, CompareType type) {
        switch (type) {
            case CompareType::Equal:
                return value == reference;
            case CompareType::NotEqual:
                return value != reference;
            case CompareType::Bigger:
                return value > reference;
            case CompareType::NotBigger:
                return value <= reference;
            case CompareType::Smaller:
                return value < reference;
            case CompareType::NotSmaller:
                return value >= reference;
            case CompareType::ExactDivision:
                return reference == 0 ? value == 0 : value % reference == 0;
            default:
                return true;
        }
    }
};

}  // namespace threefold
