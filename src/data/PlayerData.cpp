/*
 * Changes the player's profile, saves it and tells the rest of the game. A typical setter puts the
 * new value in place through Store, which also saves, then reports it to the SDK and sends a
 * change event, so that listeners already read the new state. Methods that touch several fields or
 * a map entry assign them directly and finish with a single Store or Save. Counts are added with
 * saturation, and lookups that must not create entries go through find.
 */
#include "data/PlayerData.h"

#include <algorithm>

#include "data/GameSettings.h"
#include "data/GuideSettings.h"
#include "data/tables/BonusTables.h"
#include "engine/core/Format.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/storage/Credentials.h"
#include "framework/helpers/BQUtils.h"
#include "framework/kernel/DefineStorage.h"
#include "net/protocol/ProtocolUtils.h"
#include "sdk/game/SDKManager.h"

namespace threefold {

DEFINE_STORAGE(PlayerData)

namespace {

constexpr std::string_view TOKEN_NAME = "PlayerData.Token";
// Finishing this guide is what counts as a new user in analytics.
constexpr int NEW_USER_GUIDE = 1;

void Announce(EventKey<> change) {
    EventManager::Instance().Send(change);
}

int ValueOrZero(const std::map<int, int>& map, int key) {
    // Uses find because operator[] would add an entry of 0 for every key that is merely asked
    // about.
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second;
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::ranges::find(list, value) != list.end();
}

template <class T>
bool AddIfNew(std::vector<T>& list, const T& value) {
    if (Contains(list, value)) return false;
    list.push_back(value);
    return true;
}

}  // namespace

void PlayerData::Login() {
    // exchange returns the old flag, so the time is taken at the first login and kept afterwards.
    if (!std::exchange(mHasRegister, true)) mRegisterTimestamp = Time::UnixSeconds();
    // The entitlement is the server's to restore.
    if (!BQGame::GetSettings<GameSettings>().IsDebug) mHasNoAds = false;
    // This comes last because its save also carries the fields assigned directly above.
    Store(mLoginCount, SaturatingAdd(mLoginCount, 1));
}

void PlayerData::SetAccount(const std::string& account) {
    // Has to be read before both account fields are overwritten below.
    const std::string owner = mGuideStepAccount.empty() ? mAccount : mGuideStepAccount;
    if (owner != account) {
        if (!mGuideStepDic.empty()) mOtherGuideSteps[owner] = std::move(mGuideStepDic);
        const auto kept = mOtherGuideSteps.find(account);
        mGuideStepDic = kept == mOtherGuideSteps.end() ? std::map<int, int>{} : std::move(kept->second);
        // The steps now live in mGuideStepDic, so the emptied entry goes and each account's steps
        // are kept in one place.
        if (kept != mOtherGuideSteps.end()) mOtherGuideSteps.erase(kept);
        // Its doubling would be claimed for another account.
        mResultOnShow.reset();
    }
    mGuideStepAccount = account;
    Store(mAccount, account);
}

std::string PlayerData::Token() const {
    return Credentials::Instance().Get(TOKEN_NAME).value_or("");
}

void PlayerData::SetToken(const std::string& token) {
    Credentials::Instance().Set(TOKEN_NAME, token);
    Save();
}

void PlayerData::SetUserID(uint32_t userID) {
    Store(mUserID, userID);
    SDKManager::Instance().SetUserProperty(SDKUserPropertyName::Game_User_Id, std::to_string(userID));
}

void PlayerData::SetNickname(const std::string& nickname) {
    Store(mNickname, nickname);
    Announce(EVT_NICKNAME_CHANGE);
}

std::string PlayerData::ShowName() const {
    return mNickname.empty() ? BQUtils::GetLangTxt("Common_Player") + std::to_string(mUserID) : mNickname;
}

void PlayerData::SetPlayerHead(int headID) {
    Store(mPlayerHead, headID);
    Announce(EVT_PLAYERHEAD_CHANGE);
}

void PlayerData::SetDiamond(int count) {
    Store(mDiamond, count);
    SDKManager::Instance().SetSuperProperty(SDKSuperPropertyName::Gems_Num, count);
    SDKManager::Instance().SetUserProperty(SDKUserPropertyName::Current_Gems, count);
    Announce(EVT_DIAMOND_CHANGE);
}

void PlayerData::PayResult(int diamonds, int recastStones, std::optional<ShownResult> shown, bool addsToFly) {
    // With 50 still to fly and 30 paid, addsToFly gives 80, otherwise 30. The fields here are
    // assigned without saving; SetDiamond at the end saves them together with the new total, so no
    // save holds the reward without the state of its screen.
    mDiamondToFly = addsToFly ? SaturatingAdd(mDiamondToFly, diamonds) : diamonds;
    mRecastStoneCount = std::max(SaturatingAdd(mRecastStoneCount, recastStones), 0);
    mResultOnShow = std::move(shown);
    SetDiamond(SaturatingAdd(mDiamond, diamonds));
}

void PlayerData::SetHeroFreeCount(int count) {
    Store(mHeroFreeCount, count);
    Announce(EVT_HERO_FREE_CHANGE);
}

void PlayerData::SetTreasureFreeCount(int count) {
    Store(mTreasureFreeCount, count);
    Announce(EVT_TREASURE_FREE_CHANGE);
}

void PlayerData::SetTreasureGetCount(int count) {
    const int fullCount = BQGame::GetSettings<GameSettings>().TreasureFullCount;
    // With a full count of 10, 12 draws are stored as 2. A full count of 0 has to skip the
    // remainder, which would divide by zero.
    Store(mTreasureGetCount, fullCount == 0 ? count : count % fullCount);
}

void PlayerData::SetEndlessADWatchedCount(int count) {
    StoreFloored(mEndlessADWatchedCount, count);
    Announce(EVT_ENDLESS_AD_CHANGE);
}

void PlayerData::UnlockChapter(int chapterID) {
    // A chapter passed again stops here, so it neither raises the first-pass flag nor moves the
    // pager.
    if (!AddIfNew(mUnlockedChapterIDs, chapterID)) return;
    if (UnlockedChapterCount() == 1) JustPassChapter1 = true;
    SetCurChapterPos(UnlockedChapterCount());
}

bool PlayerData::IsChapterUnlocked(int chapterID) const {
    return Contains(mUnlockedChapterIDs, chapterID);
}

int PlayerData::LastPassedChapterID() const {
    // Takes the highest id, not the last entry, so the order of the list does not matter.
    return mUnlockedChapterIDs.empty() ? 0 : std::ranges::max(mUnlockedChapterIDs);
}

void PlayerData::SetHeroInBattle(int heroID) {
    Store(mHeroInBattle, heroID);
    // Sent after the Store because CurHeroLevel reads mHeroInBattle.
    SDKManager::Instance().SetUserProperty(SDKUserPropertyName::Role_Level, CurHeroLevel());
}

int PlayerData::CurHeroLevel() const {
    return std::max(1, ValueOrZero(mHeroDic, mHeroInBattle));
}

void PlayerData::AddHero(int heroID) {
    // try_emplace leaves a hero that is already held at its level; only a new one starts at 1 and
    // changes the number reported.
    if (mHeroDic.try_emplace(heroID, 1).second) {
        SDKManager::Instance().SetUserProperty(SDKUserPropertyName::Hero_Unlock_Num, static_cast<int>(mHeroDic.size()));
    }
    Save();
}

void PlayerData::UpgradeHero(int heroID) {
    // Without this check operator[] below would create the hero, and HasHero would then count it
    // as owned.
    if (!HasHero(heroID)) return;
    int& level = mHeroDic[heroID];
    level = SaturatingAdd(level, 1);
    Save();
}

bool PlayerData::HasUpgradableHero() const {
    return std::ranges::any_of(mHeroFragmentDic, [this](const auto& entry) {
        const auto [heroID, fragments] = entry;
        const DataHero* row = TableHero::Instance().GetData(heroID);
        const size_t level = ValueOrZero(mHeroDic, heroID);
        // The current level is the index of the next cost: a hero not yet owned has level 0 and
        // reads entry 0. A level at or past the end of the list has no further upgrade.
        return row && level < row->FragmentNeeded.size() && fragments >= row->FragmentNeeded[level];
    });
}

int PlayerData::GetHeroFragmentCount(int heroID) const {
    return ValueOrZero(mHeroFragmentDic, heroID);
}

void PlayerData::AddHeroFragment(int heroID, int count) {
    int& fragments = mHeroFragmentDic[heroID];
    fragments = SaturatingAdd(fragments, count);
    Save();
}

int PlayerData::LevelsToBook(int answered, int held, int top) {
    // With 3 held and a top of 10, an answer of 5 books 2 levels, an answer of 3 books none, and 0
    // counts as no level given and books 1. At 10 held, the missing level would reach 11, is cut
    // to 10 and books none.
    const int reached = answered > 0 ? answered : held + 1;
    return std::max(0, std::min(reached, top) - held);
}

void PlayerData::ConsumeHeroFragment(int heroID, int count) {
    // The count is widened before the sign changes, because negating the lowest int would
    // overflow; the addition to 0 brings the result back into int range.
    AddHeroFragment(heroID, SaturatingAdd(0, -static_cast<std::int64_t>(count)));
    Announce(EVT_HERO_FRAGMENT_CHANGE);
}

TreasureInfo& PlayerData::TreasureRecord(int treasureID) {
    // A new record is given its own id, which SaveTreasureInfo later uses as the key.
    return mTreasureInfoDic.try_emplace(treasureID, TreasureInfo{treasureID}).first->second;
}

int PlayerData::GetTreasureCount(int treasureID) const {
    const auto found = mTreasureInfoDic.find(treasureID);
    return found == mTreasureInfoDic.end() ? 0 : found->second.Count;
}

void PlayerData::AddTreasure(int treasureID, int count) {
    if (treasureID <= 0) return;
    // Asked before TreasureRecord, which creates the record and would make every treasure look
    // known.
    const bool isNew = !mTreasureInfoDic.contains(treasureID);
    int& held = TreasureRecord(treasureID).Count;
    held = SaturatingAdd(held, count);
    if (isNew) {
        SDKManager::Instance().SetUserProperty(SDKUserPropertyName::Treasure_Unlock_Num,
                                               static_cast<int>(mTreasureInfoDic.size()));
    }
    Save();
}

TreasureInfo* PlayerData::GetTreasureInfo(int treasureID) {
    if (treasureID <= 0) return nullptr;
    const bool isNew = !mTreasureInfoDic.contains(treasureID);
    TreasureInfo& record = TreasureRecord(treasureID);
    // Only a newly created record needs saving; reading an existing one writes nothing.
    if (isNew) Save();
    return &record;
}

void PlayerData::SaveTreasureInfo(const TreasureInfo& treasure) {
    Store(mTreasureInfoDic[treasure.TreasureID], treasure);
    Announce(EVT_TREASURE_CHANGE);
}

void PlayerData::SetSlotScheme(int index) {
    // The range check keeps the index valid for the at() calls that look up the current scheme.
    if (index != mCurSlotSchemeIdx && index >= 0 && index < SCHEME_COUNT) Store(mCurSlotSchemeIdx, index);
}

void PlayerData::SetTreasureSlot(int index, int treasureID) {
    Store(mSlotSchemes.at(mCurSlotSchemeIdx).TreasureSlotIDs.at(index), treasureID);
}

EquipmentAwakeInfo* PlayerData::FindAwakeInfo(int equipmentID, int awakeID) {
    const auto slots = mEquipmentAwakeDic.find(equipmentID);
    if (slots == mEquipmentAwakeDic.end()) return nullptr;
    const auto slot = std::ranges::find(slots->second, awakeID, &EquipmentAwakeInfo::AwakeID);
    // Points into the equipment's vector, so it must not be kept across AddEquimentAwake, whose
    // push_back may move the entries.
    return slot == slots->second.end() ? nullptr : &*slot;
}

void PlayerData::AddEquimentAwake(int equipmentID, int awakeID, int affixID, int affixVal) {
    mEquipmentAwakeDic[equipmentID].push_back({awakeID, affixID, affixVal});
    Save();
}

void PlayerData::AddNewAffix(int equipmentID, int awakeID, int newAffixID, int newAffixVal) {
    EquipmentAwakeInfo* slot = FindAwakeInfo(equipmentID, awakeID);
    // The affix in use stays, and the new one waits beside it until it is applied or discarded. A
    // second new affix replaces the waiting one.
    if (slot) Store(*slot, {awakeID, slot->AffixID, slot->AffixValue, true, newAffixID, newAffixVal});
}

void PlayerData::ApplyNewAffix(int equipmentID, int awakeID) {
    EquipmentAwakeInfo* slot = FindAwakeInfo(equipmentID, awakeID);
    // The waiting affix becomes the current one. The members left out return to their defaults,
    // which clears the waiting part.
    if (slot && slot->HasNew) Store(*slot, {awakeID, slot->NewAffixID, slot->NewAffixValue});
}

void PlayerData::DiscardNewAffix(int equipmentID, int awakeID) {
    EquipmentAwakeInfo* slot = FindAwakeInfo(equipmentID, awakeID);
    if (slot && slot->HasNew) Store(*slot, {awakeID, slot->AffixID, slot->AffixValue});
}

bool PlayerData::IsRewardTaken(RewardType type) const {
    return Contains(mRewardTakenList, type);
}

void PlayerData::TakeReward(RewardType type) {
    if (AddIfNew(mRewardTakenList, type)) Save();
}

bool PlayerData::CheckGuide(int index) const {
    return !BQGame::GetSettings<GuideSettings>().EnableGuide || Contains(mFinishedGuideIndex, index);
}

void PlayerData::FinishGuide(int index) {
    // A guide finished before ends here, so the server and analytics are not told twice.
    if (!AddIfNew(mFinishedGuideIndex, index)) return;
    ProtocolUtils::FinishGuide(index);
    if (index == NEW_USER_GUIDE) SDKManager::Instance().LogNewUser();
    Save();
}

int PlayerData::GuideStepDone(int index) const {
    const auto found = mGuideStepDic.find(index);
    // Step 0 is a real step, so "none done" has to be -1.
    return found == mGuideStepDic.end() ? -1 : found->second;
}

void PlayerData::SetGuideStepDone(int index, int step) {
    if (GuideStepDone(index) == step) return;
    // A negative step forgets the guide's progress, after which GuideStepDone gives -1 again.
    if (step < 0) {
        mGuideStepDic.erase(index);
    } else {
        mGuideStepDic[index] = step;
    }
    Save();
}

bool PlayerData::HasMark(const std::string& mark) const {
    return Contains(mMarkList, mark);
}

void PlayerData::AddMark(const std::string& mark) {
    if (AddIfNew(mMarkList, mark)) Save();
}

std::string PlayerData::GetTodayKey(const std::string& originalKey) {
    const std::tm today = Time::ToLocal(Time::UnixSeconds());
    // tm_year counts from 1900 and tm_yday from 0, so 124 and 31 give "[DayNote_2024_32]" before
    // the key. The prefix changes at local midnight, which makes yesterday's marks stop matching
    // without being removed.
    return Format("[DayNote_{0}_{1}]{2}", today.tm_year + 1900, today.tm_yday + 1, originalKey);
}

int PlayerData::GetNote(int noteKey) const {
    return ValueOrZero(mNoteDic, noteKey);
}

void PlayerData::AddNote(int noteKey, bool upload) {
    // Saturation keeps a counter at its maximum from wrapping to a negative number.
    SetNote(noteKey, SaturatingAdd(GetNote(noteKey), 1), upload);
}

void PlayerData::SetNote(int noteKey, int count, bool /*upload*/) {
    Store(mNoteDic[noteKey], count);
}

}  // namespace threefold
