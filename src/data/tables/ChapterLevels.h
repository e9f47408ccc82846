#pragma once

#include "data/tables/LevelTables.h"

namespace threefold {

inline constexpr int CHAPTER_LOOP_COUNT = 20;

// Which of the level sets a chapter plays: 1 to 20, or 0 for the base id itself.
constexpr int LevelSetOf(int chapterID) {
    constexpr int CHAPTER_ID_BASE = 9000;
    return (chapterID % CHAPTER_ID_BASE - 1) % CHAPTER_LOOP_COUNT + 1;
}

// The levels of a run through the chapter, in table order.
inline IntList LevelIDsOfChapter(const TableLevel& levels, int chapterID) {
    constexpr int LEVEL_IDS_PER_CHAPTER = 1000;
    IntList ids;
    for (const DataLevel& row : levels) {
        if (LevelSetOf(row.LevelID / LEVEL_IDS_PER_CHAPTER) == LevelSetOf(chapterID)) ids.push_back(row.LevelID);
    }
    return ids;
}

}  // namespace threefold
