/*
 * Holds the state of the battle in play and passes changes on to the source that SetSource named.
 * The list methods write straight into that source's lists, so SetSource has to come first. Save
 * acts at once only while no step is open; within a step it leaves marks, which CloseStep settles
 * when the last hold is let go. ReadData copies the state into the upload message and takes back
 * the dirty mark.
 */
#include "battle/run/BattleData.h"

#include <algorithm>

#include "battle/run/StoredRun.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "data/tables/UnitTables.h"
#include "engine/scene/World.h"
#include "net/protocol/ProtocolUtils.h"
#include "schema/game.pb.h"
#include "sdk/game/SDKManager.h"

namespace threefold {
namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

}  // namespace

BattleData::BattleData() : mUploadData(std::make_shared<game::C2SWarSet>()) {}
BattleData::~BattleData() = default;

// Both are kept as pointers, so the source and its lists must outlive their use here.
void BattleData::SetSource(IBattleSource& source, RunLists& lists) {
    mSource = &source;
    mLists = &lists;
    BattleType = source.BattleType();
}

void BattleData::Save() {
    // A change within a frame opens a step that lasts until the frame's end, so that each action that the frame
    // handles is saved whole, with what it leaves for the frame's end, such as the army's save.
    if (!IsStepOpen() && World::Instance().Calls().IsBeforeEndOfFrame()) (void)OpenStep();  // Held by the frame.
    if (IsStepOpen()) {
        mIsChangePending = true;
        // The switch is read at the time of the change, not at the close: a change made while
        // saving is off asks for no write, but one made while it is on does, for the whole step.
        mIsSavePending = mIsSavePending || mSaveEnabled;
        return;
    }
    if (mSaveEnabled && mSource) mSource->SaveData(*this);
    mMarkDirty = true;
}

// Lets a source leave its write to the open step. True means that CloseStep will call SaveData;
// false means that nothing was put off.
bool BattleData::HoldsSaveOf(const IBattleSource& source, bool joinsFrame) {
    if (mSource != &source) return false;
    if (joinsFrame && !IsStepOpen() && World::Instance().Calls().IsBeforeEndOfFrame()) (void)OpenStep();
    if (!IsStepOpen()) return false;
    // Only the write is asked for. Without a change of its own, the step does not set the dirty
    // mark.
    mIsSavePending = true;
    return true;
}

BattleData::StepHold BattleData::OpenStep() {
    ++mOpenSteps;
    // Copies of the hold share one deleter, so CloseStep runs once for this call, when the last
    // copy goes.
    StepHold hold(this, [](BattleData* data) { data->CloseStep(); });
    // The end-of-frame steps are let go together once they have all run, so this closes after the last of them.
    Scheduler& calls = World::Instance().Calls();
    if (calls.IsBeforeEndOfFrame()) calls.AddAtEndOfFrame({.Run = [hold] {}});
    return hold;
}

void BattleData::CloseStep() {
    // With two steps open, the first to close brings the count to 1 and does nothing more; the
    // second settles the marks.
    if (--mOpenSteps > 0) return;
    // Each mark is cleared before its work runs, so that a step opened and closed by that work
    // does not do it again. The write comes before the upload, and the waiting actions come last.
    if (std::exchange(mIsSavePending, false) && mSource) mSource->SaveData(*this);
    if (std::exchange(mIsChangePending, false)) mMarkDirty = true;
    if (std::exchange(mIsUploadDue, false)) ProtocolUtils::SetBattleData();
    for (const Action& then : std::exchange(mAfterStep, {})) then();
}

void BattleData::AfterStep(Action then) {
    if (!IsStepOpen()) return then();
    mAfterStep.push_back(std::move(then));
}

const std::shared_ptr<game::C2SWarSet>& BattleData::ReadData() {
    // The same message is refilled at each call, so a pointer kept from an earlier call shows the
    // new contents.
    game::C2SWarSet& message = *mUploadData;
    message.Clear();
    message.set_uid(PlayerData::Instance().UserID());
    // The run's fields come from the one list that every copy of a run is made by.
    StoredRun::FillUpload(*this, message);
    mMarkDirty = false;
    return mUploadData;
}

void BattleData::SetCoin(int coin) {
    mCoin = coin;
    EventManager::Instance().Send(EVT_COIN_CHANGE);
    SDKManager::Instance().SetSuperProperty(SDKSuperPropertyName::CoinsNum, coin);
    Save();
}

void BattleData::SetFakeCoin(int coin) {
    mFakeCoin = coin;
    EventManager::Instance().Send(EVT_FAKE_COIN_CHANGE);
}

void BattleData::SetExp(int exp) {
    mExp = exp;
    const int oldPopulation = mPopulation;
    for (const DataGrade& row : TableGrade::Instance()) {
        // The rows must ascend by ExpRequired. With rows at 0, 10 and 30, 12 exp stops at the
        // third and keeps the second's grade. If even the first asks for more, grade and
        // population stay as they were.
        if (row.ExpRequired > exp) break;
        mGrade = row.GradeID;
        mPopulation = row.Population;
    }
    if (mPopulation != oldPopulation) {
        mHasNewPopulation = true;
        // With an InitPopulation of 3, reaching 4 raises only the first flag, and reaching 5
        // raises both.
        if (mPopulation > InitPopulation + 1) mNotifiedNewPopulation = true;
    }
    EventManager::Instance().Send(EVT_EXP_CHANGE);
    Save();
}

void BattleData::AddGrade() {
    // The exp becomes exactly what the next grade asks for; at the last grade nothing happens.
    if (const DataGrade* next = TableGrade::Instance().Find(mGrade + 1)) SetExp(next->ExpRequired);
}

