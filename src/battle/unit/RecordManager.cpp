#include "battle/unit/RecordManager.h"

#include <algorithm>
#include <climits>

namespace threefold {

int RecordManager::GetRecord(RecordType type) const {
    const auto found = mRecordDic.find(type);
    return found == mRecordDic.end() ? 0 : found->second;
}

void RecordManager::AddRecord(RecordType type, int value) {
    // Deep into the endless mode a battle's total no longer fits.
    int& record = mRecordDic[type];
    record = static_cast<int>(std::clamp<long long>(static_cast<long long>(record) + value, INT_MIN, INT_MAX));
    DelRecordAdd(type);
}

}  // namespace threefold
