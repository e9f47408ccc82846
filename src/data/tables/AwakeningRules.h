#pragma once

#include "data/tables/AccountTables.h"
#include "data/tables/BonusTables.h"

namespace threefold {

// What the global table says about equipment awakening. The client shows these numbers and the server charges them.
class AwakeningRules {
public:
    // The chapters passed from which the awakening is open: the home screen shows its page, and the server takes its
    // requests.
    static constexpr int CHAPTERS_TO_OPEN = 5;

    explicit AwakeningRules(const TableGlobal& globals) : mGlobals(globals) {}

    // 0 for an unknown piece.
    int SlotCount(const DataEquipment* piece) const {
        return piece ? Number(piece->EquipmentQuality == 2 ? SLOTS_OF_QUALITY_2 : SLOTS_OF_OTHERS) : 0;
    }
    int StonesPerRecast() const { return Number(STONES_PER_RECAST); }
    // What locking the nth affix costs, counted from 1.
    int LocksFor(int nth) const { return Number(nth == 1 ? LOCKS_FOR_FIRST : LOCKS_FOR_SECOND); }

private:
    static constexpr int SLOTS_OF_QUALITY_2 = 10054, SLOTS_OF_OTHERS = 10055;
    static constexpr int STONES_PER_RECAST = 10059, LOCKS_FOR_FIRST = 10060, LOCKS_FOR_SECOND = 10061;

    int Number(int id) const {
        const DataGlobal* row = mGlobals.GetData(id);
        return row && !row->value2.empty() ? row->value2.front() : 0;
    }

    const TableGlobal& mGlobals;
};

}  // namespace threefold
