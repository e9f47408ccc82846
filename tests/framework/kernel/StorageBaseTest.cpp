/*
 * Checks what a stored structure keeps across a restart, when its default hooks run, and how it
 * treats an entry it can only partly read. Hooks is left out of the described members, so after a
 * restart it shows only what ran since then.
 */
#include <gmock/gmock.h>

#include "engine/storage/Preferences.h"
#include "framework/kernel/DefineStorage.h"
#include "support/driver/Driver.h"

namespace threefold {

struct Purse : StorageBase<Purse> {
    int Coins = 5;
    int Gems = 0;
    std::string Hooks;

    void SetCoins(int coins) { Store(Coins, coins); }
    // Goes through Instance(), so the hook must already be able to reach this same object.
    void InitFirstDefault() override { Instance().Hooks += "first "; }
    void InitBuildDefault() override { Hooks += "build "; }
};
BOOST_DESCRIBE_STRUCT(Purse, (), (Coins, Gems))
DEFINE_STORAGE(Purse)

namespace {

TEST(StorageBase, KeepsWhatWasSavedAcrossARestart) {
    Driver driver;
    Purse::Instance().SetDataVersion(3);
    Purse::Instance().SetCoins(70);
    Purse::Instance().Gems = 9;
    driver.Restart();
    EXPECT_EQ(Purse::Instance().Coins, 70);
    // The 9 was assigned after the last Store and without one, so the default returns.
    EXPECT_EQ(Purse::Instance().Gems, 0);
    EXPECT_EQ(Purse::Instance().DataVersion(), 3);
}

TEST(StorageBase, RunsEachDefaultHookOnce) {
    Driver driver;
    EXPECT_EQ(Purse::Instance().Hooks, "first build ");
    EXPECT_TRUE(SaveFile::Instance().HasKey("Purse"));

    EXPECT_TRUE(SaveFile::Instance().DeleteKey("Purse"));
    driver.Restart();
    // Deleting the saved entry alone brings no hook back; the marks in Preferences still stand.
    EXPECT_EQ(Purse::Instance().Hooks, "");

    EXPECT_TRUE(Preferences::Instance().DeleteKey("FirstDefault_Purse"));
    EXPECT_TRUE(Preferences::Instance().DeleteKey("BuildDefault_Purse" + driver.App().BuildId()));
    driver.Restart();
    // With both marks deleted, only the build hook runs again.
    EXPECT_EQ(Purse::Instance().Hooks, "build ");
}

TEST(StorageBase, StartsAfreshFromAHalfReadableEntry) {
    Driver driver;
    EXPECT_TRUE(SaveFile::Instance().SaveText("Purse", R"({"Coins": 99, "Gems": "many"})"));
    ExpectError("Purse");
    // Coins could be read as 99, but the unreadable Gems rejects the entry as a whole.
    EXPECT_EQ(Purse::Instance().Coins, 5);
}

}  // namespace
}  // namespace threefold
