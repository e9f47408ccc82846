/*
 * Collects the names of battle resources and sprites once, in Initialize, and feeds them to two
 * independent preload units. StartLoading passes on only the names missing from the completed
 * sets, which the done callbacks fill. Stopping leaves those sets alone, so a later start picks up
 * where loading ended.
 */
#include "framework/flow/AutoPreloadManager.h"

#include <algorithm>

#include "data/GameSettings.h"
#include "data/tables/AllTables.h"
#include "engine/core/Format.h"
#include "framework/flow/PreloadNames.h"

namespace threefold {
namespace {

// The backgrounds are named with three digits, so a larger count in the settings names none that exists.
constexpr int MAX_MAP_COUNT = 999;

std::vector<std::string> AllResources() {
    PreloadNames names;
    names.AddBattleBasics();
    // Cards with a negative level add no unit; level 0 still counts.
    for (const DataUnitCard& card : TableUnitCard::Instance())
        if (card.Level >= 0) names.AddUnitRes(card.UnitID);
    return names.List();
}

std::vector<std::string> AllSprites() {
    PreloadNames names;
    names.AddQualityBackgrounds();
    for (const auto& bless : TableBless::Instance()) names.Add(bless.BlessIcon);
    for (const auto& equipment : TableEquipment::Instance()) names.Add(equipment.EquipmentIcon);
    for (const auto& skill : TableSkillCard::Instance()) names.Add(skill.SkillIcon);
    for (const auto& chapter : TableChapter::Instance()) names.Add(chapter.ChapterIcon);
    for (const auto& hero : TableHero::Instance())
        for (const auto& name : {hero.HeroIcon, hero.HeroPaint, hero.SkillIcon}) names.Add(name);
    for (const auto& treasure : TableTreasure::Instance()) names.Add(treasure.TreasureIcon);
    for (const auto& head : TablePlayerHead::Instance()) names.Add(head.HeadIcon);
    // A MapCount of 12 adds BG001 to BG012, one of 1200 stops at BG999, and zero or less adds no
    // background.
    const int mapCount = std::min(BQGame::GetSettings<GameSettings>().MapCount, MAX_MAP_COUNT);
    for (int map = 1; map <= mapCount; ++map) names.Add(Format("BG{0:D3}", map));
    return names.List();
}

// Takes the names by value, so the erase works on a copy and the member list stays whole for the
// next start.
std::vector<std::string> Remaining(std::vector<std::string> names, const std::set<std::string>& complete) {
    std::erase_if(names, [&](const std::string& name) { return complete.contains(name); });
    return names;
}

}  // namespace

void AutoPreloadManager::Initialize() {
    mPreloadResList = AllResources();
    mPreloadSpriteList = AllSprites();
}

void AutoPreloadManager::StartLoading() {
    // A name counts as finished only once its callback has run, so one that was still loading at a
    // stop is asked for again.
    mResPreloadUnit.PreloadList(Remaining(mPreloadResList, mCompleteResList), {this, &AutoPreloadManager::OnResDone});
    mSpritePreloadUnit.PreloadList(Remaining(mPreloadSpriteList, mCompleteSpriteList),
                                   {this, &AutoPreloadManager::OnSpriteDone});
}

void AutoPreloadManager::StopLoading() {
    mResPreloadUnit.StopLoading();
    mSpritePreloadUnit.StopLoading();
}

}  // namespace threefold
