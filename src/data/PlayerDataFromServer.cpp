/*
 * Replaces the local profile with the server's, group by group. WriteData runs the steps, which
 * pass nothing to one another but meet in the PlayerData members they fill. Lists and maps are
 * emptied or reset before refilling, so nothing that the server left out survives. Hero levels,
 * slot lists and the scheme index are bounded on the way in.
 */
#include <algorithm>

#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "framework/kernel/EventManager.h"
#include "net/features/EquipmentAwakeManager.h"
#include "net/protocol/ProtocolUtils.h"
#include "schema/game.pb.h"

namespace threefold {
namespace {

// Far more than any campaign has, and few enough to save with every change of the profile.
constexpr uint32_t MAX_CHAPTER_ID = 9999;

// A hero's level indexes the lists of its row. Level 0 is a hero that is still locked, as the screens show it.
int BoundedLevel(const game::PbHeroOne& hero) {
    if (hero.lvl() == 0) return 0;
    const DataHero* row = TableHero::Instance().GetData(hero.id());
    // Entries count from level 0, so their number is the highest level: with 5 entries, level 9
    // becomes 5. A missing row or an empty list still leaves an unlocked hero at level 1.
    const size_t maxLevel = row ? std::max<size_t>(row->FragmentNeeded.size(), 1) : 1;
    return static_cast<int>(std::min<size_t>(hero.lvl(), maxLevel));
}

}  // namespace

// TakeSingleValues runs after the other steps because it asks HasHero, and its setters can wake
// screens that look at the rest. Saving and the event wait for the whole profile.
void PlayerData::WriteData(const game::S2CUserBaseResp& data) {
    TakeChapters(data);
    TakeCollections(data);
    TakeSlotSchemes(data);
    TakeAwakening(data);
    TakeOneTimeFlags(data);
    TakeSingleValues(data);
    Save();
    EventManager::Instance().Send(EVT_PROFILE_TAKEN);
}

void PlayerData::TakeChapters(const game::S2CUserBaseResp& data) {
    mUnlockedChapterIDs.clear();
    // Bounded while still unsigned, as a number too large for int would not survive the
    // conversion; 12000 ends at 9999.
    const int lastID = std::min(data.unlockchapternew(), MAX_CHAPTER_ID);
    for (int id = FIRST_CHAPTER_ID; id <= lastID; ++id) mUnlockedChapterIDs.push_back(id);
}

void PlayerData::TakeCollections(const game::S2CUserBaseResp& data) {
    mHeroDic.clear();
    for (const auto& hero : data.herolst()) {
        const int level = BoundedLevel(hero);
        if (level > 0) {
            mHeroDic[hero.id()] = level;
        } else {
            // Matters only when the list repeats a hero, as the map starts empty: level 3 followed
            // by level 0 leaves the hero out.
            mHeroDic.erase(hero.id());
        }
    }

    mHeroFragmentDic.clear();
    mTreasureInfoDic.clear();
    for (const auto& [itemID, count] : data.itemset()) {
        const ItemType type = ItemTypeOf(itemID);
        if (type == ItemType::Treasure) TreasureRecord(itemID).Count = count;
        if (type == ItemType::HeroFragment) mHeroFragmentDic[itemID] = count;
    }
    for (const auto& treasure : data.treasurelst()) {
        const int id = treasure.id();
        if (id <= 0) continue;
        // The star indexes the lists of its row; their readers check only the upper end.
        TreasureRecord(id).Star = std::max(0, static_cast<int>(treasure.lvl()));
        TreasureRecord(id).ADCount = treasure.adnum();
    }
}

void PlayerData::TakeSlotSchemes(const game::S2CUserBaseResp& data) {
    for (int i = 0; i < SCHEME_COUNT; ++i) {
        // A fresh scheme holds five zeros, the room that the copy below needs. Three ids leave the
        // last two slots empty; of seven ids, the last two are dropped.
        mSlotSchemes[i] = {i};
        // Goes on instead of stopping, so that schemes the server did not send are reset too.
        if (i >= data.weartreasurelst_size()) continue;
        const auto& ids = data.weartreasurelst(i).treasurelst();
        std::copy_n(ids.begin(), std::min(ids.size(), SlotScheme::SLOT_COUNT), mSlotSchemes[i].TreasureSlotIDs.begin());
    }
}

void PlayerData::TakeAwakening(const game::S2CUserBaseResp& data) {
    mEquipmentAwakeDic.clear();
    threefold::EquipmentAwakeDic liveState;
    for (const auto& [id, record] : data.lstawaken()) {
        const EquipmentAwakeData& equipment = liveState[id] =
            ProtocolUtils::Transition2GetEquipmentAwakeData(id, record);
        auto& slots = mEquipmentAwakeDic[id];
        for (const auto& [awakeID, affixID, value] : equipment.CurAffixList) {
            EquipmentAwakeInfo* repeated = FindAwakeInfo(id, awakeID);
            (repeated ? *repeated : slots.emplace_back()) = {awakeID, affixID, value};
        }
        // Recast affixes follow the current ones, since the assignment above resets a slot's
        // HasNew and new affix too.
        for (const auto& [awakeID, affixID, value] : equipment.NewAffixList) AddNewAffix(id, awakeID, affixID, value);
    }
    EquipmentAwakeManager::Instance().SetEquipmentAwakeInfo(liveState);
}

void PlayerData::TakeOneTimeFlags(const game::S2CUserBaseResp& data) {
    mFinishedGuideIndex.assign(data.finishedguideindex().begin(), data.finishedguideindex().end());

    const std::pair<RewardType, uint32_t> rewards[] = {
        {RewardType::Share, data.cntshare()},
        {RewardType::WXPublish, data.cntgamepublish()},
        {RewardType::WXAdmire, data.cntgamelike()},
        {RewardType::Daily, data.cntdailyreward()},
        {RewardType::BDSideBar, data.cntdouyinreward()},
        {RewardType::BDAddDesktop, data.cntdouyinreward2()},
    };
    mRewardTakenList.clear();
    for (const auto& [type, count] : rewards) {
        if (count == 1) mRewardTakenList.push_back(type);
    }
}

// Through the setters, so that open screens and analytics hear of the new values.
void PlayerData::TakeSingleValues(const game::S2CUserBaseResp& data) {
    const int heroID = data.heroid();
    // Owning the hero is not enough: BoundedLevel gives level 1 even to a hero without a table
    // row, and such a hero must not go to battle.
    const bool canFight = HasHero(heroID) && TableHero::Instance().GetData(heroID);

    SetNickname(data.nickname());
    SetPlayerHead(data.head());
    SetHeadURL(data.headurl());
    SetDiamond(data.gold());
    SetHeroInBattle(canFight ? heroID : DEFAULT_HERO_ID);
    SetHeroFreeCount(data.adyx());
    SetTreasureFreeCount(data.adbw());
    SetTreasureGetCount(data.cntbw());
    SetChangeUnitChance(data.cardbranch());
    SetSpeedUpCount(data.cardacc());
    SetEndlessFreeCount(data.cardchallenge());
    SetEndlessTicketCount(data.cardchallengead());
    SetEndlessADWatchedCount(data.cardchallengeadnum());
    SetRecastStoneCount(data.numrecaststone());
    SetRecastLockCount(data.numawakelock());
    mCurSlotSchemeIdx = data.cursuitidx() < SCHEME_COUNT ? static_cast<int>(data.cursuitidx()) : 0;
    SetHasNoAds(data.noad());
    // Chapter 3, level 12 becomes 3012, so progress compares as one number while levels stay below
    // 1000.
    ChapterProgress = static_cast<int>(data.chapter() * 1000 + data.level());
}

}  // namespace threefold
