#pragma once

#include <map>
#include <memory>
#include <vector>

#include "battle/run/CardData.h"
#include "framework/kernel/EventManager.h"
#include "framework/kernel/Singletons.h"

namespace game {
class C2SWarSet;
}

namespace threefold {

class BattleData;

// One blessing that the run holds.
struct BlessRecord {
    int BlessID = 0;
    int FamilyID = 0;
    int Count = 1;

    bool operator==(const BlessRecord&) const = default;
};
BOOST_DESCRIBE_STRUCT(BlessRecord, (), (BlessID, FamilyID, Count))

// The lists of a run. Its battle source owns them, and BattleData works on them in place.
struct RunLists {
    std::vector<CardData> CardList;
    std::vector<int> EquipmentList;
    std::vector<BlessRecord> BlessList;
    std::vector<int> BlessedLevels;
    std::vector<int> FinishedHints;
    // A merge's choices by the level of the units merged. Only the device keeps them; a save without them has none.
    std::map<int, std::vector<int>> MergeOffers;
};
BOOST_DESCRIBE_STRUCT(RunLists, (), (CardList, EquipmentList, BlessList, BlessedLevels, FinishedHints, MergeOffers))

// A battle mode's keeper of its run.
class IBattleSource {
public:
    virtual BattleModeType BattleType() const = 0;
    virtual void ApplySource(BattleData& data) = 0;
    virtual void SaveData(const BattleData& data) = 0;

protected:
    ~IBattleSource() = default;
};

// The run that is being played. Every change is written back through its source and marked for the next upload.
// The changes of one player's action are one step: while a step is open they are applied but neither saved nor
// uploaded, and they are saved together, and marked for the upload, when the last step closes.
class BattleData : public NormalSingleton<BattleData> {
public:
    // Holds a step open for as long as it lives; copies hold the same step.
    using StepHold = std::shared_ptr<void>;

    static constexpr EventKey<> EVT_EXP_CHANGE{"Event_ExpChange"};
    static constexpr EventKey<> EVT_COIN_CHANGE{"Event_CoinChange"};
    static constexpr EventKey<> EVT_FAKE_COIN_CHANGE{"Event_FakeCoinChange"};
    static constexpr EventKey<int> EVT_EQUIPMENT_ADD{"Event_EquipmentAdd"};        // With the id.
    static constexpr EventKey<int> EVT_EQUIPMENT_REMOVE{"Event_EquipmentRemove"};  // With the index.
    static constexpr EventKey<> EVT_CARDS_CHANGE{"Event_CardsChange"};

    BattleModeType BattleType = BattleModeType::Chapter;
    bool PlayerAdditionOn = true;  // The hero and the treasures take part.
    int InitPopulation = 0;        // On top of the grade's population.
    int BattleCoin = 0;            // Plundered in this battle.

    BattleData();
    ~BattleData();

    void SetSource(IBattleSource& source, RunLists& lists);
    void EnableSave(bool enable) { mSaveEnabled = enable; }
    // Opens a step, which lasts until the end of the frame at least, so that whatever else the action changes in its
    // frame, also at the frame's end, is saved with it.
    [[nodiscard]] StepHold OpenStep();
    bool IsStepOpen() const { return mOpenSteps > 0; }
    // Whether a whole step has changed the run since the last upload.
    bool MarkDirty() const { return mMarkDirty && !IsStepOpen(); }
    // An upload asked for within a step goes when the step has been saved.
    void UploadAfterStep() { mIsUploadDue = true; }
    // Runs once the open step has been saved, at once when none is open: what tells the server of a step goes only
    // once the device has kept it.
    void AfterStep(Action then);
    // Whether a step holds the saves of that run back; its own saves are then made when the step closes. One that
    // joins the frame opens a step for the rest of the frame, as a change of the run in play does, so that whatever
    // else the frame's action changes is saved with it.
    bool HoldsSaveOf(const IBattleSource& source, bool joinsFrame = false);
    // Refills the one upload message and clears the dirty mark.
    const std::shared_ptr<game::C2SWarSet>& ReadData();

