#include "framework/flow/AutoPreloadManager.h"

#include "data/GameSettings.h"
#include "data/tables/AllTables.h"
#include "engine/core/Format.h"
#include "framework/flow/PreloadNames.h"

namespace threefold {
namespace {

std::vector<std::string> AllResources() {
    PreloadNames names;
    names.AddBattleBasics();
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
    for (int map = 1; map <= BQGame::GetSettings<GameSettings>().MapCount; ++map) names.Add(Format("BG{0:D3}", map));
    return names.List();
}

}  // namespace

void AutoPreloadManager::Initialize() {
    mResources.Names = AllResources();
    mSprites.Names = AllSprites();
}

void AutoPreloadManager::StartLoading() {
    mResources.Resume();
    mSprites.Resume();
}

void AutoPreloadManager::StopLoading() {
    mResources.Unit.StopLoading();
    mSprites.Unit.StopLoading();
}

void AutoPreloadManager::Backlog::Resume() {
    std::vector<std::string> remaining = Names;
    std::erase_if(remaining, [this](const std::string& name) { return Complete.contains(name); });
    Unit.PreloadList(std::move(remaining), {this, [this](const std::string& name) { Complete.insert(name); }});
}

}  // namespace threefold
