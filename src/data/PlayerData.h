#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/PlayerRecords.h"
#include "data/tables/GameEnums.h"
#include "framework/kernel/EventManager.h"
#include "framework/kernel/StorageBase.h"

namespace game {
class S2CUserBaseResp;
}

namespace threefold {

// The player's profile on this device, saved whole on every change. The server overwrites most of it at each login;
// the requests that change the server's copy are the callers' business, except in FinishGuide.
class PlayerData : public StorageBase<PlayerData> {
public:
    static constexpr EventKey<> EVT_NICKNAME_CHANGE{"Event_NicknameChange"};
    static constexpr EventKey<> EVT_PLAYERHEAD_CHANGE{"Event_PlayerHeadChange"};
    static constexpr EventKey<> EVT_DIAMOND_CHANGE{"Event_DiamondChange"};
    static constexpr EventKey<> EVT_HERO_FREE_CHANGE{"Event_HeroFreeChange"};
    static constexpr EventKey<> EVT_TREASURE_FREE_CHANGE{"Event_TreasureFreeChange"};
    static constexpr EventKey<> EVT_HERO_FRAGMENT_CHANGE{"Event_HeroFragmentChange"};
    static constexpr EventKey<> EVT_TREASURE_CHANGE{"Event_TreasureChange"};
    static constexpr EventKey<> EVT_ENDLESS_AD_CHANGE{"Event_Endless_AD_Change"};
    // The server's profile has replaced this one, at a login or after a request sent again: whatever shows what the
    // player holds shows it anew, since an answer booked on top of the login's profile may be a repeat.
    static constexpr EventKey<> EVT_PROFILE_TAKEN{"Event_ProfileTaken"};

    static constexpr int DEFAULT_HERO_ID = 400001;
    static constexpr int FIRST_CHAPTER_ID = 9001;
    static constexpr int SCHEME_COUNT = 3;

    std::string LoginNickname;  // as the SDK's login gave them
    std::string LoginHeadUrl;
    int ServerID = 0;
    int ChapterProgress = 0;  // chapter * 1000 + level
    bool IsGuest = true;
    bool JustPassChapter1 = false;

    void Login();
    void WriteData(const game::S2CUserBaseResp& data);

    // The account.
    const std::string& Account() const { return mAccount; }
    // Sets aside the guide steps of the account before, and takes up those that this one left on the device.
    void SetAccount(const std::string& account);
    // Kept among the protected credentials, never in the save file.
    std::string Token() const;
    void SetToken(const std::string& token);
    uint32_t UserID() const { return mUserID; }
    void SetUserID(uint32_t userID);
    int LoginCount() const { return mLoginCount; }
    bool HasNoAds() const { return mHasNoAds; }
    void SetHasNoAds(bool hasNoAds) { Store(mHasNoAds, hasNoAds); }

    // How others see the player.
    const std::string& Nickname() const { return mNickname; }
    void SetNickname(const std::string& nickname);
    std::string ShowName() const;
    int PlayerHead() const { return mPlayerHead; }  // 0 shows the picture at HeadURL
    void SetPlayerHead(int headID);
    const std::string& HeadURL() const { return mHeadURL; }
    void SetHeadURL(const std::string& url) { Store(mHeadURL, url); }

    // Currencies and counters.
    int Diamond() const { return mDiamond; }
    void SetDiamond(int count);
    // Already granted, but the home screen has yet to show them flying in.
    int DiamondToFly() const { return mDiamondToFly; }
    void SetDiamondToFly(int count) { Store(mDiamondToFly, count); }
    int HeroFreeCount() const { return mHeroFreeCount; }
    void SetHeroFreeCount(int count);
    int TreasureFreeCount() const { return mTreasureFreeCount; }
    void SetTreasureFreeCount(int count);
    // Draws towards the next guaranteed treasure.
    int TreasureGetCount() const { return mTreasureGetCount; }
    void SetTreasureGetCount(int count);
    int ChangeUnitChance() const { return mChangeUnitChance; }
    void SetChangeUnitChance(int count) { Store(mChangeUnitChance, count); }
    int SpeedUpCount() const { return mSpeedUpCount; }
    void SetSpeedUpCount(int count) { StoreFloored(mSpeedUpCount, count); }
    int EndlessFreeCount() const { return mEndlessFreeCount; }
    void SetEndlessFreeCount(int count) { StoreFloored(mEndlessFreeCount, count); }
    int EndlessTicketCount() const { return mEndlessTicketCount; }
    void SetEndlessTicketCount(int count) { StoreFloored(mEndlessTicketCount, count); }
    int EndlessADWatchedCount() const { return mEndlessADWatchedCount; }
    void SetEndlessADWatchedCount(int count);
    int RecastStoneCount() const { return mRecastStoneCount; }
    void SetRecastStoneCount(int count) { StoreFloored(mRecastStoneCount, count); }
    int RecastLockCount() const { return mRecastLockCount; }
    void SetRecastLockCount(int count) { StoreFloored(mRecastLockCount, count); }
    // The result screen's reward, credited in the same save that keeps what the screen still offers (none once it is
    // settled). The diamonds still to fly become these, or with `addsToFly` grow by them.
    void PayResult(int diamonds, int recastStones, std::optional<ShownResult> shown, bool addsToFly = false);
    const std::optional<ShownResult>& ResultOnShow() const { return mResultOnShow; }
    // Saved at once.
    void SetResultOnShow(std::optional<ShownResult> shown) { Store(mResultOnShow, std::move(shown)); }

