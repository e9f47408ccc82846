/*
 * Holds the battle's shared rules as static functions without state of their own. The distance,
 * camp and damage rules depend on their arguments alone, while IsUpgradable asks the current run,
 * the field and the settings, and GetDisplayAttr reads the unit tables.
 */
#include "battle/GameUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/BattleSettings.h"
#include "battle/field/BattleField.h"
#include "battle/run/BattleData.h"
#include "data/tables/UnitTables.h"
#include "engine/canvas/Text.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/kernel/BQGame.h"
#include "framework/services/LanguageExtension.h"

namespace threefold {

int GameUtils::GetManhattanDistance(Vec2i coordA, Vec2i coordB, int disPerUnit) {
    return (std::abs(coordA.x - coordB.x) + std::abs(coordA.y - coordB.y)) * disPerUnit;
}

int GameUtils::GetAtkDistance(Vec2i coordA, Vec2i coordB, int disPerUnit) {
    return std::max(std::abs(coordA.x - coordB.x), std::abs(coordA.y - coordB.y)) * disPerUnit;
}

bool GameUtils::CheckRightCamp(int pickCamp, BattleCamp checkCamp, BattleCamp refCamp) {
    // Compares two truths: Friend needs equal camps, and any number but Any and Friend needs
    // different ones.
    return pickCamp == CampFilter::Any || (pickCamp == CampFilter::Friend) == (checkCamp == refCamp);
}

BattleCamp GameUtils::VerseCamp(BattleCamp camp) {
    if (camp == BattleCamp::Player) return BattleCamp::Opponent;
    return camp == BattleCamp::Opponent ? BattleCamp::Player : BattleCamp::None;
}

// Needs enough copies, an unlocked army and a card below the top level. A unit without a card row
// is never upgradable.
bool GameUtils::IsUpgradable(int unitID) {
    if (BattleData::Instance().GetCount(unitID) < COPIES_PER_MERGE) return false;
    if (BattleField::Instance().IsArmyLocked()) return false;
    const DataUnitCard* card = TableUnitCard::Instance().GetData(unitID);
    return card && card->Level < BQGame::GetSettings<BattleSettings>().MaxUnitLevel;
}

BaseDisplayAttr GameUtils::GetDisplayAttr(int unitID) {
    const DataBattleUnitAttr* row = TableBattleUnitAttr::Instance().GetData(unitID);
    if (!row) return {};
    // Equal attacks count as magical, and CurHP starts full.
    return {.IsPhysical = row->PhysicalAttack > row->MagicalAttack,
            .AttackRange = row->AtkRange,
            .MoveSpeed = row->MoveSpeed,
            .CurHP = row->MaxHP,
            .PhysicalAttack = row->PhysicalAttack,
            .MagicalAttack = row->MagicalAttack,
            .PhysicalDef = row->PhysicalDefense,
            .MagicalDef = row->MagicalDefense};
}

void GameUtils::SetRace(Text* txt, int race) {
    static constexpr std::array RACE_COLORS{Color{0.165f, 0.64f, 0.81f, 1}, Color{0.7f, 0.3f, 0.3f, 1},
                                            Color{0.72f, 0.2f, 0.85f, 1}, Color{0.05f, 0.65f, 0.295f, 1}};
    // Races count from 1. Any other number leaves the text and its colour as they were.
    if (race < 1 || race > std::ssize(RACE_COLORS)) return;
    LanguageExtension::SetLangText(txt, Format("Race_{0}", race));
    txt->SetColor(RACE_COLORS[race - 1]);
}

bool GameUtils::CheckIfHit(int atkrAccuracy, int dfdrDodge) {
    if (atkrAccuracy <= 0) return false;
    // Keeps the divisor below at 1 or more; a dodge of -100 would make it zero.
    if (dfdrDodge < -99) return true;
    // Accuracy 100 against dodge 25 gives 100 / 125, a chance of 0.8, which beats draws below
    // 8000.
    const float chance = static_cast<float>(atkrAccuracy) / (static_cast<float>(dfdrDodge) + 100);
    return chance * 10000 > static_cast<float>(Random::Range(0, 10000));
}

bool GameUtils::CheckIfCritical(int atkrCritical) {
    return CommonUtils::Bet(atkrCritical);
}

// Raw 100 with 50 percent addition and 10 accretion becomes 160. Defence 60 less 10 ignored is 50,
// which leaves 106; a deduction of 6 and a reduction of 50 percent make it 50.
int GameUtils::CountDamage(int originalVal, int atkrDfsIgnore, int atkrDfsPenetration, int atkrDmgAccretion,
                           int atkrDmgAddition, int dfdrDefense, int dfdrDmgDeduction, int dfdrDmgReduction) {
    // At -50 a defence doubles the damage; any lower and the formula would run into its pole.
    constexpr float LEAST_DEFENSE = -50;
    constexpr float LEAST_TAKEN = 0.01f;

    if (originalVal <= 0) return 0;
    const float boosted = std::floor((1 + atkrDmgAddition * 0.01f) * originalVal + atkrDmgAccretion);
    // The flat ignore comes off before the percentage, so penetration scales only what is left of
    // the defence.
    const float defense =
        std::max(LEAST_DEFENSE, std::floor((1 - atkrDfsPenetration * 0.01f) * (dfdrDefense - atkrDfsIgnore)));
    const float mitigated = std::floor(boosted * (1 - defense / (defense + 100)));
    // A reduction above 100 percent would make the factor negative, and a deduction larger than
    // the damage would then come out as a positive hit.
    const float taken = std::max(LEAST_TAKEN, 1 - dfdrDmgReduction * 0.01f);
    // Any hit with a positive raw value deals at least 1, however large the deduction.
    return std::max(1, FloorToInt(taken * (mitigated - dfdrDmgDeduction)));
}

int GameUtils::PercentOf(int percent, int value) {
    // Rounds down: 33 percent of 10 is 3.
    return FloorToInt(static_cast<float>(percent) * value * 0.01f);
}

}  // namespace threefold
