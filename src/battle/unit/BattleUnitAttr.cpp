/*
 * Holds a unit's numbers and keeps what depends on them in step. A change to a base, ratio or
 * addition part runs through one recount, which stores the new final value, carries it on to
 * current HP, current MP or the attack interval, and then raises EvtAttrChange. Current HP, MP and
 * shield live outside the entries and are clamped to the final maxima, so a maximum must be set
 * before the current value that it limits: while MaxMP is 0, InitialMP fills nothing. Reading a
 * name without an entry gives 0 and adds none.
 */
#include "battle/unit/BattleUnitAttr.h"

#include <algorithm>

#include "battle/unit/BattleUnit.h"
#include "data/Const.h"
#include "data/tables/UnitTables.h"

namespace threefold {
namespace {

constexpr int MIN_ATK_SPEED = 30;
constexpr int MAX_ATK_SPEED = 1500;
constexpr float ONE_ATTACK_A_SECOND = 150;

// Unlike std::clamp this takes a maximum below 0, which a curse can cause.
int ClampToMax(int value, int max) {
    // With value 50 and max -10 the inner call gives -10 and the outer one 0, so a negative
    // maximum empties the value.
    return std::max(0, std::min(value, max));
}

int PercentFull(int current, int max) {
    // A maximum of 0 or less gives the marker EMPTY_ATTR instead of a division by zero. Otherwise
    // it rounds down: 50 of 150 gives 33.
    return max <= 0 ? Const::Value::EMPTY_ATTR : FloorToInt(current * 100.f / max);
}

}  // namespace

int BattleUnitAttr::operator[](AttrName name) const {
    switch (name) {
        case AttrName::CurHP:
            return mCurHP;
        case AttrName::CurMP:
            return mCurMP;
        case AttrName::DamageShield:
            return mCurShield;
        case AttrName::LackHP:
            return Final(AttrName::MaxHP) - mCurHP;
        case AttrName::LackMP:
            return Final(AttrName::MaxMP) - mCurMP;
        case AttrName::RatioHP:
            return PercentFull(mCurHP, Final(AttrName::MaxHP));
        case AttrName::RatioMP:
            return PercentFull(mCurMP, Final(AttrName::MaxMP));
        case AttrName::MainAttack:
            return std::max(Final(AttrName::PhysicalAttack), Final(AttrName::MagicalAttack));
        case AttrName::ID:
            return mMaster.UnitID;
        case AttrName::Race:
            return mMaster.DataCard()->Race;
        case AttrName::Level:
            return mMaster.Level();
        case AttrName::Summoned:
            // A dead summon answers 0 here, though its IsSummoned flag stays set.
            return mMaster.IsAlive && mMaster.IsSummoned ? 1 : 0;
        case AttrName::DeathTime:
            return mMaster.DeathTime;
        default:
            return Final(name);
    }
}

int BattleUnitAttr::GetBaseAttr(AttrName name) const {
    const Entry* entry = Find(name);
    return entry ? entry->mBaseAttr : 0;
}

BattleUnitAttr::FinalValues BattleUnitAttr::AllFinal() const {
    FinalValues values;
    values.reserve(mEntries.size());
    for (const Entry& entry : mEntries) values.emplace_back(entry.Name, entry.mFinalAttr);
    return values;
}

void BattleUnitAttr::SetCurHP(int value) {
    mCurHP = ClampToMax(value, Final(AttrName::MaxHP));
    EvtAttrChange(AttrName::CurHP, mCurHP);
}

void BattleUnitAttr::SetCurMP(int value) {
    mCurMP = ClampToMax(value, Final(AttrName::MaxMP));
    EvtAttrChange(AttrName::CurMP, mCurMP);
}

void BattleUnitAttr::SetCurShield(int value) {
    // The shield has no maximum of its own and is capped by MaxHP.
    mCurShield = ClampToMax(value, Final(AttrName::MaxHP));
    EvtAttrChange(AttrName::DamageShield, mCurShield);
}

float BattleUnitAttr::AtkInterval() const {
    // These bounds match the speed limits, as 150 / 1500 is 0.1 and 150 / 30 is 5. They matter
    // before AtkSpeed was first counted, when the field is still 0 and the result is 0.1.
    return std::clamp(mAtkInterval, 0.1f, 5.f);
}

// Overwrites base values and leaves additions and ratios alone, so bonuses that the unit already
// has still count on top.
void BattleUnitAttr::CopyToBaseAttr(const FinalValues& srcAttr, int commonPercent, const Percents& specifiedPercent) {
    using enum AttrName;
    // The pair is a copy, so name can be redirected below without touching the source list.
    for (auto [name, srcValue] : srcAttr) {
        if (name == AtkRange || name == MoveSpeed || name == AtkSpeed || name == MaxMP || !IsStored(name)) continue;
        const auto specified = specifiedPercent.find(name);
        // Looked up under the source's name, before an attack is redirected to the unit's own
        // kind.
        const int percent = specified == specifiedPercent.end() ? commonPercent : specified->second;
        if (name == PhysicalAttack || name == MagicalAttack) {
            if (srcValue <= 0) continue;
            // The summoner's attack lands on the kind this unit strikes with, so a magical
            // summoner can strengthen a physical summon.
            name = mMaster.DisplayAttr.IsPhysical ? PhysicalAttack : MagicalAttack;
        }
        // Rounds down: 50 percent of 25 becomes 12.
        FindOrAdd(name).mBaseAttr = FloorToInt(percent * 0.01f * srcValue);
        ReCountFinalVal(name);
    }
}

void BattleUnitAttr::Clear() {
    mEntries.clear();
    // The slots must go with the entries, or they would index into an empty vector. Current values
    // stay and no event is raised.
    mSlots.fill(0);
}

bool BattleUnitAttr::IsStored(AttrName name) {
    const int number = static_cast<int>(name);
    return number >= 0 && number <= LAST_STORED;
}

const BattleUnitAttr::Entry* BattleUnitAttr::Find(AttrName name) const {
    const int slot = IsStored(name) ? mSlots[static_cast<std::size_t>(name)] : 0;
    return slot > 0 ? &mEntries[slot - 1] : nullptr;
}

// The name must be a stored one, since the slot is indexed unchecked. The reference holds until
// the next entry is added, which may move the vector.
BattleUnitAttr::Entry& BattleUnitAttr::FindOrAdd(AttrName name) {
    std::uint16_t& slot = mSlots[static_cast<std::size_t>(name)];
    if (slot == 0) {
        mEntries.push_back({name});
        slot = static_cast<std::uint16_t>(mEntries.size());
    }
    return mEntries[slot - 1];
}

int BattleUnitAttr::Final(AttrName name) const {
    const Entry* entry = Find(name);
    return entry ? entry->mFinalAttr : 0;
}

// The pointer to member picks which of the three parts grows. Changes add up, so a bonus is taken
// back by passing its negative. Derived names are ignored.
void BattleUnitAttr::Change(AttrName name, int Entry::*part, int changeVal) {
    if (!IsStored(name)) return;
    FindOrAdd(name).*part += changeVal;
    ReCountFinalVal(name);
}

void BattleUnitAttr::ReCountFinalVal(AttrName name) {
    // Not used again once events go out, because a listener may add an entry and move this one.
    Entry& entry = FindOrAdd(name);
    const int oldValue = entry.mFinalAttr;
    // Base 200, ratio 25 and addition 10 give 1.25 * 200 + 10 = 260. A ratio below -100 counts as
    // -100, which leaves the addition alone.
    const int value = FloorToInt(std::max(0.f, 1 + entry.mRatioAttr * 0.01f) * entry.mBaseAttr + entry.mAdditionAtrr);
    // Stored before the setters below run, because they clamp against the stored maximum; with the
    // old one, gained HP would be cut off.
    entry.mFinalAttr = value;

    if (name == AttrName::MaxHP) {
        // A raised maximum brings its gain along: from 100 to 150, 40 HP become 90. A lowered one
        // takes HP just where they exceed it: back at 100, the 90 stay.
        if (value > oldValue) {
            SetCurHP(mCurHP + (value - oldValue));
        } else if (mCurHP > value) {
            SetCurHP(value);
        }
    } else if (name == AttrName::AtkSpeed) {
        // The limits apply to the interval, not to the stored final value. A speed of 300 gives
        // half a second between attacks.
        mAtkInterval = ONE_ATTACK_A_SECOND / std::clamp(value, MIN_ATK_SPEED, MAX_ATK_SPEED);
    } else if (name == AttrName::InitialMP) {
        SetCurMP(value);
    }
    // A listener of the current value may have changed this attribute again.
    EvtAttrChange(name, Final(name));
}

}  // namespace threefold