    // Chapters. An "unlocked" chapter is one that the player has passed.
    void UnlockChapter(int chapterID);
    bool IsChapterUnlocked(int chapterID) const;
    // The last chapter passed, 0 for none: a final win after it is a first pass (RunPay::IsFirstPass).
    int LastPassedChapterID() const;
    int UnlockedChapterCount() const { return static_cast<int>(mUnlockedChapterIDs.size()); }
    bool NeedHint() const { return UnlockedChapterCount() < 4; }
    int CurChapterPos() const { return mCurChapterPos; }  // -1 until the chapter pager has chosen a page
    void SetCurChapterPos(int position) { Store(mCurChapterPos, position); }

    // Heroes. Whoever changes one of the live maps directly saves afterwards.
    std::map<int, int>& HeroDic() { return mHeroDic; }  // levels
    std::map<int, int>& HeroFragmentDic() { return mHeroFragmentDic; }
    int HeroInBattle() const { return mHeroInBattle; }
    void SetHeroInBattle(int heroID);
    int CurHeroLevel() const;  // at least 1
    bool HasHero(int heroID) const { return mHeroDic.contains(heroID); }
    void AddHero(int heroID);
    void UpgradeHero(int heroID);
    bool HasUpgradableHero() const;
    int GetHeroFragmentCount(int heroID) const;
    void AddHeroFragment(int heroID, int count);
    void ConsumeHeroFragment(int heroID, int count);
    // The levels that an answer which gives the level `answered` still adds to `held`: none when a login between the
    // ask and the answer has brought it already, one when the answer gives none, and never past `top`.
    static int LevelsToBook(int answered, int held, int top);

    // Treasures.
    std::map<int, TreasureInfo>& TreasureInfoDic() { return mTreasureInfoDic; }
    int GetTreasureCount(int treasureID) const;
    void AddTreasure(int treasureID, int count);
    // Creates a missing record; null for an id of 0 or less. Keep the id, not the pointer: a login replaces all
    // records.
    TreasureInfo* GetTreasureInfo(int treasureID);
    void SaveTreasureInfo(const TreasureInfo& treasure);
    int TreasureRate() const { return mTreasureRate; }
    void SetTreasureRate(int rate) { mTreasureRate = rate; }
    int CurSlotSchemeIdx() const { return mCurSlotSchemeIdx; }
    void SetSlotScheme(int index);
    const std::vector<int>& TreasureSlotIDs() const { return mSlotSchemes.at(mCurSlotSchemeIdx).TreasureSlotIDs; }
    void SetTreasureSlot(int index, int treasureID);

    // The copy of the awakening state, by equipment id.
    std::map<int, std::vector<EquipmentAwakeInfo>>& EquipmentAwakeDic() { return mEquipmentAwakeDic; }
    void AddEquimentAwake(int equipmentID, int awakeID, int affixID, int affixVal);
    void AddNewAffix(int equipmentID, int awakeID, int newAffixID, int newAffixVal);
    void ApplyNewAffix(int equipmentID, int awakeID);
    void DiscardNewAffix(int equipmentID, int awakeID);

    // Things done once.
    bool IsRewardTaken(RewardType type) const;
    void TakeReward(RewardType type);
    // Whether the guide is finished, or guides are switched off.
    bool CheckGuide(int index) const;
    void FinishGuide(int index);
    // The last step done of a guide that is not yet walked to its end, or -1. Only this device keeps it, for each
    // account that has played on it.
    int GuideStepDone(int index) const;
    void SetGuideStepDone(int index, int step);
    bool HasMark(const std::string& mark) const;
    void AddMark(const std::string& mark);
    static std::string GetTodayKey(const std::string& originalKey);

