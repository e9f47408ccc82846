/*
 * Works out how many diamonds a sample account has earned, then spends them as a player would.
 * SignInAs leads: it enters the home screen with that sum, summons, and only then raises the hero,
 * the stars and the slots, because those steps read from PlayerData what the summons' replies have
 * added there.
 */
#include "SampleAccount.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>

#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/tables/AllTables.h"
#include "framework/kernel/BQGame.h"
#include "net/protocol/ProtocolUtils.h"
#include "support/GameDriver.h"

namespace threefold {
namespace {

constexpr int DAYS_PER_CHAPTER = 2, DAYS_TO_GROW = 30;
constexpr int FIRST_PASS_FACTOR = 2;
constexpr int SUMMON_PRICE = 500;

// The two lists run in parallel, and only the first Diamond entry counts. A list without one gives
// 0.
int DiamondsAmong(const std::vector<int>& items, const std::vector<int>& counts) {
    const auto found = std::ranges::find(items, static_cast<int>(ItemType::Diamond));
    return found == items.end() ? 0 : counts.at(found - items.begin());
}

int DiamondsOfADay() {
    int diamonds = BQGame::GetSettings<GameSettings>().DailyDiamond;
    for (const DataTask& task : TableTask::Instance())
        diamonds += DiamondsAmong(task.TaskRewardItem, task.TaskRewardNum);
    for (const auto& chest : TableTaskActivation::Instance())
        diamonds += DiamondsAmong(chest.ActivationRewardItem, chest.ActivationRewardNum);
    return diamonds;
}

// Three passed chapters make 6 days for Earned and 36 for Grown. The chapters' one-time gems come
// on top.
int DiamondsOf(SampleAccount account, int passedChapters) {
    const int days = DAYS_PER_CHAPTER * passedChapters + (account == SampleAccount::Grown ? DAYS_TO_GROW : 0);
    int diamonds = days * DiamondsOfADay();
    for (int index = 0; index < passedChapters; ++index) {
        // Needs a table row for each id from FIRST_CHAPTER_ID on without a gap, since the row is
        // dereferenced at once.
        const DataChapter& chapter = *TableChapter::Instance().GetData(PlayerData::FIRST_CHAPTER_ID + index);
        diamonds += chapter.LevelCount * chapter.VictoryGem * FIRST_PASS_FACTOR;
    }
    return diamonds;
}

void Summon(GameDriver& game, bool isHero) {
    PlayerData& player = PlayerData::Instance();
    bool isAnswered = false;
    if (isHero) {
        ProtocolUtils::BuyHeroFragment(HeroFragmentBuyType::One, [&](const ItemPairs& fragments) {
            for (const auto& [heroID, count] : fragments) player.AddHeroFragment(heroID, count);
            isAnswered = true;
        });
    } else {
        ProtocolUtils::BuyTreasure(TreasureBuyType::One, [&](const std::vector<int>& treasureIDs) {
            for (const int treasureID : treasureIDs) player.AddTreasure(treasureID, 1);
            isAnswered = true;
        });
    }
    // The reply handlers write to this frame, so the function waits for them before it returns.
    // That also keeps the summons one at a time.
    if (!game.WaitUntil([&] { return isAnswered; })) throw std::runtime_error("a summon was refused");
}

// The battle reads only the client's profile, so from here on the server is not told.
void RaiseHero() {
    PlayerData& player = PlayerData::Instance();
    const int heroID = player.HeroInBattle();
    // The first entry is no price to pay here. With entries 0, 10 and 20 and 25 fragments, the
    // hero is upgraded once for 10, and the remaining 15 stop the loop.
    for (const int price : TableHero::Instance().GetData(heroID)->FragmentNeeded | std::views::drop(1)) {
        if (player.GetHeroFragmentCount(heroID) < price) return;
        player.ConsumeHeroFragment(heroID, price);
        player.UpgradeHero(heroID);
    }
}

void RaiseStars() {
    for (auto& [id, treasure] : PlayerData::Instance().TreasureInfoDic()) {
        const auto& prices = TableTreasure::Instance().GetData(id)->UpgradePrice;
        // Counts the prices that Count reaches, so they must ascend: prices 2, 5 and 10 with a
        // Count of 5 give 2 stars. Count itself is not reduced.
        treasure.Star = static_cast<int>(std::ranges::upper_bound(prices, treasure.Count) - prices.begin());
    }
}

void FillSlots(int passedChapters) {
    PlayerData& player = PlayerData::Instance();
    std::vector<int> owned;
    for (const auto& [id, treasure] : player.TreasureInfoDic())
        if (treasure.Count > 0) owned.push_back(id);
    // Highest quality first; equal qualities keep the order of the dictionary.
    std::ranges::stable_sort(owned, std::greater(),
                             [](int id) { return TableTreasure::Instance().GetData(id)->TreasureQuality; });
    const auto& unlocks = BQGame::GetSettings<GameSettings>().SlotUnlockChapters;
    // Slot and treasure share an index, so a locked slot stays empty and its treasure is not moved
    // on.
    for (int slot = 0; slot < std::min(std::ssize(owned), std::ssize(unlocks)); ++slot)
        if (unlocks[slot] <= passedChapters) player.SetTreasureSlot(slot, owned[slot]);
}

}  // namespace

void SignInAs(GameDriver& game, SampleAccount account, int passedChapters) {
    const int diamonds = account == SampleAccount::New ? 0 : DiamondsOf(account, passedChapters);
    game.SkipToHome({.PassedChapters = passedChapters, .Diamonds = diamonds});
    // Whole summons only: 2600 diamonds buy five, of which the third is for a hero, and 100 are
    // left.
    for (int summon = 1; summon <= diamonds / SUMMON_PRICE; ++summon) Summon(game, summon % 3 == 0);
    RaiseHero();
    if (account == SampleAccount::Grown) RaiseStars();
    FillSlots(passedChapters);
}

}  // namespace threefold
