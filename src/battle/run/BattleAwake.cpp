/*
 * Sets up a trial from the table row of its awake id, keeps its result and records what it owes
 * the server. StartAwake builds the lists and hands them to BattleData through ApplySource, and
 * ClearData turns a win into an owed unlock before it blanks the ids. The methods for owed steps
 * change mSync and then save. The lists and the table row are not stored; StartAwake fills them
 * anew.
 */
#include "battle/run/BattleAwake.h"

#include "data/tables/BonusTables.h"
#include "engine/core/Json.h"
#include "framework/kernel/DefineStorage.h"

namespace threefold {
namespace {

CardData ToCard(const LevelMonster& entry) {
    constexpr int ROW_LENGTH = 6;
    // Positions count from 1 along rows of six: 8 gives index 7 and so (1, 1). A position of 0 or
    // less leaves the unit off the grid, out of battle.
    const int index = entry.MonsterPos - 1;
    return {.IsInBattle = index >= 0,
            .Coord = index >= 0 ? Vec2i{index % ROW_LENGTH, index / ROW_LENGTH} : OFF_GRID,
            .UnitID = entry.MonsterID,
            .Equipments = entry.EquipmentIDs};
}

}  // namespace

void BattleAwake::StartAwake(int equipmentID, int awakeID) {
    mEquipmentID = equipmentID;
    mAwakeID = awakeID;
    mIsBattleWin = false;
    mDataAwake = TableEquipmentAwake::Instance().GetData(awakeID);
    mLists = {};
    if (mDataAwake) {
        for (const LevelMonster& entry : mDataAwake->LevelUnits) mLists.CardList.push_back(ToCard(entry));
        mLists.EquipmentList = mDataAwake->EquipmentList;
    }
    ApplySource(BattleData::Instance());
    Save();
}

void BattleAwake::SetResult(bool isWin) {
    mIsBattleWin = isWin;
    Save();
}

void BattleAwake::ClearData() {
    // The ids are needed here before they are zeroed. SetResult(false) then drops the win, so a
    // second call owes nothing more.
    if (mIsBattleWin && mAwakeID > 0) mSync.OnTrialWon(mEquipmentID, mAwakeID);
    mEquipmentID = 0;
    mAwakeID = 0;
    SetResult(false);
}

OwedStep BattleAwake::OweStart() {
    const OwedStep start = mSync.OnTrialStart(mEquipmentID, mAwakeID);
    Save();
    return start;
}

const OwedStep& BattleAwake::OweCoin(bool isGain, int coins, int reason) {
    const OwedStep& change = mSync.OnCoinChange({}, isGain, coins, reason);
    Save();
    return change;
}

void BattleAwake::OweUnlock(int equipmentID, int awakeID) {
    if (mSync.OnUnlockAsked(equipmentID, awakeID)) Save();
}

void BattleAwake::PayOwed(const OwedStep& step) {
    if (mSync.OnTrialAnswer(step)) Save();
}

void BattleAwake::ForgetOwed() {
    mSync.Owed.clear();
    Save();
}

void BattleAwake::ReadOlderForm(const Json& entry) {
    // The entry was read past these fields, which no longer belong to the class.
    const auto olderField = [&entry](const char* name) {
        // A field that is missing or no integer counts as 0, which for the awake id means that
        // nothing was owed.
        return entry.contains(name) && entry[name].is_number_integer() ? entry[name].get<int>() : 0;
    };
    const int awakeID = olderField("mOwedAwakeID");
    const int equipmentID = olderField("mOwedEquipmentID");
    if (awakeID == 0) return;
    RunSync older;
    older.OnTrialWon(equipmentID, awakeID);
    // The older unlock goes in front, ahead of the steps already in the list.
    mSync.Owed.insert(mSync.Owed.begin(), older.Owed.begin(), older.Owed.end());
}

void BattleAwake::ApplySource(BattleData& data) {
    mLists.BlessList.clear();
    mLists.BlessedLevels.clear();
    data.SetSource(*this, mLists);
    data.PlayerAdditionOn = false;
    // Must come before SetExp, which compares the new population with this one.
    data.InitPopulation = mDataAwake ? mDataAwake->Population : 0;
    data.SetCurChapterID(mAwakeID);
    data.SetCurLevelIndex(0);
    data.SetCoin(0);
    data.SetExp(0);
    data.SetIsSpeedUp(false);
    data.SetJustRevive(false);
    // Cleared after SetExp, which raises this flag whenever the population differs from the one
    // the previous run left behind.
    data.SetHasNewPopulation(false);
    data.SetNotifyNewPopulation(false);
    data.SetHasNewEquipment(false);
}

DEFINE_STORAGE(BattleAwake)

}  // namespace threefold