    // The task steps that wait for the server's answers (TaskSteps). Saved at once; an older save has none.
    const WaitingTaskSteps& TaskStepsWaiting() const { return mTaskSteps; }
    void SetTaskStepsWaiting(WaitingTaskSteps steps) { Store(mTaskSteps, std::move(steps)); }

    // Counters that stay on this device, whatever `upload` says.
    int GetNote(int noteKey) const;
    void AddNote(int noteKey, bool upload = false);
    void SetNote(int noteKey, int count, bool upload = false);

private:
    void StoreFloored(int& field, int count) { Store(field, count < 0 ? 0 : count); }
    TreasureInfo& TreasureRecord(int treasureID);
    EquipmentAwakeInfo* FindAwakeInfo(int equipmentID, int awakeID);

    void TakeChapters(const game::S2CUserBaseResp& data);
    void TakeCollections(const game::S2CUserBaseResp& data);
    void TakeSlotSchemes(const game::S2CUserBaseResp& data);
    void TakeAwakening(const game::S2CUserBaseResp& data);
    void TakeOneTimeFlags(const game::S2CUserBaseResp& data);
    void TakeSingleValues(const game::S2CUserBaseResp& data);

    std::string mAccount;
    uint32_t mUserID = 0;
    std::string mNickname;
    int mPlayerHead = 1001;
    std::string mHeadURL;
    int mDiamond = 0;
    int mDiamondToFly = 0;
    int mHeroInBattle = DEFAULT_HERO_ID;
    int mHeroFreeCount = 3;
    int mTreasureFreeCount = 3;
    int mTreasureGetCount = 0;
    int mChangeUnitChance = 3;
    int mSpeedUpCount = 10;
    int mEndlessFreeCount = 1;
    int mEndlessTicketCount = 0;
    int mEndlessADWatchedCount = 0;
    int mRecastStoneCount = 0;
    int mRecastLockCount = 0;
    int mCurSlotSchemeIdx = 0;
    std::array<SlotScheme, SCHEME_COUNT> mSlotSchemes{{{0}, {1}, {2}}};
    int mCurChapterPos = -1;
    std::vector<int> mUnlockedChapterIDs;
    std::map<int, int> mHeroDic{{DEFAULT_HERO_ID, 1}};
    std::map<int, int> mHeroFragmentDic;
    std::map<int, TreasureInfo> mTreasureInfoDic;
    std::map<int, std::vector<EquipmentAwakeInfo>> mEquipmentAwakeDic;
    std::vector<RewardType> mRewardTakenList;
    std::vector<int> mFinishedGuideIndex;
    std::map<int, int> mGuideStepDic;
    // Whose steps those are. An older save names nobody: its steps were saved with the account that it names.
    std::string mGuideStepAccount;
    std::map<std::string, std::map<int, int>> mOtherGuideSteps;  // by account
    std::map<int, int> mNoteDic;
    std::vector<std::string> mMarkList;
    bool mHasNoAds = false;
    // Only this device keeps it, for the account that it names; an older save has none.
    std::optional<ShownResult> mResultOnShow;
    // The login overwrites none of it.
    WaitingTaskSteps mTaskSteps;
    int64_t mRegisterTimestamp = 0;
    bool mHasRegister = false;
    int mLoginCount = 0;

    int mTreasureRate = 0;  // not saved

    BOOST_DESCRIBE_CLASS(PlayerData, (),
                         (LoginNickname, LoginHeadUrl, ServerID, ChapterProgress, IsGuest, JustPassChapter1), (),
                         (mAccount, mUserID, mNickname, mPlayerHead, mHeadURL, mDiamond, mDiamondToFly, mHeroInBattle,
                          mHeroFreeCount, mTreasureFreeCount, mTreasureGetCount, mChangeUnitChance, mSpeedUpCount,
                          mEndlessFreeCount, mEndlessTicketCount, mEndlessADWatchedCount, mRecastStoneCount,
                          mRecastLockCount, mCurSlotSchemeIdx, mSlotSchemes, mCurChapterPos, mUnlockedChapterIDs,
                          mHeroDic, mHeroFragmentDic, mTreasureInfoDic, mEquipmentAwakeDic, mRewardTakenList,
                          mFinishedGuideIndex, mGuideStepDic, mGuideStepAccount, mOtherGuideSteps, mNoteDic, mMarkList,
                          mHasNoAds, mResultOnShow, mTaskSteps, mRegisterTimestamp, mHasRegister, mLoginCount))
};

}  // namespace threefold
