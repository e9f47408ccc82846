#pragma once

#include "data/tables/RunPay.h"
#include "net/wire/RequestCodes.h"
#include "standin/server/Account.h"

namespace threefold {

// Puts the server's run of that kind at a level, its record together with its copy, as if the run had been played up
// to there: the level is the next to start. For an endless run the level is the count of levels won.
inline void PlaceServerRun(standin::Account& account, RunKind kind, int level, int chapter = 0) {
    standin::RunRecord& record = account.RunRecords[static_cast<int>(kind)];
    game::DbWarData& copy = account.Runs[static_cast<int>(kind)].Value;
    if (kind == RunKind::Endless) {
        if (!record.IsOpen) record.Open();
        record.LevelsWon = level;
        record.IsNextStarted = false;
    } else {
        if (chapter == 0) chapter = static_cast<int>(copy.chapter());
        copy.set_chapter(chapter);
        const int levelID = RunPay::LevelIDOf(chapter, level);
        if (!record.IsOpen) record.Open(levelID);
        record.LevelID = levelID;
        record.IsLevelWon = false;
    }
    copy.set_level(level);
}

}  // namespace threefold
