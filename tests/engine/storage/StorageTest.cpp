/*
 * Checks what the player's files keep across restarts, full disks, locks, damaged files and two
 * processes at work on one folder. The tests go from the preferences and the save file down to
 * Database, and then to Credentials, which seal secrets with a key from a keyring or a key file.
 * Faults are caused by hooks that refuse writes or openings, by folders put where files belong,
 * and by a second connection. A result of true means that the value is on its way to disk; one
 * refused with false can often still be read in the same run. Restarting the driver, or opening a
 * second Database, shows what the file really holds.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Credentials.h"
#include "engine/storage/PlayerFiles.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "support/driver/BrokenDatabase.h"
#include "support/driver/Driver.h"
#include "support/driver/UnsyncedWrites.h"

namespace threefold {
namespace {

namespace fs = std::filesystem;

// Runs two processes, "first" and "second", that start at once. True when both succeed.
bool StartTwoAtOnce(const std::function<bool(const char* name)>& start) {
    // Nothing is written to this pipe. A read from it ends only when no process holds its writing
    // end any more.
    int gate[2];
    if (pipe(gate) != 0) return false;
    std::vector<pid_t> children;
    for (const char* name : {"first", "second"}) {
        const pid_t child = fork();
        if (child == 0) {
            // The child has a copy of the writing end too, and would wait for itself for ever if
            // it kept it.
            close(gate[1]);
            char byte;
            // Both go on when the gate closes.
            (void)!read(gate[0], &byte, 1);
            // Leaves without running the destructors and exit handlers that the child has copied
            // from the test process.
            _exit(start(name) ? 0 : 1);
        }
        children.push_back(child);
    }
    close(gate[0]);
    // Lets both children go. It has to come before the waiting below, or neither side would move.
    close(gate[1]);
    bool isDone = true;
    for (const pid_t child : children) {
        int status = 0;
        // Both are waited for even when the first has failed, so no child stays behind. One that
        // is ended by a signal counts as failed.
        waitpid(child, &status, 0);
        isDone = isDone && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return isDone;
}

TEST(Preferences, KeepEachKindAcrossARestart) {
    Driver driver;
    EXPECT_TRUE(Preferences::Instance().SetInt("int", -3));
    EXPECT_TRUE(Preferences::Instance().SetFloat("float", 0.1f));
    // Text that looks like a number has to stay text, which the reads of "text" below check from
    // both sides.
    EXPECT_TRUE(Preferences::Instance().SetString("text", "12"));
    EXPECT_TRUE(Preferences::Instance().SetString("empty", ""));
    EXPECT_TRUE(Preferences::Instance().SetInt("gone", 1));
    EXPECT_TRUE(Preferences::Instance().DeleteKey("gone"));
    driver.Restart();

    const Preferences& preferences = Preferences::Instance();
    EXPECT_EQ(preferences.GetInt("int"), -3);
    EXPECT_EQ(preferences.GetFloat("float"), 0.1f);
    EXPECT_EQ(preferences.GetString("text"), "12");
    // An empty text is a stored value, so the fallback is not used.
    EXPECT_EQ(preferences.GetString("empty", "fallback"), "");
    // A value of another kind is not converted: asking for the text "12" as a number gives the
    // fallback.
    EXPECT_EQ(preferences.GetInt("text", 5), 5);
    EXPECT_FALSE(preferences.HasKey("gone"));
}

TEST(SaveFile, SetsAnUnreadableEntryAsideAndKeepsTheOthers) {
    Driver driver;
    EXPECT_FALSE(SaveFile::Instance().Exists());
    EXPECT_TRUE(SaveFile::Instance().Save("Good", std::vector{1, 2}));
    // This is valid JSON, but a list of texts does not load as a list of numbers. The fault shows
    // only when it is read.
    EXPECT_TRUE(SaveFile::Instance().SaveText("Bad", R"(["x"])"));
    driver.Restart();

    ExpectError("The saved Bad cannot be read");
    SaveFile& file = SaveFile::Instance();
    std::vector<int> numbers;
    EXPECT_FALSE(file.Load("Bad", numbers));
    EXPECT_FALSE(file.HasKey("Bad"));
    // The text is moved unchanged to a numbered name, so nothing is lost and the old key is free
    // again.
    EXPECT_EQ(file.LoadText("Bad.unreadable-1"), R"(["x"])");
    EXPECT_TRUE(file.Load("Good", numbers));
    EXPECT_EQ(numbers, (std::vector{1, 2}));
}

// Its set-aside is one transaction; when the disk refuses it, the entry stays, and what is saved after it is on disk.
TEST(SaveFile, KeepsAnEntryThatTheDiskWouldNotSetAsideAndSavesAfterIt) {
    // Made before the driver and so destroyed after it: the hook is in place for as long as the
    // save file is open.
    UnsyncedWrites writes;
    bool isFull = false;
    // SQLite writes a commit to this journal first, so refusing it fails the commit while the file
    // can still be read.
    writes.Refuses = [&](const std::string& name) { return isFull && name == "save.db-wal"; };
    Driver driver;
    // SaveText takes any text. That it is not JSON matters only to Load.
    EXPECT_TRUE(SaveFile::Instance().SaveText("Bad", "not JSON"));
    driver.Restart();

    isFull = true;
    ExpectError("could not be written");
    // Two errors are due: the write that the disk refused, and the load that could neither read
    // the entry nor move it.
    ExpectError("The saved Bad cannot be read (it is not JSON) and could not be set aside");
    std::vector<int> numbers;
    EXPECT_FALSE(SaveFile::Instance().Load("Bad", numbers));
    isFull = false;
    EXPECT_TRUE(SaveFile::Instance().Save("Order", std::vector{7}));
    driver.Restart();
    EXPECT_EQ(SaveFile::Instance().LoadText("Bad"), "not JSON");
    // The copy under the new name was undone together with the removal of the old one.
    EXPECT_FALSE(SaveFile::Instance().HasKey("Bad.unreadable-1"));
    EXPECT_TRUE(SaveFile::Instance().Load("Order", numbers));
    EXPECT_EQ(numbers, std::vector{7});
}

// A save file that could not be opened says so until a retry opens it, which then writes what it refused.
TEST(SaveFile, RefusesUntilARetryOpensTheFileThatCouldNotBeOpened) {
    UnsyncedWrites writes;
    bool isFull = false;
    // Here the opening is refused, not the write. The prefix takes in the journals beside the file
    // as well.
    writes.RefusesOpening = [&](const std::string& name) { return isFull && name.starts_with("save.db"); };
    Driver driver;
    EXPECT_TRUE(SaveFile::Instance().SaveText("Kept", "before"));
    isFull = true;
    ExpectError("save.db cannot be opened");
    driver.Restart();
    SaveFile& file = SaveFile::Instance();
    EXPECT_TRUE(file.IsRefusing()) << "nothing will be saved";
    // Refused, yet remembered: the successful retry below writes it, as the last restart shows.
    EXPECT_FALSE(file.SaveText("Won", "7"));
    // A retry on a disk that is still full changes nothing and may be repeated.
    EXPECT_FALSE(file.Retry());
    isFull = false;
    EXPECT_TRUE(file.Retry());
    EXPECT_FALSE(file.IsRefusing());
    EXPECT_EQ(file.LoadText("Kept"), "before");
    driver.Restart();
    EXPECT_EQ(SaveFile::Instance().LoadText("Won"), "7");
    EXPECT_EQ(SaveFile::Instance().LoadText("Kept"), "before");
}

TEST(Database, SetsEachUnreadableFileAsideUnderItsOwnName) {
    const TemporaryFolder folder;
    const fs::path path = folder.Path() / "save.db";
    ExpectError("was set aside");
    for (const char* junk : {"the first junk", "the second junk"}) {
        WriteFile(path, junk);
        // The length is given because the value holds a zero byte, which must survive. The
        // database closes at the end of the statement, so the next round can put junk in its place
        // and the second file must not overwrite the first one set aside.
        EXPECT_TRUE(Database(path).Set("key", std::string("a\0b", 3)));
    }
    EXPECT_EQ(Database(path).Get("key"), std::string("a\0b", 3));
    EXPECT_EQ(ReadFile(path.string() + ".unreadable-1"), "the first junk");
    EXPECT_EQ(ReadFile(path.string() + ".unreadable-2"), "the second junk");
}

TEST(Database, GivesWhatTheFileThatItSetAsideStillHoldsUnderAKey) {
    const TemporaryFolder folder;
    const fs::path path = folder.Path() / "save.db";
    {
        // The block closes the file before it is broken.
        Database database(path);
        EXPECT_TRUE(database.Set("kept", "1"));
        EXPECT_EQ(database.GetSetAside("kept"), std::nullopt) << "nothing was set aside";
    }
    BreakDatabase(path);
    ExpectError("was set aside");
    const Database database(path);
    // The new file starts empty. The old value is reached only by asking for what was set aside.
    EXPECT_FALSE(database.Has("kept"));
    EXPECT_EQ(database.GetSetAside("kept"), "1");
    EXPECT_EQ(database.GetSetAside("~large"), std::nullopt);
    EXPECT_EQ(database.GetSetAside("never set"), std::nullopt);
    EXPECT_EQ(Database(path).GetSetAside("kept"), std::nullopt) << "only the opening that set it aside";
}

TEST(Database, WorksFromMemoryWhenItCannotBeWrittenAndSaysSo) {
    const TemporaryFolder folder;
    // A plain file where the path needs a folder, so the database cannot be created whatever
    // rights the user has.
    WriteFile(folder.Path() / "file", "");
    ExpectError("nothing will be saved");
    Database database(folder.Path() / "file/save.db");
    EXPECT_FALSE(database.IsOpen());
    // False means that it is not on disk. The value is still kept in memory for this run, as the
    // next line shows.
    EXPECT_FALSE(database.Set("key", "value"));
    EXPECT_EQ(database.Get("key"), "value");
    EXPECT_FALSE(database.Erase("key"));
    EXPECT_FALSE(database.Erase("never set")) << "what the file holds is not known";

    // Another process holds the file for a write of its own past the wait.
    const fs::path path = folder.Path() / "state.db";
    // Two connections in one process lock each other out as two processes would.
    Database mine(path), other(path);
    EXPECT_TRUE(mine.Set("key", "before"));
    {
        // Holds the write lock until the block ends. Without a commit, the write made in it is
        // taken back.
        const Database::Transaction transaction(other);
        EXPECT_TRUE(other.Set("other", "1"));
        ExpectError("could not be written: database is locked");
        EXPECT_FALSE(mine.Set("key", "while it is locked"));
    }
    // The refusal was not final: once the lock is gone, the same connection writes again.
    EXPECT_TRUE(mine.Set("key", "after"));
    EXPECT_EQ(Database(path).Get("key"), "after");
}

// A file that a full disk would not open is opened by the next try once the disk takes writes. What it holds comes
// back, and what was written meanwhile under a key that it does not hold, in a transaction too, reaches it then; what
// was written over what it holds, without it, does not, nor what a failed transaction wrote.
TEST(Database, OpensAgainOnceTheDiskTakesWritesAndKeepsBothTheFileAndWhatWasWritten) {
    const TemporaryFolder folder;
    const fs::path path = folder.Path() / "state.db";
    {
        Database database(path);
        // One key for each outcome: left alone, written over, erased, and written in a transaction
        // that fails.
        for (const char* key : {"run", "coins", "spent", "undone"}) EXPECT_TRUE(database.Set(key, "before"));
    }
    UnsyncedWrites writes;
    bool isFull = true;
    writes.RefusesOpening = [&](const std::string& name) { return isFull && name.starts_with("state.db"); };
    ExpectError("state.db cannot be opened, so nothing will be saved");
    Database database(path);
    EXPECT_FALSE(database.Reopen());
    EXPECT_FALSE(database.Set("coins", "after"));
    EXPECT_FALSE(database.Erase("spent")) << "what the file holds is not known";
    {
        Database::Transaction transaction(database);
        EXPECT_FALSE(database.Set("new", "after"));
        // The commit reports that nothing reached the disk, but "new" is still remembered for the
        // next successful opening.
        EXPECT_FALSE(transaction.Commit());
    }
    {
        // Ends without a commit, so its write is forgotten and the file's own value of "undone"
        // stands.
        Database::Transaction failed(database);
        EXPECT_FALSE(database.Set("undone", "after"));
    }
    isFull = false;
    {
        Database::Transaction transaction(database);
        // The disk takes writes again by now, so it is the open transaction alone that forbids
        // this.
        EXPECT_FALSE(database.Reopen()) << "not inside a transaction";
    }
    EXPECT_TRUE(database.Reopen());
    // The file wins for "coins" and "spent", whose earlier values were not known when they were
    // changed. Only "new", which the file does not hold, is added.
    const Database::Entries expected{
        {"run", "before"}, {"coins", "before"}, {"spent", "before"}, {"new", "after"}, {"undone", "before"}};
    EXPECT_EQ(database.All(), expected);
    // A fresh connection must agree, which rules out values that are only in memory.
    EXPECT_EQ(Database(path).All(), expected);
}

// Each step of the set-up could wait SQLite's busy timeout on its own, and each was tried again for as long.
TEST(Database, WaitsABoundedWhileInAllForANewFileThatAnotherProcessHolds) {
    const TemporaryFolder folder;
    const fs::path path = folder.Path() / "state.db";
    UnsyncedWrites writes;
    std::int64_t waited = 0;
    // Adds up the sleeps that are asked for, so the limit is checked on their sum and not on the
    // clock.
    writes.Sleeps = [&](int microseconds) { waited += microseconds; };
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // An exclusive transaction on a new file keeps readers out too, so the set-up of the second
    // connection is blocked from its start.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        ExpectError("state.db cannot be opened, so nothing will be saved: database is locked");
        const Database held(path);
        EXPECT_FALSE(held.IsOpen());
    }
    // Zero would mean that it gave up without waiting. The upper limit is two seconds for the
    // whole opening, not for one step.
    EXPECT_GT(waited, 0);
    EXPECT_LE(waited, 2'000'000) << "microseconds";
    // Closing the connection ends its transaction, and the file can be opened again.
    sqlite3_close(other);
    EXPECT_TRUE(Database(path).Set("key", "1"));
}

// Both switch the new file to its journal at once, which does not wait as a write does.
TEST(Database, OfTwoProcessesThatMakeOneFileAtOnceEachSavesInIt) {
    int lost = 0;
    // Only the making of the file is contested, so each round needs a new folder, and many rounds
    // make a rare loss likely to show.
    for (int round = 0; round < 100; ++round) {
        const TemporaryFolder folder;
        const fs::path path = folder.Path() / "save.db";
        EXPECT_TRUE(StartTwoAtOnce([&](const char* name) { return Database(path).Set(name, name); }));
        const Database database(path);
        // Each missing name adds one, so the total counts lost writes over all the rounds.
        lost += !database.Has("first") + !database.Has("second");
    }
    EXPECT_EQ(lost, 0);
}

TEST(Database, SyncsTheWritesThatAskForIt) {
    const TemporaryFolder folder;
    UnsyncedWrites writes;
    int written = 0;
    // Counts the writes to the second database's journal, so that its zero unsynced writes below
    // cannot simply mean that nothing was written.
    writes.OnWrite = [&](const std::string& name) { written += name == "synced.db-wal"; };
    Database database(folder.Path() / "state.db");
    EXPECT_TRUE(database.Set("later", "1"));
    // A plain write may wait in the journal unsynced.
    EXPECT_GT(writes.Of("state.db-wal"), 0);
    EXPECT_TRUE(database.Set("at once", "1", Database::Sync::AtOnce));
    // A sync covers the whole journal, and with it the earlier write of "later".
    EXPECT_EQ(writes.Of("state.db-wal"), 0);
    EXPECT_TRUE(database.Erase("later"));
    EXPECT_GT(writes.Of("state.db-wal"), 0);
    EXPECT_TRUE(database.Erase("at once", Database::Sync::AtOnce));
    EXPECT_EQ(writes.Of("state.db-wal"), 0);
    {
        const Database::Transaction transaction(database);
        // A write inside a transaction reaches the disk only with the commit, so asking for a sync
        // there is a misuse and throws.
        EXPECT_THROW((void)database.Set("in a transaction", "1", Database::Sync::AtOnce), std::logic_error);
    }

    // Given to the constructor, the choice holds for writes that do not name one themselves.
    Database synced(folder.Path() / "synced.db", Database::Sync::AtOnce);
    EXPECT_TRUE(synced.Set("key", "1"));
    EXPECT_GT(written, 0);
    EXPECT_EQ(writes.Of("synced.db-wal"), 0);
}

TEST(Database, SaysWhatAFullDiskRefusedAndSavesAgainOnceItTakesWrites) {
    const TemporaryFolder folder;
    UnsyncedWrites writes;
    bool full = false;
    // Only the journal is refused, so the database stays open and each write fails on its own.
    writes.Refuses = [&](const std::string& name) { return full && name == "state.db-wal"; };
    Database database(folder.Path() / "state.db");
    EXPECT_TRUE(database.Set("before", "1"));
    EXPECT_TRUE(database.Set("erased", "1"));
    full = true;
    ExpectError("could not be written");
    EXPECT_FALSE(database.Set("refused", "1"));
    EXPECT_FALSE(database.Set("refused and synced", "1", Database::Sync::AtOnce));
    // The erase did not reach the file, so it has to be made again once the disk takes writes.
    EXPECT_FALSE(database.Erase("erased"));
    full = false;
    EXPECT_TRUE(database.Set("after", "1"));
    EXPECT_TRUE(database.Erase("erased"));
    // A second connection sees only the file, not what the first one may remember.
    const Database reread(folder.Path() / "state.db");
    EXPECT_TRUE(reread.Has("before"));
    EXPECT_TRUE(reread.Has("after"));
    EXPECT_FALSE(reread.Has("refused"));
    EXPECT_FALSE(reread.Has("refused and synced"));
    EXPECT_FALSE(reread.Has("erased")) << "an erase that the file refused reaches it when made again";
}

// A file left inside a refused transaction would take every later write in it, and say saved for each.
TEST(Database, UndoesACommitThatTheDiskRefusedAndCommitsAgainOnceItTakesWrites) {
    const TemporaryFolder folder;
    const fs::path path = folder.Path() / "state.db";
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name == "state.db-wal"; };
    Database database(path);
    EXPECT_TRUE(database.Set("kept", "before"));
    {
        Database::Transaction transaction(database);
        EXPECT_TRUE(database.Set("kept", "changed"));
        {
            Database::Transaction inner(database);
            EXPECT_TRUE(database.Set("inner", "1"));
            // An inner commit succeeds without anything being on disk yet. Its writes share the
            // fate of the outer transaction, which fails below and takes "inner" with it.
            EXPECT_TRUE(inner.Commit());
        }
        isFull = true;
        ExpectError("state.db could not be written");
        EXPECT_FALSE(transaction.Commit());
        isFull = false;
    }
    // The refused commit is undone in what can be read as well: "kept" has its old value again.
    EXPECT_EQ(database.All(), (Database::Entries{{"kept", "before"}}));

    EXPECT_TRUE(database.Set("plain", "1"));
    EXPECT_TRUE(database.Set("synced", "1", Database::Sync::AtOnce));
    {
        Database::Transaction transaction(database);
        EXPECT_TRUE(database.Set("batched", "1"));
        {
            // One that ends without a commit, as by an exception, takes only its own writes back.
            Database::Transaction failed(database);
            // Overwrites the outer transaction's value. When this one is undone, "batched" goes
            // back to "1", not to being absent.
            EXPECT_TRUE(database.Set("batched", "2"));
            EXPECT_TRUE(database.Set("failed", "1"));
        }
        EXPECT_TRUE(transaction.Commit());
    }
    const Database::Entries saved{{"batched", "1"}, {"kept", "before"}, {"plain", "1"}, {"synced", "1"}};
    EXPECT_EQ(database.All(), saved);
    EXPECT_EQ(Database(path).All(), saved) << "as another connection reads it";
}

// A token stays in the clear in the save file while no key can be saved. The log says what the player did, and is
// theirs alone too, also in a folder that is open to others, and after the log has grown into a second file.
TEST(SaveFile, AndEveryOtherFileOfTheDataFolderAreTheOwnersOnly) {
    const TemporaryFolder parent;
    const fs::path folder = parent.Path() / "data";
    fs::create_directory(folder);
    // Open to group and others on purpose: the files must be closed by their own permissions, not
    // by the folder's.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    // As an earlier version left them.
    for (const char* name : {"preferences.db", "log.txt", "log.1.txt", "lock"}) {
        // Made beforehand with wide permissions, so the start has to narrow files that exist and
        // not only create new ones well.
        WriteFile(folder / name, "");
        fs::permissions(folder / name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                           fs::perms::others_read);
    }
    Driver driver({.DataFolder = folder});
    EXPECT_TRUE(SaveFile::Instance().SaveText("token", "in the clear"));
    EXPECT_TRUE(Preferences::Instance().SetInt("key", 1));
    Credentials::Instance().Set("secret", "sealed");
    // Removed so that its return shows the log has moved on to a second file. The loop below stops
    // there, or after ten million characters at the latest.
    fs::remove(folder / "log.1.txt");
    const std::string line(1000, '.');
    for (int lines = 0; lines < 10'000 && !fs::exists(folder / "log.1.txt"); ++lines) Log::Info("{0}", line);
    ASSERT_TRUE(fs::exists(folder / "log.1.txt"));

    int databases = 0;
    for (const auto& file : fs::directory_iterator(folder)) {
        // Looking for ".db" anywhere in the name finds the journals too. Three databases are open,
        // for saves, preferences and credentials, and each has its file and two journals: 3 * 3 is
        // 9.
        databases += file.path().filename().string().find(".db") != std::string::npos;
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << file.path();
    }
    EXPECT_EQ(databases, 9) << "each database with its two journals";
}

TEST(Credentials, SealNothingAndReadNothingWhileTheirFileCannotBeOpened) {
    Driver driver;
    const fs::path folder = driver.App().DataFolder();
    Credentials::Instance().Set("token", "sealed before");
    // Closing the last connection makes SQLite fold the journal into the file, so the token is in
    // the file that is moved away.
    driver.Restart();
    fs::rename(folder / "credentials.db", folder / "credentials elsewhere");
    // A folder of that name makes the opening fail, whatever rights the user has.
    fs::create_directory(folder / "credentials.db");
    driver.Restart();

    ExpectError("credentials.db cannot be opened");
    // No value means that it cannot be known now. A key that is known to be absent gives an empty
    // text.
    EXPECT_EQ(Credentials::Instance().Get("token"), std::nullopt) << "not known, rather than not there";
    EXPECT_FALSE(Credentials::Instance().Set("later", "sealed nowhere"));
    // Kept in memory for this run only: after the last restart below it reads as empty.
    EXPECT_EQ(Credentials::Instance().Get("later"), "sealed nowhere");

    // Once it can be opened, the next try opens it, and its key seals again.
    fs::remove(folder / "credentials.db");
    fs::rename(folder / "credentials elsewhere", folder / "credentials.db");
    // Opens the file in the running program, without a restart.
    EXPECT_TRUE(PlayerFiles::Open());
    EXPECT_EQ(Credentials::Instance().Get("token"), "sealed before");
    EXPECT_TRUE(Credentials::Instance().Set("after", "sealed once open"));
    driver.Restart();
    EXPECT_EQ(Credentials::Instance().Get("token"), "sealed before");
    EXPECT_EQ(Credentials::Instance().Get("later"), "");
    EXPECT_EQ(Credentials::Instance().Get("after"), "sealed once open");
}

TEST(Credentials, AreNeverOnDiskInTheClearAndWaitForTheirOwnersKey) {
    Driver driver;
    const fs::path folder = driver.App().DataFolder();
    Credentials::Instance().Set("token", "a very secret token");
    driver.Restart();
    EXPECT_EQ(Credentials::Instance().Get("token"), "a very secret token");
    EXPECT_EQ(Credentials::Instance().Get("never set"), "");

    // Looks through the whole folder, so journals, logs and key files are covered as well as the
    // database.
    for (const auto& file : fs::directory_iterator(folder)) {
        EXPECT_EQ(ReadFile(file).value_or("").find("very secret"), std::string::npos) << file;
    }
    EXPECT_EQ(fs::status(folder / "credentials.key").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A start without the key neither opens its secrets nor puts a key of its own in its place.
    fs::rename(folder / "credentials.key", folder / "key elsewhere");
    driver.Restart();
    // The secret is there but cannot be opened, hence no value and not an empty text.
    EXPECT_EQ(Credentials::Instance().Get("token"), std::nullopt);
    Credentials::Instance().Set("later", "a secret of the start without it");
    EXPECT_EQ(Credentials::Instance().Get("later"), "a secret of the start without it");
    // A new key under this name would stand in the way of the owner's key when it comes back.
    EXPECT_FALSE(fs::exists(folder / "credentials.key"));

    fs::rename(folder / "key elsewhere", folder / "credentials.key");
    driver.Restart();
    EXPECT_EQ(Credentials::Instance().Get("token"), "a very secret token");
    // Both secrets open in one start, though they were sealed with different keys: the folder's
    // own and the one made while it was away.
    EXPECT_EQ(Credentials::Instance().Get("later"), "a secret of the start without it");
}

// Holds one key, and may fall silent as a locked keyring does, or time out as it stores.
struct StandInKeyring : Keyring {
    // An answering keyring gives what it holds, even while that is still empty. No value stands
    // for silence.
    std::optional<std::string> Lookup(const std::string&) override {
        const auto answer = isAnswering ? std::optional(key) : std::nullopt;
        // The answer is taken before the other process has its turn, so the caller gets one that
        // is already out of date. The hook is cleared before it is called, since the other start
        // looks up here too and would otherwise call it again.
        if (onLookup) std::exchange(onLookup, nullptr)();
        return answer;
    }
    bool Store(const std::string&, std::string_view newKey) override {
        if (!isAnswering || !isStoring) return false;
        key = newKey;
        // Counts only the keys really stored, so a test can tell that no second key was made.
        ++stores;
        return true;
    }

    bool isAnswering = true;
    bool isStoring = true;
    std::string key;
    int stores = 0;
    // Another process's turn, in the middle of this one's start.
    std::function<void()> onLookup;
};

TEST(Credentials, SealNothingWithAKeyThatNoFileHoldsWhileTheFoldersKeyIsAway) {
    struct Case {
        const char* name;
        // Puts something useless where the spare key belongs, before the start that needs it.
        std::function<void(const fs::path& spare)> spoil;
    };
    for (const Case& c : {Case{"an empty spare", [](const fs::path& spare) { WriteFile(spare, ""); }},
                          Case{"a short spare", [](const fs::path& spare) { WriteFile(spare, "half a key"); }},
                          Case{"an unreadable spare", [](const fs::path& spare) { fs::create_directory(spare); }},
                          Case{"drafts left by a kill", [](const fs::path& spare) {
                                   // Drafts beside the spare, as a process stopped in mid-write
                                   // would leave them. They must neither be taken for a key nor
                                   // block a new one.
                                   WriteFile(spare.string() + ".part", "");
                                   WriteFile(spare.string() + ".part-AbCdEf", "");
                               }}}) {
        SCOPED_TRACE(c.name);
        Driver driver;
        const fs::path folder = driver.App().DataFolder();
        Credentials::Instance().Set("token", "sealed with the folder's key");
        // The key is moved, not deleted, because it has to return at the end.
        fs::rename(folder / "credentials.key", folder / "key elsewhere");
        c.spoil(folder / "credentials.spare.key");
        driver.Restart();
        EXPECT_TRUE(Credentials::Instance().Set("later", "paid while the key was away"));

        // Two restarts, because the first one could read the secret and still replace the key that
        // the second one needs.
        for (int run = 0; run < 2; ++run) {
            driver.Restart();
            EXPECT_EQ(Credentials::Instance().Get("later"), "paid while the key was away");
        }
        fs::rename(folder / "key elsewhere", folder / "credentials.key");
        // With the folder's key back, the secret sealed in its absence must open beside the older
        // one.
        driver.Restart();
        EXPECT_EQ(Credentials::Instance().Get("token"), "sealed with the folder's key");
        EXPECT_EQ(Credentials::Instance().Get("later"), "paid while the key was away");
    }
}

TEST(Credentials, KeepASecretForThisRunOnlyWhenNoKeyCanBeSaved) {
    Driver driver;
    const fs::path folder = driver.App().DataFolder();
    Credentials::Instance().Set("token", "sealed with the folder's key");
    // Folders in the place of every key file.
    fs::remove(folder / "credentials.key");
    // A folder can be neither read nor replaced as a key file, and this does not depend on the
    // user's rights.
    fs::create_directory(folder / "credentials.key");
    // The first spare has no number: 1 gives "credentials.spare.key" and 2 gives
    // "credentials.spare-2.key". One name left free would be enough for a key to be saved.
    for (int index = 1; index <= 8; ++index) {
        fs::create_directory(folder /
                             (index == 1 ? "credentials.spare.key" : Format("credentials.spare-{0}.key", index)));
    }
    driver.Restart();

    ExpectError("No key of the credentials could be saved");
    // The result warns the caller that the secret will not last. It can be read in this run and is
    // gone after the restart.
    EXPECT_FALSE(Credentials::Instance().Set("later", "not sealed"));
    EXPECT_EQ(Credentials::Instance().Get("later"), "not sealed");
    driver.Restart();
    EXPECT_EQ(Credentials::Instance().Get("later"), "");
}

// Two processes on one folder whose key is away start at once, again and again: neither loses a secret.
TEST(Credentials, OfTwoStartsAtOnceWithoutTheKeyNeitherReplacesTheOthersSpare) {
    Driver driver;
    const fs::path folder = driver.App().DataFolder();
    Credentials::Instance().Set("token", "sealed with the folder's key");
    // The token stays sealed with a key that is now gone, so the starts below need a spare.
    fs::remove(folder / "credentials.key");
    int lost = 0;
    for (int round = 0; round < 40; ++round) {
        for (const auto& file : fs::directory_iterator(folder)) {
            // Without a spare, the two processes compete again to make one. Secrets of earlier
            // rounds cannot be read with a new spare, so they cannot hide a loss.
            if (file.path().filename().string().starts_with("credentials.spare")) fs::remove(file);
        }
        EXPECT_TRUE(StartTwoAtOnce([](const char* name) {
            // Made inside the child, after the gate has opened, so that the search for a key takes
            // part in the race.
            Credentials credentials;
            // This keyring lives in the child's memory and ends with it. The secret must be
            // readable from what is in the folder.
            credentials.SetKeyring(std::make_shared<StandInKeyring>());
            return credentials.Set(name, name);
        }));
        Credentials credentials;
        lost += credentials.Get("first") != "first" || credentials.Get("second") != "second";
    }
    EXPECT_EQ(lost, 0);
}

// Two starts on one new folder at once, the second in the middle of the first: both take the key that was saved first.
TEST(Credentials, OfTwoFirstStartsAtOnceNeitherReplacesTheOthersKey) {
    struct Case {
        const char* keyring;
        bool isAnswering, isStoring;
    };
    // With the first two keyrings the key can only be kept in a file; the third one stores it.
    for (const Case& c :
         {Case{"silent", false, false}, Case{"timing out as it stores", true, false}, Case{"storing", true, true}}) {
        SCOPED_TRACE(c.keyring);
        Driver driver;
        const auto keyring = std::make_shared<StandInKeyring>();
        keyring->isAnswering = c.isAnswering;
        keyring->isStoring = c.isStoring;
        Credentials first;
        first.SetKeyring(keyring);
        // The second start begins and ends while the first one waits for its keyring's answer that it has no key.
        keyring->onLookup = [&] {
            Credentials second;
            second.SetKeyring(keyring);
            second.Set("second", "sealed by the second start");
        };
        // The keyring's answer was taken before the second start saved its key. Sealing with a key
        // of its own now would leave one of the two secrets unreadable, so the first start has to
        // notice the saved one.
        first.Set("first", "sealed by the first start");

        driver.Restart();
        // Each secret must open for a third start with the same keyring.
        Credentials::Instance().SetKeyring(keyring);
        EXPECT_EQ(Credentials::Instance().Get("first"), "sealed by the first start");
        EXPECT_EQ(Credentials::Instance().Get("second"), "sealed by the second start");
    }
}

TEST(Credentials, MakeNoNewKeyWhenTheKeyringDoesNotAnswer) {
    Driver driver;
    const fs::path folder = driver.App().DataFolder();
    const auto keyring = std::make_shared<StandInKeyring>();
    // The keyring object outlives the restart with its key, as a real one does, and is handed to
    // the credentials anew each time.
    const auto restart = [&](bool isAnswering) {
        keyring->isAnswering = isAnswering;
        driver.Restart();
        Credentials::Instance().SetKeyring(keyring);
    };
    Credentials::Instance().SetKeyring(keyring);
    Credentials::Instance().Set("token", "kept in the keyring's key");
    // One store: the first secret made the key. This count must not rise again in the rest of the
    // test.
    EXPECT_EQ(keyring->stores, 1);

    restart(false);
    // Silence is not the same as having no key, so the token counts as unknown.
    EXPECT_EQ(Credentials::Instance().Get("token"), std::nullopt);
    Credentials::Instance().Set("later", "sealed while it was silent");
    // A new key stored now would replace the one that the token needs.
    EXPECT_EQ(keyring->stores, 1);
    EXPECT_FALSE(fs::exists(folder / "credentials.key"));

    restart(true);
    EXPECT_EQ(Credentials::Instance().Get("token"), "kept in the keyring's key");
    // Both open once the keyring answers again, so what was sealed during its silence is not tied
    // to that start.
    EXPECT_EQ(Credentials::Instance().Get("later"), "sealed while it was silent");

    // A key file that an earlier version wrote in front of the keyring's key does not hide it.
    WriteFile(folder / "credentials.key", std::string(32, 'k'), true);
    // The folder now has a key file that does not open the token, while the keyring holds the one
    // that does.
    restart(true);
    EXPECT_EQ(Credentials::Instance().Get("token"), "kept in the keyring's key");
    EXPECT_EQ(keyring->stores, 1);
}

}  // namespace
}  // namespace threefold