    int CurChapterID() const { return mCurChapterID; }
    void SetCurChapterID(int chapterID) { Store(mCurChapterID, chapterID); }
    int CurLevelIndex() const { return mCurLevelIndex; }
    void SetCurLevelIndex(int levelIndex) { Store(mCurLevelIndex, levelIndex); }
    int Coin() const { return mCoin; }
    void SetCoin(int coin);
    // The coins on display during a battle; a negative value shows the real ones.
    int FakeCoin() const { return mFakeCoin < 0 ? mCoin : mFakeCoin; }
    void SetFakeCoin(int coin);

    int Exp() const { return mExp; }
    void SetExp(int exp);
    int Grade() const { return mGrade; }
    void AddGrade();
    int Population() const { return mPopulation + InitPopulation; }

    bool IsSpeedUp() const;
    void SetIsSpeedUp(bool isSpeedUp);
    bool JustRevive() const { return mJustRevive; }
    void SetJustRevive(bool value) { Store(mJustRevive, value); }
    bool HasNewPopulation() const { return mHasNewPopulation; }
    void SetHasNewPopulation(bool value) { Store(mHasNewPopulation, value); }
    bool NotifyNewPopulation() const { return mNotifiedNewPopulation; }
    void SetNotifyNewPopulation(bool value) { Store(mNotifiedNewPopulation, value); }
    bool HasNewEquipment() const { return mHasNewEquipment; }
    void SetHasNewEquipment(bool value) { Store(mHasNewEquipment, value); }

    const std::vector<CardData>& CardList() const { return mLists->CardList; }
    void SaveCards(std::vector<CardData> cards);
    void AddCard(CardData card);
    int GetCount(int unitID) const;
    void ChangeEquipmentInBattle(Vec2i coord, int unitID, int slot, int equipmentID);

    const std::vector<int>& EquipmentList() const { return mLists->EquipmentList; }
    void AddEquipment(int equipmentID);
    void AddEquipment(const std::vector<int>& equipmentIDs);
    void RemoveEquipment(int index);

    const std::vector<BlessRecord>& BlessList() const { return mLists->BlessList; }
    void AddBless(int blessID);
    bool HasBless(int blessID) const;
    int GetFamilyBlessID(int familyID) const;
    void VerifyBless();
    void StackBless();
    void ClearBless();
    const std::vector<int>& BlessedLevels() const { return mLists->BlessedLevels; }
    void MarkLevelBlessed();
    bool IsLevelBlessed() const;

    // A merge's choices stay until one is picked, so that neither a reopening nor a restart is a free re-roll. Empty
    // for none.
    const std::vector<int>& MergeOffers(int baseLevel) const;
    void KeepMergeOffers(int baseLevel, std::vector<int> offers);
    // Without saving: the merge's own save follows.
    void ClearMergeOffers() { mLists->MergeOffers.clear(); }

    const std::vector<int>& FinishedHints() const { return mLists->FinishedHints; }
    // The run's lists as its source keeps them.
    const RunLists& Lists() const { return *mLists; }
    bool HasFinishedHint(int index) const;
    void FinishHint(int index);

private:
    template <class T>
    void Store(T& field, T value) {
        field = value;
        Save();
    }
    void Save();
    void CloseStep();

    bool mMarkDirty = false;
    int mOpenSteps = 0;
    bool mIsChangePending = false;
    bool mIsSavePending = false;
    bool mIsUploadDue = false;
    std::vector<Action> mAfterStep;
    IBattleSource* mSource = nullptr;
    RunLists mNoLists;
    RunLists* mLists = &mNoLists;
    int mCurChapterID = 0;
    int mCurLevelIndex = 0;
    int mCoin = 0;
    int mFakeCoin = -1;
    int mExp = 0;
    int mGrade = 0;
    int mPopulation = 0;
    bool mIsSpeedUp = false;
    bool mJustRevive = false;
    bool mHasNewPopulation = false;
    bool mNotifiedNewPopulation = false;
    bool mHasNewEquipment = false;
    bool mSaveEnabled = true;
    std::shared_ptr<game::C2SWarSet> mUploadData;
};

}  // namespace threefold
