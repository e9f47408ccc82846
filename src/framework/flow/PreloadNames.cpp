/*
 * Gathers the asset names of a level's preload from the data tables; repeats and empty names are
 * dropped in Add, through which the adders pass every name.
 */
#include "framework/flow/PreloadNames.h"

#include "data/Const.h"
#include "data/tables/SkillTables.h"
#include "data/tables/UnitTables.h"

namespace threefold {
namespace {

constexpr int MAX_BASIC_LEVEL = 2;
constexpr int MAX_QUALITY = 5;

std::string AvatarName(int unitID) {
    return "Avatar_" + std::to_string(unitID);
}

// The last two digits number the skill within its unit: 1203405 / 100 gives unit 12034.
int UnitOfSkill(int skillID) {
    return skillID / 100;
}

}  // namespace

void PreloadNames::Add(const std::string& name) {
    // The set answers whether a name is new, and the vector keeps the order of adding.
    if (!name.empty() && mListed.insert(name).second) mList.push_back(name);
}

void PreloadNames::AddBattleBasics() {
    for (const char* name : {"BattleUnit", "UnitShadow", "Mat_UnitNormal", "Mat_UnitFrozen"}) Add(name);
    for (const DataUnitCard& card : TableUnitCard::Instance())
        if (card.Level >= 0 && card.Level <= MAX_BASIC_LEVEL) Add(AvatarName(card.UnitID));
}

void PreloadNames::AddUnitRes(int unitID) {
    // Id 0 would otherwise match every skill id below 100.
    if (unitID <= 0) return;
    Add(AvatarName(unitID));
    for (const DataSkillCarrier& carrier : TableSkillCarrier::Instance())
        if (UnitOfSkill(carrier.SkillID) == unitID) Add(carrier.CarrierPrefab);
}

void PreloadNames::AddUnitSprite(int unitID) {
    for (const DataSkillCard& skill : TableSkillCard::Instance())
        if (UnitOfSkill(skill.SkillID) == unitID) Add(skill.SkillIcon);
}

void PreloadNames::AddQualityBackgrounds() {
    for (int quality = 0; quality <= MAX_QUALITY; ++quality) Add(Const::Name::GetQualityBg(quality));
}

}  // namespace threefold
