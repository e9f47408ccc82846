#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// What a run's results pay, by the game's tables: one rule for the server that pays and the device that shows and books
// it, and for local test play, which pays as the server would.
namespace threefold::RunPay {

inline constexpr int FIRST_PASS_FACTOR = 2;

// The id of a chapter's level: chapter id * 1000 + level index + 1. A level that an answer names may be any count, so
// the id stops at the bounds of an int.
constexpr int LevelIDOf(std::int64_t chapterID, std::int64_t levelIndex) {
    return static_cast<int>(std::clamp<std::int64_t>(chapterID * 1000 + levelIndex + 1, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The chapter and the level index of a level id of a level that a chapter has.
constexpr int ChapterIDOf(int levelID) {
    return (levelID - 1) / 1000;
}
constexpr int LevelIndexOf(int levelID) {
    return (levelID - 1) % 1000;
}

// Whether a level id is of a chapter's first level, where a run of the chapter begins.
constexpr bool IsFirstLevel(int levelID) {
    return levelID % 1000 == 1;
}

// Chapters are passed in order, so a chapter's final win is its first pass when it comes after the last one passed
// (0 for none).
constexpr bool IsFirstPass(int chapterID, int lastPassedChapterID) {
    return chapterID > lastPassedChapterID;
}

// A chapter's final win: each of its levels' VictoryGem, doubled for a first pass.
constexpr int FinalWinDiamonds(int levelCount, int victoryGem, bool isFirstPass) {
    return levelCount * victoryGem * (isFirstPass ? FIRST_PASS_FACTOR : 1);
}

// A defeat given up: FailGem for each level passed before it.
constexpr int DefeatDiamonds(int levelIndex, int failGem) {
    return levelIndex * failGem;
}

// The result screen shows a first pass's diamonds halved, and doubles them itself.
constexpr int ShownDiamonds(int paid, bool isFirstPass) {
    return isFirstPass ? paid / FIRST_PASS_FACTOR : paid;
}
constexpr int PaidDiamonds(int shown, bool isFirstPass) {
    return isFirstPass ? shown * FIRST_PASS_FACTOR : shown;
}

// An endless run's end: so much for each level won, within what the client can hold.
constexpr int EndlessPay(std::int64_t levelsWon, int perLevel) {
    return static_cast<int>(
        std::clamp<std::int64_t>(levelsWon * perLevel, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace threefold::RunPay
