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

using OlderFields = std::vector<std::string_view>;

inline OlderFields operator+(OlderFields fields, const OlderFields& more) {
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// How a version's save kept what its device owed the server of a run.
enum class OlderOwedForm {
    None,              // Nothing: a step that the server never heard was gone with a stop.
    StartAndWin,       // A start and the level that a won endless level moved the run on to, one slot each.
    StartWinAndCoins,  // Those, and a list of the changes of the coins.
    OneList,           // One list of the steps in the order made, of the kinds that it knew, the trial's in its own.
};

// The versions of the game and the server that an update must carry on from, and how each wrote its server's store,
// its device's save and its messages. Each form lists the fields that the version wrote, so that a test builds the
// store and the save as that version did from what the current tree plays, with nothing of a later version in them.
struct OlderVersion {
    const char* Name;
    // Whether the store holds its mark that runs are recorded.
    bool MarksRecordedRuns;
    // The fields of an account, of a run record and of a settlement that the version wrote. One that wrote
    // SETTLEMENTS_BESIDE_RECORDS kept what a video may double of each kind's latest settlement beside the records.
    OlderFields AccountFields, RecordFields, SettlementFields;
    // The fields of a stored run (its mode's own with them), of a result on show and of an awakening trial that the
    // version wrote; and how its run and its trial kept what they owed.
    OlderFields RunFields, ShownFields, AwakeningFields;
    // The fields of the player's own entry of the save, and of a purchase in the store.
    OlderFields PlayerFields, PurchaseFields;
    OlderOwedForm Owed = OlderOwedForm::None;
    // Of a version that owed its steps in one list: the kinds of step that it owed there, and the fields of a step.
    OlderFields OwedKinds = {}, OwedStepFields = {};
    bool OwesAnUnlockInASlot = false;
    // Whether its endless run kept a defeat until its revive or its give-up was answered, as a chapter's did.
    bool KeepsEndlessDefeats = true;
    // The fields of each message that its game did not know, as "message.field".
    std::vector<std::string_view> MessageUnknown;
    // Whether its game names its run in its reports, as the answer to a level's start told it; and whether it names
    // none while the start of any level where its run stands is unanswered (today's game: only a chapter's first).
    bool NamesRuns;
    bool NamesNoneWhileAStartIsOwed = false;
    // The fields of an order that the game held for its claim, and of one in the SDK's cache, where a test reads them.
    OlderFields HeldOrderFields = {}, CachedOrderFields = {};
};

// The fields that no older version's game knew: its task steps were numbered in no series, or in one that its run drew.
inline const OlderFields TASK_SERIES_UNKNOWN = {"game.C2SMsgLoginReq.numbersTaskSteps",
                                                "game.C2SMsgLoginReq.taskSeries", "game.C2SWarCnt.handedSeries",
                                                "game.C2SWarCnt.step", "game.C2SWarCnt.series"};

// What every version wrote of a stored run (the run in play, its offers, its defeat and its copies, and each mode's own
// fields), of a result on show, and of an account.
inline const OlderFields OLDER_RUN_FIELDS = {"CardList",
                                             "EquipmentList",
                                             "BlessList",
                                             "BlessedLevels",
                                             "FinishedHints",
                                             "MergeOffers",
                                             "CurChapterID",
                                             "CurLevelIndex",
                                             "Coin",
                                             "Exp",
                                             "IsSpeedUp",
                                             "JustRevive",
                                             "HasNewPopulation",
                                             "NotifyNewPopulation",
                                             "HasNewEquipment",
                                             "Pick",
                                             "Blessing",
                                             "Shop",
                                             "LostLevelID",
                                             "KnownCopy",
                                             "SentCopy",
                                             "mMonsterLevel",
                                             "mMonsters",
                                             "mWeekEnd",
                                             "mMonsterDic"};
inline const OlderFields OLDER_SHOWN_FIELDS = {"IsWin",         "ChapterID",    "LevelIdx",
                                               "DiamondReward", "RecastStones", "IsFirstPass",
                                               "IsDoubleDue",   "IsReported",   "WeekEnd"};
inline const OlderFields OLDER_ACCOUNT_FIELDS = {"Profile", "Runs",       "Coins",       "RunRecords",
                                                 "SignDay", "Today",      "Purchases",   "UsedCodes",
                                                 "Mails",   "MailSerial", "EndlessScore"};
inline const OlderFields SETTLEMENTS_BESIDE_RECORDS = {"ChapterSettlement", "EndlessSettlement",
                                                       "ChapterSettlementLevel", "TreasureRating"};
// What every version wrote of the player's own entry of the save, and of a purchase until its order was kept; none
// kept the task steps that waited for the server's answers.
inline const OlderFields OLDER_PLAYER_FIELDS = {"LoginNickname",
                                                "LoginHeadUrl",
                                                "ServerID",
                                                "ChapterProgress",
                                                "IsGuest",
                                                "JustPassChapter1",
                                                "mAccount",
                                                "mUserID",
                                                "mNickname",
                                                "mPlayerHead",
                                                "mHeadURL",
                                                "mDiamond",
                                                "mDiamondToFly",
                                                "mHeroInBattle",
                                                "mHeroFreeCount",
                                                "mTreasureFreeCount",
                                                "mTreasureGetCount",
                                                "mChangeUnitChance",
                                                "mSpeedUpCount",
                                                "mEndlessFreeCount",
                                                "mEndlessTicketCount",
                                                "mEndlessADWatchedCount",
                                                "mRecastStoneCount",
                                                "mRecastLockCount",
                                                "mCurSlotSchemeIdx",
                                                "mSlotSchemes",
                                                "mCurChapterPos",
                                                "mUnlockedChapterIDs",
                                                "mHeroDic",
                                                "mHeroFragmentDic",
                                                "mTreasureInfoDic",
                                                "mEquipmentAwakeDic",
                                                "mRewardTakenList",
                                                "mFinishedGuideIndex",
                                                "mGuideStepDic",
                                                "mGuideStepAccount",
                                                "mOtherGuideSteps",
                                                "mNoteDic",
                                                "mMarkList",
                                                "mHasNoAds",
                                                "mResultOnShow",
                                                "mRegisterTimestamp",
                                                "mHasRegister",
                                                "mLoginCount"};
inline const OlderFields OLDER_PURCHASE_FIELDS = {"Count", "Time"};

// The server numbered its runs in its records without telling a device: a report names none. The settlements that a
// video may double are kept in fields of the account, the chapter's with its level; the store bears no mark. The device
// kept nothing of what it owed.
inline const OlderVersion RUNS_NUMBERED_BY_THE_SERVER{
    .Name = "RunsNumberedByTheServer",
    .MarksRecordedRuns = false,
    .AccountFields = OLDER_ACCOUNT_FIELDS + SETTLEMENTS_BESIDE_RECORDS,
    .RecordFields = {"Number", "IsOpen", "LevelID", "WeekEnd", "Settled"},
    .SettlementFields = {"Run", "LevelID", "IsWin", "IsFirstPass", "Paid", "WeekEnd"},
    .RunFields = OLDER_RUN_FIELDS,
    .ShownFields = OLDER_SHOWN_FIELDS,
    .AwakeningFields = {"mEquipmentID", "mAwakeID", "mIsBattleWin"},
    .PlayerFields = OLDER_PLAYER_FIELDS,
    .PurchaseFields = OLDER_PURCHASE_FIELDS,
    .KeepsEndlessDefeats = false,
    .MessageUnknown = OlderFields{"game.C2SWarSetMapLvl.run", "game.C2SChallengeSetLvl.run", "game.C2SWarCoin.step",
                                  "game.C2SWarCoin.series"} +
                      TASK_SERIES_UNKNOWN,
    .NamesRuns = false,
};

// The device heard its run's number from each level's start and named it in its reports, and kept what it owed (the
// start, an endless win) in slots of their own; the store is marked, and its records keep earlier settlements.
inline const OlderVersion RUNS_NAMED_BY_THE_DEVICE{
    .Name = "RunsNamedByTheDevice",
    .MarksRecordedRuns = true,
    .AccountFields = OLDER_ACCOUNT_FIELDS + SETTLEMENTS_BESIDE_RECORDS,
    .RecordFields = {"Number", "IsOpen", "LevelID", "WeekEnd", "Settled", "Earlier"},
    .SettlementFields = {"Run", "LevelID", "IsWin", "IsFirstPass", "Paid", "WeekEnd"},
    .RunFields = OLDER_RUN_FIELDS + OlderFields{"KnownRun", "RunNumber", "StartOwed", "WinOwed"},
    .ShownFields = OLDER_SHOWN_FIELDS + OlderFields{"Run"},
    .AwakeningFields = {"mEquipmentID", "mAwakeID", "mIsBattleWin"},
    .PlayerFields = OLDER_PLAYER_FIELDS,
    .PurchaseFields = OLDER_PURCHASE_FIELDS,
    .Owed = OlderOwedForm::StartAndWin,
    .MessageUnknown = OlderFields{"game.C2SWarCoin.step", "game.C2SWarCoin.series"} + TASK_SERIES_UNKNOWN,
    .NamesRuns = true,
    .NamesNoneWhileAStartIsOwed = true,
};

// The device numbered its changes of the coins and kept them owed beside its start and its win, and a won trial's
// unlock in a slot of the trial's; the server kept what a video may double in each settlement, and the trials whose
// start it heard. It noted no start of the game that sent a level's start.
inline const OlderVersion STEPS_OWED_IN_SLOTS{
    .Name = "StepsOwedInSlots",
    .MarksRecordedRuns = true,
    .AccountFields = OLDER_ACCOUNT_FIELDS + OlderFields{"CoinSteps", "SeriesSteps", "TrialsStarted"},
    .RecordFields = {"Number", "IsOpen", "LevelID", "IsLevelWon", "IsNextStarted", "WeekEnd", "IsNamed", "Settled",
                     "Earlier"},
    .SettlementFields = {"Run", "LevelID", "IsWin", "IsFirstPass", "Paid", "WeekEnd", "ToDouble", "IsNamed"},
    .RunFields = OLDER_RUN_FIELDS + OlderFields{"KnownRun", "RunNumber", "StartOwed", "WinOwed", "CoinsOwed",
                                                "CoinSteps", "CoinSeries", "KnowsRunNumbers"},
    .ShownFields = OLDER_SHOWN_FIELDS + OlderFields{"Run"},
    .AwakeningFields = {"mEquipmentID", "mAwakeID", "mIsBattleWin", "mOwedEquipmentID", "mOwedAwakeID"},
    .PlayerFields = OLDER_PLAYER_FIELDS,
    .PurchaseFields = OLDER_PURCHASE_FIELDS,
    .Owed = OlderOwedForm::StartWinAndCoins,
    .OwesAnUnlockInASlot = true,
    .MessageUnknown = TASK_SERIES_UNKNOWN,
    .NamesRuns = true,
};

// What the versions that owe their steps in one list wrote: the store gained a start of the game that sent a level's
// start, the endless levels won in fields of their own, and a purchase's order; a trial owes in a sync of its own.
inline const OlderFields LIST_ACCOUNT_FIELDS =
    OLDER_ACCOUNT_FIELDS + OlderFields{"CoinSteps", "SeriesSteps", "TrialsStarted", "GuideGifts", "HasShownToken"};
inline const OlderFields LIST_RECORD_FIELDS = {"Number",     "IsOpen",        "LevelID", "LevelsWon",
                                               "IsLevelWon", "IsNextStarted", "WeekEnd", "IsNamed",
                                               "StartedBy",  "Settled",       "Earlier"};
inline const OlderFields LIST_SETTLEMENT_FIELDS = {"Run",  "LevelID", "LevelsWon", "IsWin",  "IsFirstPass",
                                                   "Paid", "WeekEnd", "ToDouble",  "IsNamed"};
inline const OlderFields LIST_RUN_FIELDS =
    OLDER_RUN_FIELDS + OlderFields{"KnownRun",        "RunNumber", "Owed",    "CoinSteps", "CoinSeries",
                                   "KnowsRunNumbers", "StartOwed", "WinOwed", "CoinsOwed"};
inline const OlderFields LIST_STEP_FIELDS = {"Kind",  "LevelID", "IsShop", "IsRevive", "Step",       "IsGain",
                                             "Coins", "Reason",  "Series", "AwakeID",  "EquipmentID"};

// The device owed a run's starts, endless wins and changes of the coins in one list in the order made, and a trial's
// start and unlock in a list of the trial's; a run's end and a result's double went by senders of their own, owed
// nowhere but in the result kept on show.
inline const OlderVersion STEPS_OWED_IN_ONE_LIST{
    .Name = "StepsOwedInOneList",
    .MarksRecordedRuns = true,
    .AccountFields = LIST_ACCOUNT_FIELDS,
    .RecordFields = LIST_RECORD_FIELDS,
    .SettlementFields = LIST_SETTLEMENT_FIELDS,
    .RunFields = LIST_RUN_FIELDS,
    .ShownFields = OLDER_SHOWN_FIELDS + OlderFields{"Run"},
    .AwakeningFields = {"mEquipmentID", "mAwakeID", "mIsBattleWin", "mSync"},
    .PlayerFields = OLDER_PLAYER_FIELDS,
    .PurchaseFields = OLDER_PURCHASE_FIELDS + OlderFields{"OrderId"},
    .Owed = OlderOwedForm::OneList,
    .OwedKinds = {"Start", "Win", "Coin", "TrialStart", "Unlock"},
    .OwedStepFields = LIST_STEP_FIELDS,
    .MessageUnknown = TASK_SERIES_UNKNOWN,
    .NamesRuns = true,
};

// The list owed a run's end and a result's double too, each with the week and the run that it is of.
inline const OlderVersion ENDS_AND_DOUBLES_OWED = [] {
    OlderVersion version = STEPS_OWED_IN_ONE_LIST;
    version.Name = "EndsAndDoublesOwed";
    version.OwedKinds = version.OwedKinds + OlderFields{"EndlessEnd", "Double", "EndlessDouble"};
    version.OwedStepFields = version.OwedStepFields + OlderFields{"WeekEnd", "Run"};
    // The cache let go of a verified order's receipt once the game had saved the order.
    version.HeldOrderFields = {"GoodsId", "OrderId", "Account"};
    version.CachedOrderFields = {"msg", "state", "isTokenSealed", "buyerId"};
    return version;
}();

inline const OlderVersion* const OLDER_VERSIONS[] = {&RUNS_NUMBERED_BY_THE_SERVER, &RUNS_NAMED_BY_THE_DEVICE,
                                                     &STEPS_OWED_IN_SLOTS, &STEPS_OWED_IN_ONE_LIST,
                                                     &ENDS_AND_DOUBLES_OWED};

// Drops every field of the object but those.
inline void KeepFields(Json& object, const OlderFields& fields) {
    if (!object.is_object()) return;
    std::vector<std::string> dropped;
    for (const auto& [key, value] : object.items()) {
        if (std::ranges::find(fields, std::string_view(key)) == fields.end()) dropped.push_back(key);
    }
    for (const std::string& key : dropped) object.erase(key);
}

// Whether the version wrote that field, or owed that kind, as the list says.
inline bool Wrote(const OlderFields& fields, std::string_view field) {
    return std::ranges::find(fields, field) != fields.end();
}

// An account's text, as that version kept it in the server's store.
inline void AccountAsWrittenBy(const OlderVersion& version, Json& text) {
    if (!Wrote(version.RecordFields, "LevelsWon")) WriteEndlessLevelsAsLevelID(text);
    if (Wrote(version.AccountFields, SETTLEMENTS_BESIDE_RECORDS[0])) {
        // Copied out first: the text keeps its keys in a list, so adding one moves the others.
        const Json settled[] = {text["RunRecords"][0]["Settled"], text["RunRecords"][1]["Settled"]};
        const auto toDouble = [](const Json& settlement) {
            return settlement.contains("ToDouble") ? settlement["ToDouble"] : Json::array();
        };
        text["ChapterSettlement"] = toDouble(settled[0]);
        text["EndlessSettlement"] = toDouble(settled[1]);
        text["ChapterSettlementLevel"] = settled[0].value("LevelID", 0);
        text["TreasureRating"] = 0;
    }
    KeepFields(text, version.AccountFields);
    for (Json& record : text["RunRecords"]) {
        KeepFields(record, version.RecordFields);
        KeepFields(record["Settled"], version.SettlementFields);
        if (record.contains("Earlier")) {
            for (Json& earlier : record["Earlier"]) KeepFields(earlier, version.SettlementFields);
        }
    }
    if (text.contains("Purchases")) {
        for (Json& purchase : text["Purchases"]) KeepFields(purchase, version.PurchaseFields);
    }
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

// What a run owes, as that version kept it: the last start and the last endless win in slots of their own, and the
// changes of the coins in a list, each with the fields that it had then.
inline void OwedAsSavedBy(const OlderVersion& version, Json& run) {
    if (version.Owed == OlderOwedForm::OneList) {
        Json kept = Json::array();
        for (Json step : run.contains("Owed") ? run["Owed"] : Json::array()) {
            if (!Wrote(version.OwedKinds, step.value("Kind", std::string("Start")))) continue;
            KeepFields(step, version.OwedStepFields);
            kept.push_back(step);
        }
        run["Owed"] = kept;
        return;
    }
    const Json owed = run.contains("Owed") ? run["Owed"] : Json::array();
    Json start, coins = Json::array();
    int win = 0;
    for (const Json& step : owed) {
        const std::string kind = step.value("Kind", std::string("Start"));
        if (kind == "Start") {
            start = Json{{"LevelID", step["LevelID"]}, {"IsShop", step["IsShop"]}, {"IsRevive", step["IsRevive"]}};
        } else if (kind == "Win") {
            win = step["LevelID"].get<int>();
        } else if (kind == "Coin") {
            Json change = step;
            KeepFields(change, {"Step", "LevelID", "IsGain", "Coins", "Reason", "Series"});
            coins.push_back(change);
        }
    }
    if (version.Owed == OlderOwedForm::None) return;
    run["StartOwed"] = start;
    run["WinOwed"] = win;
    if (version.Owed == OlderOwedForm::StartWinAndCoins) run["CoinsOwed"] = coins;
}

// A stored run, and a result on show, as that version saved them. A version that kept no endless defeat saved the
// endless run at its lost level as at any other.
inline Json RunAsSavedBy(const OlderVersion& version, Json run, bool isEndless = false) {
    OwedAsSavedBy(version, run);
    if (isEndless && !version.KeepsEndlessDefeats) run["LostLevelID"] = 0;
    KeepFields(run, version.RunFields);
    return run;
}
inline Json ShownAsSavedBy(const OlderVersion& version, Json shown) {
    KeepFields(shown, version.ShownFields);
    return shown;
}

// An awakening trial as that version saved it: a version that owed an unlock kept the first in slots of the trial's,
// and one that owed its steps in one list kept the trial's in a sync of its own.
inline Json AwakeningAsSavedBy(const OlderVersion& version, Json awakening) {
    if (Wrote(version.AwakeningFields, "mSync") && awakening.contains("mSync")) {
        OwedAsSavedBy(version, awakening["mSync"]);
        KeepFields(awakening["mSync"], version.RunFields);
    }
    if (version.OwesAnUnlockInASlot && awakening.contains("mSync")) {
        for (const Json& step : awakening["mSync"]["Owed"]) {
            if (step.value("Kind", std::string()) != "Unlock") continue;
            awakening["mOwedEquipmentID"] = step["EquipmentID"];
            awakening["mOwedAwakeID"] = step["AwakeID"];
            break;
        }
    }
    KeepFields(awakening, version.AwakeningFields);
    return awakening;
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
