/*
 * Shows the player's place in the current group of levels. SetLevel reads the spots from
 * LevelManager's loaded config, sizes the two bars to them, and hands each spot its state through
 * ConfigSpot; the level must therefore be loaded first.
 */
#include "battle/run/LevelDisplay.h"

#include "battle/run/LevelManager.h"
#include "engine/canvas/Text.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(LevelSpot)
REGISTER_COMPONENT(LevelDisplay)

void LevelSpot::ConfigSpot(int index, LevelType levelType, bool isPassed, bool hasBless, bool isCurrent) {
    mIndex = index;
    mGobPassed->SetActive(isPassed);
    mGobBless->SetActive(hasBless);
    mGobCurrent->SetActive(isCurrent);
    for (int i = 0; i < mCtnTypeGobs->ChildCount(); ++i) {
        // Child 0 stands for enum value 1, so at most one marker is on.
        mCtnTypeGobs->Child(i)->SetActive(static_cast<int>(levelType) == i + 1);
    }
}

void LevelDisplay::SetLevel(int levelIndex) {
    constexpr int COUNTLESS = 999999;
    constexpr float BAR_WIDTH = 20;

    const LevelConfig& config = LevelManager::Instance().CurConfig();
    // The endless mode's total is the largest int, so it shows the level number alone.
    mTxtBossLeft->SetText(config.TotalLevelCount < COUNTLESS ? Format("{0}/{1}", levelIndex + 1, config.TotalLevelCount)
                                                             : Format("{0}", levelIndex + 1));
    const int spotCount = static_cast<int>(config.CurSpots.size());
    const int current = levelIndex % LevelManager::SPOTS_PER_GROUP;
    // The bar spans the gaps between spots: ten spots at a width of 80 give 720, and index 23
    // fills three gaps, 240.
    const float height = mSpotWidth * (spotCount - 1);
    mRctBg->SetSizeDelta({BAR_WIDTH, height});
    mRctProgress->SetAnchoredPosition({0, -height / 2});
    mRctProgress->SetSizeDelta({BAR_WIDTH, mSpotWidth * current});

    const auto spots = GetNode()->GetComponentsInChildren<LevelSpot>(true);
    for (int i = 0; i < std::ssize(spots); ++i) {
        if (i < spotCount) {
            const LevelSpotConfig& spot = config.CurSpots[i];
            spots[i]->ConfigSpot(i, spot.LevelType, i < current, spot.HasBless, i == current);
        }
        spots[i]->GetNode()->SetActive(i < spotCount);
    }
}

}  // namespace threefold
