#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "data/tables/AttrName.h"
#include "engine/core/Delegate.h"

namespace threefold {

class BattleUnit;

// A unit's numbers. Each stored attribute is base x (1 + ratio %) + addition; names above 1000 are derived.
class BattleUnitAttr {
public:
    using FinalValues = std::vector<std::pair<AttrName, int>>;
    using Percents = std::map<AttrName, int>;

    // Raised with the new final or current value, also when it did not change.
    Delegate<void(AttrName, int)> EvtAttrChange;

    explicit BattleUnitAttr(const BattleUnit& master) : mMaster(master) {}

    int operator[](AttrName name) const;
    int GetBaseAttr(AttrName name) const;
    // In the order in which the names first got a value.
    FinalValues AllFinal() const;

    int CurHP() const { return mCurHP; }
    int CurMP() const { return mCurMP; }
    int CurShield() const { return mCurShield; }
    void SetCurHP(int value);
    void SetCurMP(int value);
    void SetCurShield(int value);
    float AtkInterval() const;

    void ChangeBaseAttr(AttrName name, int changeVal) { Change(name, &Entry::mBaseAttr, changeVal); }
    void ChangeAdditionAttr(AttrName name, int changeVal) { Change(name, &Entry::mAdditionAtrr, changeVal); }
    void ChangeRatioAttr(AttrName name, int changeVal) { Change(name, &Entry::mRatioAttr, changeVal); }
    // Makes a share of a summoner's final values this unit's base values.
    void CopyToBaseAttr(const FinalValues& srcAttr, int commonPercent, const Percents& specifiedPercent = {});
    void Clear();

private:
    struct Entry {
        AttrName Name;
        int mBaseAttr = 0;
        int mAdditionAtrr = 0;
        int mRatioAttr = 0;
        int mFinalAttr = 0;
    };
    static constexpr int LAST_STORED = 1000;

    static bool IsStored(AttrName name);
    const Entry* Find(AttrName name) const;
    Entry& FindOrAdd(AttrName name);
    int Final(AttrName name) const;
    void Change(AttrName name, int Entry::*part, int changeVal);
    void ReCountFinalVal(AttrName name);

    const BattleUnit& mMaster;
    std::vector<Entry> mEntries;
    // One more than each name's index in mEntries; 0 while it has none.
    std::array<std::uint16_t, LAST_STORED + 1> mSlots{};
    int mCurHP = 0;
    int mCurMP = 0;
    int mCurShield = 0;
    float mAtkInterval = 0;
};

}  // namespace threefold
