/*
 * Shows bands of ranking places with their rewards and marks the band that the player is in. The
 * list stores the player's place before loading, since ConfigCell hands it to each row. A row then
 * sets its label, its rewards and its mark anew, so nothing from an earlier band stays.
 */
#include "ui/battle/endless/EndlessRankRewardList.h"

#include "engine/canvas/Text.h"
#include "engine/scene/ComponentClass.h"
#include "framework/dialogs/RewardList.h"
#include "framework/helpers/NodeSize.h"
#include "framework/helpers/ShowOnly.h"

namespace threefold {

REGISTER_COMPONENT(EndlessRankRewardCellView)
REGISTER_COMPONENT(EndlessRankRewardList)

namespace {

constexpr int PODIUM_PLACES = 3;
constexpr float CHARACTER_WIDTH = 20, LABEL_PADDING = 40;
constexpr int REWARDS_WITHOUT_SCROLLING = 2;

bool Covers(const EndlessRankRewardData& band, int ranking) {
    // Place 2 matches only a band that starts at 2, while place 12 matches a band of 11 to 20.
    if (ranking <= PODIUM_PLACES) return ranking == band.MinRanking;
    return ranking >= band.MinRanking && ranking <= band.MaxRanking;
}

}  // namespace

void EndlessRankRewardCellView::SetData(const EndlessRankRewardData& band, int selfRanking) {
    ShowPlaces(band);
    ShowRewards(band.RankRewardList);
    Gob_SelfCurLevelReward->SetActive(Covers(band, selfRanking));
}

void EndlessRankRewardCellView::ShowPlaces(const EndlessRankRewardData& band) {
    const std::string places = band.MinRanking == band.MaxRanking ? std::to_string(band.MinRanking)
                                                                  : Format("{0}-{1}", band.MinRanking, band.MaxRanking);
    Tex_Sort->SetText(places);
    const Ref<Node> label = Tex_Sort->GetNode()->Parent();
    // "4-10" has four characters, so the label is 20 * 4 + 40 = 120 wide and sits at x = 50 + 60 =
    // 110.
    const float width = CHARACTER_WIDTH * static_cast<float>(places.size()) + LABEL_PADDING;
    SetWidth(*label, width);
    label->SetAnchoredPosition({WIDTH_OFFSET + width / 2, label->AnchoredPosition().y});
    // Places 1, 2 and 3 pick index 0, 1 and 2; a band from 4 or from 50 picks index 3.
    ShowOnly(Gobs_RewardSortTypes, std::min(band.MinRanking - 1, PODIUM_PLACES));
}

void EndlessRankRewardCellView::ShowRewards(const ItemPairs& rewards) {
    int shown = 0;
    for (const auto& [itemID, count] : rewards)
        mRewardCells.Show(shown++, ReweadCellPrefab, ReweadCellRoot)
            ->GetComponent<RewardCell>()
            ->ConfigCell(itemID, count);
    mRewardCells.HideUnused(shown);
    // A reused row may have been left scrolled.
    Scroll->SetHorizontalPosition(0);
    Scroll->SetEnabled(shown > REWARDS_WITHOUT_SCROLLING);
}

void EndlessRankRewardList::SetData(const std::vector<EndlessRankRewardData>& bands, int selfRanking) {
    mCurLevel = selfRanking;
    Load(bands);
}

}  // namespace threefold
