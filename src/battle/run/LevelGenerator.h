#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/GameEnums.h"
#include "framework/kernel/LevelMonster.h"
#include "framework/kernel/Singletons.h"

namespace threefold {

class MapGrids;
struct DataBattleUnitAttr;

// Buys a formation of opponents from a budget of battle power (BP): half for the far rows, half for the near ones.
class LevelGenerator : public NormalSingleton<LevelGenerator> {
public:
    // One purchase. Equipment level 1 is an empty slot.
    struct BPUnit {
        int BPTotal = 0;
        bool IsNear = false;
        int UnitLevel = 1;
        std::vector<int> EquipmentLVs{};

        std::string ToString() const;
    };

    std::vector<LevelMonster> GenerateLevel(int bpTotal, int minUnitLevel, int maxUnitLevel, int minEquipmentLevel,
                                            int maxEquipmentLevel);
    // Places the last result, without any level bonus.
    void LoadLevel(MapGrids* map) const;

private:
    using EquipmentPool = std::map<EquipmentType, std::vector<int>>;
    // Chooses among the affordable levels, which come in ascending order.
    using Chooser = int (*)(const std::vector<int>&);
    struct Bounds {
        int mMinUnitLevel;
        int mMaxUnitLevel;
        int mMinEquipmentLevel;
        int mMaxEquipmentLevel;
    };
    // By level, from 1.
    static constexpr std::array mBaseUnitBPs{1000, 2500, 6250, 18750};
    static constexpr std::array mBaseEquipmentBPRatios{0.f, 0.3f, 0.6f};
    static constexpr int TOP_UNIT_LEVEL = mBaseUnitBPs.size();
    static constexpr int TOP_EQUIPMENT_LEVEL = mBaseEquipmentBPRatios.size();
    static constexpr int RANDOM_COUNT = 5;
    static constexpr int MAX_COUNT = 9;

    static int UnitCost(int level);
    static int EquipmentCost(int level, int unitLevel);
    void BuildPools();
    void DealPositions();
    static std::vector<BPUnit> BuyHalf(int budget, const Bounds& bounds, bool isNear);
    static std::optional<BPUnit> Buy(int limit, const Bounds& bounds, Chooser choose);
    void AddMonster(const BPUnit& purchase);
    int TakePosition(bool isMelee);
    std::vector<int> EquipmentCandidates(int equipmentLevel, const DataBattleUnitAttr& attr);

    std::vector<LevelMonster> mMonsters;
    std::vector<int> mRandomNearPosPickList;
    std::vector<int> mRandomFarPosPickList;
    std::map<int, std::vector<int>> mNearUnitIDDic;  // By unit level.
    std::map<int, std::vector<int>> mFarUnitIDDic;
    EquipmentPool mLv2EquipmentTypeDic;
    EquipmentPool mLv3EquipmentTypeDic;
    bool mHasPools = false;
};

}  // namespace threefold