bool BattleData::IsSpeedUp() const {
    // The count is asked again at each reading, so the speed-up ends when it runs out though the
    // flag is still set.
    return mIsSpeedUp && PlayerData::Instance().SpeedUpCount() > 0;
}

void BattleData::SetIsSpeedUp(bool isSpeedUp) {
    Store(mIsSpeedUp, isSpeedUp && PlayerData::Instance().SpeedUpCount() > 0);
}

void BattleData::SaveCards(std::vector<CardData> cards) {
    mLists->CardList = std::move(cards);
    Save();
    EventManager::Instance().Send(EVT_CARDS_CHANGE);
}

void BattleData::AddCard(CardData card) {
    mLists->CardList.push_back(std::move(card));
    Save();
    EventManager::Instance().Send(EVT_CARDS_CHANGE);
}

int BattleData::GetCount(int unitID) const {
    return static_cast<int>(std::ranges::count(CardList(), unitID, &CardData::UnitID));
}

void BattleData::ChangeEquipmentInBattle(Vec2i coord, int unitID, int slot, int equipmentID) {
    // A unit that changed sides has no card, and must not be taken for its namesakes in the hand.
    if (coord == OFF_GRID || slot < 0) return;
    for (CardData& card : mLists->CardList) {
        // Place and unit must both match and the slot must exist already; the list of equipment is
        // never lengthened here.
        if (card.Coord == coord && card.UnitID == unitID && slot < std::ssize(card.Equipments)) {
            card.Equipments[slot] = equipmentID;
        }
    }
    Save();
}

void BattleData::AddEquipment(int equipmentID) {
    if (equipmentID > 0) AddEquipment(std::vector{equipmentID});
}

void BattleData::AddEquipment(const std::vector<int>& equipmentIDs) {
    if (equipmentIDs.empty()) return;
    mHasNewEquipment = true;
    for (const int equipmentID : equipmentIDs) {
        if (equipmentID <= 0) continue;
        mLists->EquipmentList.push_back(equipmentID);
        EventManager::Instance().Send(EVT_EQUIPMENT_ADD, equipmentID);
    }
    Save();
}

void BattleData::RemoveEquipment(int index) {
    std::vector<int>& pool = mLists->EquipmentList;
    if (index < 0 || index >= std::ssize(pool)) return;
    mHasNewEquipment = false;
    pool.erase(pool.begin() + index);
    // The index is the place before the erasure: after removing 2 from five pieces, the former 3
    // and 4 stand at 2 and 3.
    EventManager::Instance().Send(EVT_EQUIPMENT_REMOVE, index);
    Save();
}

void BattleData::AddBless(int blessID) {
    const DataBless* row = TableBless::Instance().GetData(blessID);
    if (!row) return;
    std::vector<BlessRecord>& held = mLists->BlessList;
    const auto sameFamily = std::ranges::find(held, row->FamilyID, &BlessRecord::FamilyID);
    // A bless of a family already held takes over that record and keeps its Count. One with a
    // family of 0 or less is always added as a record of its own.
    if (row->FamilyID > 0 && sameFamily != held.end()) {
        sameFamily->BlessID = blessID;
    } else {
        held.push_back({blessID, row->FamilyID, 1});
    }
    Save();
}

bool BattleData::HasBless(int blessID) const {
    return std::ranges::find(BlessList(), blessID, &BlessRecord::BlessID) != BlessList().end();
}

int BattleData::GetFamilyBlessID(int familyID) const {
    const auto found = std::ranges::find(BlessList(), familyID, &BlessRecord::FamilyID);
    return found == BlessList().end() ? 0 : found->BlessID;
}

void BattleData::VerifyBless() {
    std::erase_if(mLists->BlessList,
                  [](const BlessRecord& record) { return !TableBless::Instance().GetData(record.BlessID); });
    Save();
}

void BattleData::StackBless() {
    for (BlessRecord& record : mLists->BlessList) {
        const DataBless* row = TableBless::Instance().GetData(record.BlessID);
        if (row && row->IsStackable) ++record.Count;
    }
    Save();
}

void BattleData::ClearBless() {
    mLists->BlessList.clear();
    Save();
}

const std::vector<int>& BattleData::MergeOffers(int baseLevel) const {
    // Lets a level without offers return a reference that stays valid, without adding an entry to
    // the map.
    static const std::vector<int> none;
    const auto found = mLists->MergeOffers.find(baseLevel);
    return found == mLists->MergeOffers.end() ? none : found->second;
}

void BattleData::KeepMergeOffers(int baseLevel, std::vector<int> offers) {
    mLists->MergeOffers[baseLevel] = std::move(offers);
    Save();
}

void BattleData::MarkLevelBlessed() {
    mLists->BlessedLevels.push_back(mCurLevelIndex);
    Save();
}

bool BattleData::IsLevelBlessed() const {
    return Contains(BlessedLevels(), mCurLevelIndex);
}

bool BattleData::HasFinishedHint(int index) const {
    // Where hints do not apply, each counts as finished. FinishHint is wider: it records them in
    // every mode but Awake.
    return !PlayerData::Instance().NeedHint() || BattleType != BattleModeType::Chapter ||
           Contains(FinishedHints(), index);
}

void BattleData::FinishHint(int index) {
    if (!PlayerData::Instance().NeedHint() || BattleType == BattleModeType::Awake) return;
    if (Contains(FinishedHints(), index)) return;
    mLists->FinishedHints.push_back(index);
    Save();
}

}  // namespace threefold
