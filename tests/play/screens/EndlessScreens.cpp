/*
 * Fills the endless ranking and the equipment awakening panels with made-up data for the tour in
 * EveryScreenTest. Two helpers build the data and open the panel, and some samples then tap on to
 * a further screen.
 */
#include "framework/helpers/BQUtils.h"
#include "play/screens/ScreenCatalog.h"
#include "ui/battle/awakening/UIPanelEquipmentAwakeAffixInfo.h"
#include "ui/battle/endless/UIPanelEndlessChallengeRank.h"

namespace threefold {
namespace {

// The names try the layout with long, Chinese, unclosed markup and empty text, and repeat after
// five players. UIDs start at 100001, so a selfUID of 100005 is the fifth player, whose name is
// empty; with no players it is in no row. Data falls by 9 a rank: 128 for the first, 29 for the
// twelfth.
void OpenEndlessRanking(int playerCount, int selfUID) {
    const std::vector<std::string> names{"Marigold", "无尽塔的守夜人", "Sir Reginald the Unending",
                                         "<color=#FF0000>Red", ""};
    EndlessRankChallengeInfo ranking{.UID = selfUID, .RankStateType = EndlessRankStateType::Opening};
    for (int i = 0; i < playerCount; ++i) {
        ranking.EndlessRankAllInfoList.push_back(
            {.UID = 100001 + i, .Ranking = i + 1, .Head = 1001 + i % 7, .Data = 128 - 9 * i, .NickName = names[i % 5]});
    }
    // The data comes by value, so that InProgress can be set on it before the panel opens.
    EndlessRankManager::SetUIData(ranking, [](UIDataEndlessChallengeRank data) {
        data.InProgress = data.CurSelfLevel > 0;
        BQUtils::OpenPanel<UIPanelEndlessChallengeRank>(data);
    });
}

void OpenAffixes(EquipmentAwakeData data) {
    BQUtils::OpenPanel<UIPanelEquipmentAwakeAffixInfo>({.EquipmentAwakeOneData = std::move(data)});
}

const std::vector<EquipmentAffixData> FOUR_AFFIXES{
    {2310101, 600011, 5}, {2310102, 600022, 9}, {2310103, 600013, 15}, {2310104, 600173, 0}};

}  // namespace

SCREEN_SAMPLE(EndlessRanking, Home) {
    OpenEndlessRanking(12, 100005);
}

SCREEN_SAMPLE(EndlessRankingEmpty, Home) {
    OpenEndlessRanking(0, 100005);
}

SCREEN_SAMPLE(EndlessPrizes, Home) {
    OpenEndlessRanking(12, 100005);
    game.Tap("UIPanelEndlessChallengeRank/Btn@CheckReward");
    game.WaitFor("UIPanelEndlessRankRewards");
}

SCREEN_SAMPLE(EndlessHelp, Home) {
    OpenEndlessRanking(2, 100001);
    game.Tap("UIPanelEndlessChallengeRank/Btn@Tip");
}

SCREEN_SAMPLE(AwakePage, Home) {
    game.Tap("BottomTab3");
}

SCREEN_SAMPLE(AwakeSealedSlots, Home) {
    OpenAffixes({22101, {{2210101, 600022, 8}}});
}

SCREEN_SAMPLE(AwakeLocks, Home) {
    OpenAffixes({23101, FOUR_AFFIXES});
    game.Tap("AffixSlot[2]/Btn@Unlocked");
}

// The second list keeps the third affix and changes the other three, so both equal and differing
// rows are compared.
SCREEN_SAMPLE(AwakeCompare, Home) {
    OpenAffixes(
        {23101, FOUR_AFFIXES, {{2310101, 600183, 0}, {2310102, 600021, 6}, FOUR_AFFIXES[2], {2310104, 600032, 7}}});
}

SCREEN_SAMPLE(AwakeHelp, Home) {
    OpenAffixes({22101});
    game.Tap("UIPanelEquipmentAwakeAffixInfo/Btn@Tip");
}

}  // namespace threefold
