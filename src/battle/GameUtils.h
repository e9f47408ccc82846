#pragma once

#include "battle/BattleTypes.h"
#include "battle/unit/BaseDisplayAttr.h"

namespace threefold {

class Text;

// The rules that the battle, the skills and the screens share: distances, sides, rolls and damage.
class GameUtils {
public:
    static int GetManhattanDistance(Vec2i coordA, Vec2i coordB, int disPerUnit = 1);
    // Ranges are squares, so a diagonal neighbour is at distance 1.
    static int GetAtkDistance(Vec2i coordA, Vec2i coordB, int disPerUnit = 1);

    // pickCamp is one of CampFilter, or a table's raw value.
    static bool CheckRightCamp(int pickCamp, BattleCamp checkCamp, BattleCamp refCamp);
    static BattleCamp VerseCamp(BattleCamp camp);

    static bool IsUpgradable(int unitID);
    // The numbers of a unit that is not on the field, from the tables alone.
    static BaseDisplayAttr GetDisplayAttr(int unitID);
    static void SetRace(Text* txt, int race);

    static bool CheckIfHit(int atkrAccuracy, int dfdrDodge);
    static bool CheckIfCritical(int atkrCritical);
    static int CountDamage(int originalVal, int atkrDfsIgnore, int atkrDfsPenetration, int atkrDmgAccretion,
                           int atkrDmgAddition, int dfdrDefense, int dfdrDmgDeduction, int dfdrDmgReduction);

    // Multiplies before it scales: 20 percent of 200 would come out as 39 the other way round.
    static int PercentOf(int percent, int value);
};

}  // namespace threefold
