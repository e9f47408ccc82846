#pragma once

#include <map>

#include "engine/core/Delegate.h"

namespace threefold {

enum class RecordType { NormalAttackCount, ActiveAttackCount, KillCount, DieCount, Damage, Tank, Therapy };

// Counts what a unit did in the current battle.
class RecordManager {
public:
    Delegate<void(RecordType)> DelRecordAdd;

    int GetRecord(RecordType type) const;
    void AddRecord(RecordType type, int value);
    void Clear() { mRecordDic.clear(); }

private:
    std::map<RecordType, int> mRecordDic;
};

}  // namespace threefold
