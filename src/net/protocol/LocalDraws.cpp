/*
 * Draws heroes and treasures at random, weighted by the tables. While CheckGuide is false for the
 * matching step, a single draw gives the guide's fixed reward instead, but a draw of ten is random
 * even then. Nothing here changes the player's data, so counting the draws and granting the result
 * is left to the caller.
 */
#include "net/protocol/LocalDraws.h"

#include "data/GameSettings.h"
#include "data/GuideSettings.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "framework/helpers/CommonUtils.h"

namespace threefold {
namespace {

constexpr int TREASURE_GUIDE = 1;
constexpr int HERO_GUIDE = 2;
constexpr int GUIDE_FRAGMENTS = 20;
// The lowest TreasureQuality that a guaranteed draw takes into its weights.
constexpr int GOLD_QUALITY = 4;

const DataHero* RandomGetHero() {
    OrderedMap<int, float> weights;
    for (const DataHero& row : TableHero::Instance()) weights[row.HeroID] = row.HeroWeight;
    return TableHero::Instance().GetData(CommonUtils::RandomPick(weights));
}

int RandomGetTreasure(int minQuality = 0) {
    OrderedMap<int, float> weights;
    for (const DataTreasure& row : TableTreasure::Instance()) {
        if (row.TreasureQuality >= minQuality) weights[row.TreasureID] = row.TreasureWeight;
    }
    return CommonUtils::RandomPick(weights);
}

int RandomGetGold() {
    return RandomGetTreasure(GOLD_QUALITY);
}

}  // namespace

ItemPairs LocalDraws::GetHero(HeroFragmentBuyType type) {
    const auto& guideHeroes = BQGame::GetSettings<GuideSettings>().GuideHeroFragmentList;
    if (type == HeroFragmentBuyType::One && !PlayerData::Instance().CheckGuide(HERO_GUIDE) && !guideHeroes.empty()) {
        return {{guideHeroes.front(), GUIDE_FRAGMENTS}};
    }
    ItemPairs fragments;
    for (int draws = type == HeroFragmentBuyType::Ten ? 10 : 1; draws > 0; --draws) {
        // The lookup may give null, and such a draw adds nothing.
        if (const DataHero* hero = RandomGetHero()) {
            // The outer max keeps the count at one or more: quality 2 draws from Range(1, 3), but
            // quality 5 would ask for the reversed Range(1, 0).
            fragments.emplace_back(hero->HeroID, std::max(1, Random::Range(1, 5 - hero->HeroQuality)));
        }
    }
    return fragments;
}

std::vector<int> LocalDraws::GetTreasure(TreasureBuyType type) {
    const PlayerData& player = PlayerData::Instance();
    if (type == TreasureBuyType::One && !player.CheckGuide(TREASURE_GUIDE)) {
        return BQGame::GetSettings<GuideSettings>().GuideTreasureList;
    }
    // With TreasureFullCount 10, the draw made at a count of 9 is guaranteed, and this holds for
    // each treasure in it. SaturatingAdd keeps the sum from overflowing.
    const bool isGuaranteed =
        BQGame::GetSettings<GameSettings>().TreasureFullCount == SaturatingAdd(player.TreasureGetCount(), 1);
    std::vector<int> treasures(type == TreasureBuyType::Ten ? 10 : 1);
    for (int& id : treasures) id = isGuaranteed ? RandomGetGold() : RandomGetTreasure();
    return treasures;
}

}  // namespace threefold
