#include <gtest/gtest.h>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/storage/Credentials.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "support/driver/Driver.h"

namespace threefold {
namespace {

namespace fs = std::filesystem;

TEST(Preferences, KeepEachKindAcrossARestart) {
    Driver driver;
    Preferences::Instance().SetInt("int", -3);
    Preferences::Instance().SetFloat("float", 0.1f);
    Preferences::Instance().SetString("text", "12");
    Preferences::Instance().SetString("empty", "");
    Preferences::Instance().SetInt("gone", 1);
    Preferences::Instance().DeleteKey("gone");
    driver.Restart();

    const Preferences& preferences = Preferences::Instance();
    EXPECT_EQ(preferences.GetInt("int"), -3);
    EXPECT_EQ(preferences.GetFloat("float"), 0.1f);
    EXPECT_EQ(preferences.GetString("text"), "12");
    EXPECT_EQ(preferences.GetString("empty", "fallback"), "");
    EXPECT_EQ(preferences.GetInt("text", 5), 5);
    EXPECT_FALSE(preferences.HasKey("gone"));
}

TEST(SaveFile, SetsAnUnreadableEntryAsideAndKeepsTheOthers) {
    Driver driver;
    EXPECT_FALSE(SaveFile::Instance().Exists());
    SaveFile::Instance().Save("Good", std::vector{1, 2});
    SaveFile::Instance().SaveText("Bad", R"(["x"])");
    driver.Restart();

    ExpectError("The saved Bad cannot be read");
    SaveFile& file = SaveFile::Instance();
    std::vector<int> numbers;
    EXPECT_FALSE(file.Load("Bad", numbers));
    EXPECT_FALSE(file.HasKey("Bad"));
    EXPECT_EQ(file.LoadText("Bad.unreadable-1"), R"(["x"])");
    EXPECT_TRUE(file.Load("Good", numbers));
    EXPECT_EQ(numbers, (std::vector{1, 2}));
}

TEST(Database, SetsEachUnreadableFileAsideUnderItsOwnName) {
    const TemporaryFolder folder;
    const fs::path path = folder.Path() / "save.db";
    ExpectError("was set aside");
    for (const char* junk : {"the first junk", "the second junk"}) {
        WriteFile(path, junk);
        Database(path).Set("key", std::string("a\0b", 3));
    }
    EXPECT_EQ(Database(path).Get("key"), std::string("a\0b", 3));
    EXPECT_EQ(ReadFile(path.string() + ".unreadable-1"), "the first junk");
    EXPECT_EQ(ReadFile(path.string() + ".unreadable-2"), "the second junk");
}

TEST(Database, WorksFromMemoryWhenItCannotBeWritten) {
    const TemporaryFolder folder;
    WriteFile(folder.Path() / "file", "");
    ExpectError("nothing will be saved");
    Database database(folder.Path() / "file/save.db");
    database.Set("key", "value");
    EXPECT_EQ(database.Get("key"), "value");
}

TEST(Database, ShowsATransactionToOthersOnlyOnceItIsWhole) {
    const TemporaryFolder folder;
    const fs::path path = folder.Path() / "state.db";
    Database database(path);
    {
        const Database::Transaction transaction(database);
        database.Set("order", "1");
        EXPECT_FALSE(Database(path).Has("order"));
    }
    EXPECT_TRUE(Database(path).Has("order"));
}

TEST(Credentials, AreNeverOnDiskInTheClearAndNeedTheirOwnersKey) {
    Driver driver;
    const fs::path folder = driver.App().DataFolder();
    Credentials::Instance().Set("token", "a very secret token");
    driver.Restart();
    EXPECT_EQ(Credentials::Instance().Get("token"), "a very secret token");

    for (const auto& file : fs::directory_iterator(folder)) {
        EXPECT_EQ(ReadFile(file).value_or("").find("very secret"), std::string::npos) << file;
    }
    EXPECT_EQ(fs::status(folder / "credentials.key").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    fs::remove(folder / "credentials.key");
    driver.Restart();
    EXPECT_EQ(Credentials::Instance().Get("token"), "");
}

}  // namespace
}  // namespace threefold
