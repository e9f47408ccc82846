#pragma once

#include <boost/describe/class.hpp>
#include <vector>

namespace threefold {

// One unit of a fixed formation.
struct LevelMonster {
    int MonsterPos = 0;  // 1 to 18 on its side; 0 or less is not placed
    int MonsterID = 0;
    std::vector<int> EquipmentIDs{};

    bool operator==(const LevelMonster&) const = default;
};
BOOST_DESCRIBE_STRUCT(LevelMonster, (), (MonsterPos, MonsterID, EquipmentIDs))

}  // namespace threefold
