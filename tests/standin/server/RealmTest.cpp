#include "standin/server/Realm.h"
#include "standin/server/ServerFixture.h"
#include "support/driver/UnsyncedWrites.h"

namespace threefold::standin {
namespace {

// A change that fails halfway is undone, with the orders that it claimed, in memory and in the store, and a new account
// that it made is not kept, so its number goes to the next one. The day that it turned first stays turned.
TEST_F(Server, UndoesAChangeThatFailsHalfwayButNotTheDayThatItTurned) {
    const ServerContent content = SmallWorld();
    const auto path = mFolder.Path() / "realm.db";
    const Clock clock = [this] { return mNow.load(); };
    Database store(path);
    Realm realm(content, store, clock, 1);
    realm.Change("ada", [](Account& account) {
        account.Today.GoldCardTaken = true;
        account.Profile->set_daysbigmonthlycard(2);
    });
    const std::uint32_t diamonds = realm.Find("ada")->Profile->gold();
    PassDays(1);
    for (const std::string name : {"ada", "bo"}) {
        EXPECT_THROW(realm.Change(name,
                                  [&](Account& account) {
                                      account.Grant({{static_cast<int>(ItemType::Diamond), 5}});
                                      EXPECT_TRUE(realm.ClaimOrder("paid"));
                                      throw std::runtime_error("halfway");
                                  }),
                     std::runtime_error);
    }
    const Account& ada = *realm.Find("ada");
    EXPECT_EQ(ada.Profile->gold(), diamonds);
    EXPECT_FALSE(ada.Today.GoldCardTaken) << "the day has turned";
    EXPECT_EQ(ada.Profile->daysbigmonthlycard(), 1u);
    EXPECT_EQ(realm.Find("bo"), nullptr);

    realm.Change("cy", [](const Account&) {});
    realm.Change("ada", [](Account& account) { account.Grant({{static_cast<int>(ItemType::Diamond), 1}}); });
    Database reopened(path);
    Realm again(content, reopened, clock, 1);
    EXPECT_EQ(ToJsonText(*again.Find("ada")), ToJsonText(ada));
    EXPECT_EQ(again.Find("ada")->Profile->gold(), diamonds + 1);
    EXPECT_EQ(again.Find("bo"), nullptr);
    EXPECT_EQ(again.Find("cy")->Profile->uid(), 100002u);
    again.Change("ada", [](const Account&) {});
    EXPECT_EQ(again.Find("ada")->Profile->daysbigmonthlycard(), 1u) << "the day is not turned twice";
    EXPECT_TRUE(again.ClaimOrder("paid"));
}

// What the disk refuses, the day's turn with the change that comes after it, is not made in memory either, and the day
// turns once when the disk takes writes again.
TEST_F(Server, MakesNothingThatTheDiskRefusesAndTurnsTheDayOnceAfter) {
    const ServerContent content = SmallWorld();
    const auto path = mFolder.Path() / "realm.db";
    const Clock clock = [this] { return mNow.load(); };
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name == "realm.db-wal"; };
    Database store(path);
    Realm realm(content, store, clock, 1);
    realm.Change("ada", [](Account& account) { account.Profile->set_daysbigmonthlycard(3); });
    const std::string before = ToJsonText(*realm.Find("ada"));
    isFull = true;
    ExpectError("realm.db could not be written");
    EXPECT_THROW(realm.Change("ada",
                              [](Account& account) {
                                  account.Grant({{static_cast<int>(ItemType::Diamond), 5}});
                              }),
                 std::runtime_error);
    EXPECT_EQ(ToJsonText(*realm.Find("ada")), before);
    PassDays(1);
    EXPECT_THROW(realm.TurnDay(), std::runtime_error);
    EXPECT_EQ(ToJsonText(*realm.Find("ada")), before);
    isFull = false;
    realm.Change("ada", [](const Account&) {});
    realm.Change("ada", [](const Account&) {});
    EXPECT_EQ(realm.Find("ada")->Profile->daysbigmonthlycard(), 2u);
    Database reopened(path);
    EXPECT_EQ(ToJsonText(*Realm(content, reopened, clock, 1).Find("ada")), ToJsonText(*realm.Find("ada")));
}

// The first day of a new store goes to disk with its first change, so a restart on a later day turns that day.
TEST_F(Server, WritesTheFirstDayWithTheFirstChangeThatTheDiskTakes) {
    const ServerContent content = SmallWorld();
    const auto path = mFolder.Path() / "realm.db";
    const Clock clock = [this] { return mNow.load(); };
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name == "realm.db-wal"; };
    AllowError("realm.db could not be written");
    {
        Database store(path);
        isFull = true;
        Realm realm(content, store, clock, 1);
        isFull = false;
        realm.Change("ada", [](Account& account) { account.Profile->set_daysbigmonthlycard(3); });
    }
    PassDays(1);
    Database reopened(path);
    Realm again(content, reopened, clock, 1);
    again.Change("ada", [](const Account&) {});
    EXPECT_EQ(again.Find("ada")->Profile->daysbigmonthlycard(), 2u) << "the day has turned once";
}

}  // namespace
}  // namespace threefold::standin
