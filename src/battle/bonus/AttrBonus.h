#pragma once

#include <cstddef>
#include <vector>

#include "data/tables/AttrName.h"

namespace threefold {

// What a row gives to one attribute, from its parallel lists AttrIDs, AttrVals and AttrRatios.
struct AttrBonus {
    std::size_t Index;
    AttrName Name;
    int Value;
    int Ratio;
};

// A list that is shorter than the one it runs beside gives nothing for the rest.
inline int EntryOrZero(const std::vector<int>& list, std::size_t index) {
    return index < list.size() ? list[index] : 0;
}

template <class Row, class Visit>
void ForEachAttrBonus(const Row& row, Visit visit) {
    for (std::size_t i = 0; i < row.AttrIDs.size(); ++i) {
        visit(AttrBonus{i, static_cast<AttrName>(row.AttrIDs[i]), EntryOrZero(row.AttrVals, i),
                        EntryOrZero(row.AttrRatios, i)});
    }
}

}  // namespace threefold
