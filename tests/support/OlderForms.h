#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/storage/Database.h"
#include "support/OlderStore.h"

namespace threefold {

// The versions of the game and the server that an update must carry on from, and how each wrote its server's store,
// its device's save and its messages. Each form is a list of the fields that the version did not know (it wrote none
// of them, and sends none) and of those that it wrote and that are gone since, so that a test builds the store, the
// save and the messages as that version did from what the current tree plays.
struct OlderVersion {
    const char* Name;
    // Whether the store holds its mark that runs are recorded.
    bool MarksRecordedRuns;
    // The fields of an account, of a run record and of a settlement that the version did not know.
    std::vector<std::string_view> AccountUnknown, RecordUnknown, SettlementUnknown;
    // The fields of a stored run, of a result on show and of an awakening trial that the version did not know.
    std::vector<std::string_view> RunUnknown, ShownUnknown, AwakeningUnknown;
    // The fields of each message that its game did not know, as "message.field".
    std::vector<std::string_view> MessageUnknown;
    // Whether its game names its run in its reports, as the answer to a level's start told it; and whether it names
    // none while the start of any level where its run stands is unanswered (today's game: only a chapter's first).
    bool NamesRuns;
    bool NamesNoneWhileAStartIsOwed = false;
};

// The server numbered its runs in its records without telling a device: a report names none. The settlements that a
// video may double are kept in fields of the account, the chapter's with its level; the store bears no mark.
inline const OlderVersion RUNS_NUMBERED_BY_THE_SERVER{
    .Name = "RunsNumberedByTheServer",
    .MarksRecordedRuns = false,
    .AccountUnknown = {"CoinSteps", "SeriesSteps", "TrialsStarted"},
    .RecordUnknown = {"IsLevelWon", "IsNextStarted", "IsNamed", "Earlier"},
    .SettlementUnknown = {"ToDouble", "IsNamed"},
    .RunUnknown = {"KnownRun", "RunNumber", "StartOwed", "WinOwed", "CoinsOwed", "CoinSteps", "CoinSeries",
                   "KnowsRunNumbers"},
    .ShownUnknown = {"Run"},
    .AwakeningUnknown = {"mOwedEquipmentID", "mOwedAwakeID"},
    .MessageUnknown = {"game.C2SWarSetMapLvl.run", "game.C2SChallengeSetLvl.run", "game.C2SWarCoin.step",
                       "game.C2SWarCoin.series"},
    .NamesRuns = false,
};

// The device heard its run's number from each level's start and named it in its reports, and kept what it owed (the
// start, an endless win) in a save of its own fields; the store is marked, and its records keep earlier settlements.
inline const OlderVersion RUNS_NAMED_BY_THE_DEVICE{
    .Name = "RunsNamedByTheDevice",
    .MarksRecordedRuns = true,
    .AccountUnknown = {"CoinSteps", "SeriesSteps", "TrialsStarted"},
    .RecordUnknown = {"IsLevelWon", "IsNextStarted", "IsNamed"},
    .SettlementUnknown = {"ToDouble", "IsNamed"},
    .RunUnknown = {"CoinsOwed", "CoinSteps", "CoinSeries", "KnowsRunNumbers"},
    .ShownUnknown = {},
    .AwakeningUnknown = {"mOwedEquipmentID", "mOwedAwakeID"},
    .MessageUnknown = {"game.C2SWarCoin.step", "game.C2SWarCoin.series"},
    .NamesRuns = true,
    .NamesNoneWhileAStartIsOwed = true,
};

inline const OlderVersion* const OLDER_VERSIONS[] = {&RUNS_NUMBERED_BY_THE_SERVER, &RUNS_NAMED_BY_THE_DEVICE};

inline void EraseFields(Json& object, const std::vector<std::string_view>& fields) {
    for (const std::string_view field : fields) object.erase(std::string(field));
}

// An account's text, as that version kept it in the server's store.
inline void AccountAsWrittenBy(const OlderVersion& version, Json& text) {
    EraseFields(text, version.AccountUnknown);
    WriteEndlessLevelsAsLevelID(text);
    // Copied out first: the text keeps its keys in a list, so adding one moves the others.
    const Json settled[] = {text["RunRecords"][0]["Settled"], text["RunRecords"][1]["Settled"]};
    for (Json& record : text["RunRecords"]) {
        EraseFields(record, version.RecordUnknown);
        EraseFields(record["Settled"], version.SettlementUnknown);
        if (record.contains("Earlier")) {
            for (Json& earlier : record["Earlier"]) EraseFields(earlier, version.SettlementUnknown);
        }
    }
    const auto toDouble = [](const Json& settlement) {
        return settlement.contains("ToDouble") ? settlement["ToDouble"] : Json::array();
    };
    text["ChapterSettlement"] = toDouble(settled[0]);
    text["EndlessSettlement"] = toDouble(settled[1]);
    text["ChapterSettlementLevel"] = settled[0].value("LevelID", 0);
    text["TreasureRating"] = 0;
}

// Rewrites an account of the server's store, stopped, as that version kept it.
inline void StoreAsWrittenBy(const OlderVersion& version, const std::filesystem::path& store,
                             const std::string& account) {
    ASSERT_NO_FATAL_FAILURE(
        RewriteStoredAccount(store, account, [&version](Json& text) { AccountAsWrittenBy(version, text); }));
    if (!version.MarksRecordedRuns) {
        ASSERT_TRUE(Database(store).Erase("runs-recorded"));
    }
}

// A stored run, and a result on show, as that version saved them.
inline Json RunAsSavedBy(const OlderVersion& version, Json run) {
    EraseFields(run, version.RunUnknown);
    return run;
}
inline Json ShownAsSavedBy(const OlderVersion& version, Json shown) {
    EraseFields(shown, version.ShownUnknown);
    return shown;
}

// A message as that version's game sends it: without the fields that it did not know.
inline void AsSentBy(const OlderVersion& version, google::protobuf::Message& message) {
    const google::protobuf::Descriptor& type = *message.GetDescriptor();
    for (const std::string_view unknown : version.MessageUnknown) {
        const auto dot = unknown.rfind('.');
        if (unknown.substr(0, dot) != type.full_name()) continue;
        const auto* field = type.FindFieldByName(std::string(unknown.substr(dot + 1)));
        if (field) {
            message.GetReflection()->ClearField(&message, field);
        }
    }
}

}  // namespace threefold
