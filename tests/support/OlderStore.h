#pragma once

#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Json.h"
#include "engine/storage/Database.h"

namespace threefold {

// Every version before the endless run's levels won had a field of their own kept them, in the endless record and in
// its settlements, in the field of a chapter's level id. Rewrites an account's text so.
inline void WriteEndlessLevelsAsLevelID(Json& account) {
    if (!account.contains("RunRecords")) return;
    const auto asLevelID = [](Json& levels) {
        if (!levels.contains("LevelsWon")) return;
        const Json won = levels["LevelsWon"];
        levels.erase("LevelsWon");
        levels["LevelID"] = won;
    };
    Json& record = account["RunRecords"][1];
    asLevelID(record);
    asLevelID(record["Settled"]);
    if (record.contains("Earlier")) {
        for (Json& earlier : record["Earlier"]) asLevelID(earlier);
    }
}

// An account's text as the version before runs were numbered kept it: without its run records, with what a video may
// still double of each kind's latest settlement in fields of their own. With `keepsRecords`, as the version after that
// kept it: the records without what they may double, and those fields beside them, the chapter's with its level.
inline void AccountAsBeforeRunsWereNumbered(Json& text, bool keepsRecords = false) {
    // Copied out first: the text keeps its keys in a list, so adding one moves the others.
    const Json settled[] = {text["RunRecords"][0]["Settled"], text["RunRecords"][1]["Settled"]};
    text["ChapterSettlement"] = settled[0]["ToDouble"];
    text["EndlessSettlement"] = settled[1]["ToDouble"];
    if (keepsRecords) {
        WriteEndlessLevelsAsLevelID(text);
        text["ChapterSettlementLevel"] = settled[0]["LevelID"];
        for (Json& record : text["RunRecords"]) {
            for (Json& settled : record["Earlier"]) settled.erase("ToDouble");
            record["Settled"].erase("ToDouble");
        }
    } else {
        text.erase("RunRecords");
    }
}

// Rewrites an account of the server's store, stopped, as `rewrite` makes its text.
inline void RewriteStoredAccount(const std::filesystem::path& store, const std::string& account,
                                 const std::function<void(Json&)>& rewrite) {
    Database database(store);
    const std::string key = "account/" + account;
    const std::optional<std::string> stored = database.Get(key);
    ASSERT_TRUE(stored);
    Json text = *ParseJsonValue(*stored);
    rewrite(text);
    ASSERT_TRUE(database.Set(key, DumpJson(text)));
}

// Writes an account of the server's store, stopped, so, and the store of the version before runs were numbered without
// its mark of recorded runs.
inline void StoreAsBeforeRunsWereNumbered(const std::filesystem::path& store, const std::string& account,
                                          bool keepsRecords = false) {
    ASSERT_NO_FATAL_FAILURE(RewriteStoredAccount(
        store, account, [keepsRecords](Json& text) { AccountAsBeforeRunsWereNumbered(text, keepsRecords); }));
    if (!keepsRecords) {
        ASSERT_TRUE(Database(store).Erase("runs-recorded"));
    }
}

}  // namespace threefold
