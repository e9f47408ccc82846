/*
 * Runs purchases from the store's sheet to the back end's answer, and checks that an order paid
 * for is settled once, whatever fails or restarts in between. A typical test sets up a fault,
 * starts the SDK, buys, and reads two lists that the purchase callback fills, one for successes
 * and one for failures. The order cache, the save file and the credentials are also read or
 * altered directly, to see what is still owed and where a token lies. Faults are put in place
 * before the start that is to meet them, and restarts stand for the player's next run.
 */
#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/canvas/Button.h"
#include "engine/core/Files.h"
#include "engine/storage/Credentials.h"
#include "engine/storage/SaveFile.h"
#include "sdk/SdkDriver.h"
#include "sdk/core/KWTools.h"
#include "sdk/purchase/KWPurchaseManager.h"
#include "sdk/purchase/OrderCache.h"
#include "standin/device/LocalStore.h"
#include "support/driver/BrokenDatabase.h"
#include "support/driver/UnsyncedWrites.h"

namespace threefold {
namespace {

using namespace testing;

constexpr auto GIFT = KWPurchaseProducts::SpecialGift;

class SdkPurchase : public Test {
protected:
    // The callback is set before the SDK starts, because orders left from an earlier run can be
    // answered within the start itself. A test therefore calls this again after a restart to see
    // what the new run reports.
    void Start() {
        Sdk().OnPurchaseDone = [this](const PurchaseResult& result) {
            (result.Success ? paid : failed).push_back(result);
            return true;
        };
        game.Start();
    }

    // The half second lets the payment, the report and its answer come through before a test reads
    // the lists; the servers are polled once a frame, so nothing is answered unless frames run.
    // The extra text comes back as the result's GameExtra.
    void Buy(const std::string& productId = GIFT, const std::string& extra = "") {
        Sdk().BuyProductByID(productId, "coins", extra);
        game.Screenshot("StoreSheet");
        game.Tap("StoreSheet/Btn@Buy");
        game.Wait(0.5f);
    }

    // A folder in the place of a file of the data folder, which the next start cannot open; false puts the file back.
    void Block(const std::string& name, bool isBlocked) {
        const std::filesystem::path file = game.App().DataFolder() / name, aside = file.string() + " elsewhere";
        if (isBlocked) {
            // The file need not exist yet. Then nothing is set aside, and lifting the block only
            // takes the folder away.
            if (std::filesystem::exists(file)) std::filesystem::rename(file, aside);
            std::filesystem::create_directory(file);
        } else {
            // This removes only an empty folder and throws on a full one, so nothing may have been
            // written into the folder meanwhile.
            std::filesystem::remove(file);
            if (std::filesystem::exists(aside)) std::filesystem::rename(aside, file);
        }
    }

    // Without the mark, as an earlier version saved them: only the credentials tell a sealed token.
    static void CacheAsAnEarlierVersion(const std::vector<std::string>& orderIds) {
        std::vector<DataConfig> orders;
        for (const std::string& orderId : orderIds) {
            orders.push_back({{{"price", "0.99"},
                               {"product_id", GIFT},
                               {"purchase_token", ""},
                               {"order_id", orderId},
                               {"currency", "USD"},
                               {"product_type", "Consumable"}}});
        }
        // A failed assertion here ends only this helper; the test that called it runs on.
        ASSERT_TRUE(SaveFile::Instance().Save("FailOrderCacheData", orders));
        std::string text = SaveFile::Instance().LoadText("FailOrderCacheData").value();
        // The erased text is 22 characters long: the comma, 15 for the quoted name, the colon and
        // 5 for the value. Each search begins at the front again, so the loop ends once no order
        // carries the mark.
        for (std::size_t at; (at = text.find(R"(,"isTokenSealed":false)")) != text.npos;) text.erase(at, 22);
        ASSERT_EQ(text.find("isTokenSealed"), text.npos);
        ASSERT_TRUE(SaveFile::Instance().SaveText("FailOrderCacheData", text));
    }

    // The order stays cached, and its id is given.
    std::string BuyWhileTheBackEndIsDown() {
        // The fault stays in place after the return, and so does the failure in the list. A caller
        // that wants the order settled lifts the one and clears the other first. The id is read
        // from the first failure, so the list must be empty before the call.
        game.server.FailPaths("/velk");
        Buy();
        return failed.at(0).OrderId;
    }

    // Paid once, and nothing else answered or left in the cache.
    void ExpectSettledOnce(const std::string& orderId) {
        // Load gives only the orders still to be settled. A verified one is no longer among them,
        // though Find can still return it, as OnlyAFinalAnswerSettlesAnOrder shows.
        EXPECT_THAT(paid, ElementsAre(Field(&PurchaseResult::OrderId, orderId)));
        EXPECT_THAT(failed, IsEmpty());
        EXPECT_THAT(OrderCache::Load(), IsEmpty());
    }

    SdkDriver game;
    // They belong to the fixture and not to the running game, so a restart keeps what was answered
    // before it. Tests that look at one run alone clear them first.
    std::vector<PurchaseResult> paid, failed;
};

TEST_F(SdkPurchase, APaidOrderIsVerifiedAndReportedOnce) {
    Start();
    Buy(GIFT, "slot 3");
    Buy();
    ASSERT_THAT(paid, SizeIs(2));
    EXPECT_EQ(paid[0].GameExtra, "slot 3");
    // The same product bought twice makes two orders, told apart by their ids alone.
    EXPECT_NE(paid[0].OrderId, paid[1].OrderId);
    EXPECT_EQ(game.Told("IAP_Success").at(0).ValueOr("is_first"), SDKValue(true));
    EXPECT_EQ(game.Told("IAP_Success").at(1).ValueOr("is_first"), SDKValue(false));

    game.Restart();
    Start();
    // The two results from before the restart are still in the list, so a size of 2 means that the
    // new start reported neither order again.
    EXPECT_THAT(paid, SizeIs(2));
    EXPECT_THAT(failed, IsEmpty());
}

TEST_F(SdkPurchase, WhatIsNotPaidFailsAndLeavesTheStoreFree) {
    // Three attempts fail in turn: one while the store is unavailable, one for a product that the
    // store does not list, and one that the player cancels.
    Phone().StoreAvailable = false;
    Start();
    Sdk().BuyProductByID(GIFT, "coins", "");
    Phone().StoreAvailable = true;
    Sdk().AddProducts({{"unlisted", ProductType::Consumable}});
    game.Step(3);
    Sdk().BuyProductByID("unlisted", "coins", "");
    Sdk().BuyProductByID(GIFT, "coins", "");
    game.Tap("StoreSheet/Btn@Cancel");
    game.Step(3);
    // No payment was taken in any of the three, so there is no order id to report. The purchase
    // that follows shows that none of them left the store busy.
    EXPECT_THAT(failed, AllOf(SizeIs(3), Each(Field(&PurchaseResult::OrderId, ""))));
    Buy();
    EXPECT_THAT(paid, SizeIs(1));
}

TEST_F(SdkPurchase, OrdersWaitForABackEndThatIsDownAndThenFollowEachOther) {
    Start();
    game.server.FailPaths("/velk");
    Buy();
    // An extra text that equals the other order's id must not make the two one.
    const std::string first = failed.at(0).OrderId;
    Buy(GIFT, first);
    failed.clear();
    game.Wait(60);
    // Two retries fell into the 60 seconds, both for the first order. The second waits behind it,
    // so a back end that is down is asked about one order and not about the whole queue.
    EXPECT_THAT(failed, AllOf(SizeIs(2), Each(Field(&PurchaseResult::OrderId, first))));

    game.server.FailPaths("");
    // The 60 seconds before held two retries, so these 31 have room for about one. Both orders
    // settle in them, which means that the second follows the first's answer and does not wait for
    // a turn of its own.
    game.Wait(31);
    // The second order is known here by its extra text, which is the first one's id. The matcher
    // also fixes the sequence: the older order is settled first.
    EXPECT_THAT(paid, ElementsAre(Field(&PurchaseResult::OrderId, first), Field(&PurchaseResult::GameExtra, first)));
    EXPECT_THAT(OrderCache::Load(), IsEmpty());
}

// An end after the back end has taken the report, but before its answer came, makes the next report "it exists".
TEST_F(SdkPurchase, AnOrderSurvivesTheGameEndingInAnyFrame) {
    Start();
    // The game ends 0 to 7 frames after the click, so that the cut falls at another point between
    // payment, report and answer each time.
    for (int frames = 0; frames < 8; ++frames) {
        paid.clear();
        failed.clear();
        Sdk().BuyProductByID(GIFT, "coins", "");
        game.Get<Button>("StoreSheet/Btn@Buy")->Click();
        game.Step(frames);
        game.Restart();
        Start();
        // Among the failures only "it exists" settles an order; the others leave it to be retried
        // and are not counted.
        std::erase_if(failed, [](const PurchaseResult& result) { return !result.OrderAlreadyExists; });
        // One settling answer over both runs: a success, or "it exists" when the first answer was
        // lost on the way. A sum of 0 would be a lost order, and 2 one that was answered twice.
        EXPECT_EQ(paid.size() + failed.size(), 1u) << frames;
        EXPECT_THAT(OrderCache::Load(), IsEmpty());
    }
}

// The stand-in store's records and log tell what was bought, so they are kept as the game's own files are.
TEST_F(SdkPurchase, EveryFileOfTheDataFolderIsTheOwnersOnlyWithTheStoresAmongThem) {
    Start();
    Buy();
    int stores = 0;
    for (const auto& file : std::filesystem::directory_iterator(game.App().DataFolder())) {
        const std::string name = file.path().filename().string();
        stores += name == "analytics.log" || name == "device.db";
        // The permissions must equal owner read and write, 0600, so any bit for the group, for
        // others or for execution fails.
        EXPECT_EQ(file.status().permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << name;
    }
    EXPECT_EQ(stores, 2);
}

TEST_F(SdkPurchase, ACachedOrdersTokenIsKeptSealedAndStillSettlesItOnceAfterARestart) {
    Start();
    const std::string orderId = BuyWhileTheBackEndIsDown();
    // Load gives the token in the clear, although it is sealed on the disk; this is the text that
    // must not appear in the files below.
    const std::string token = OrderCache::Load().at(0).msg.ValueOr("purchase_token");
    // An empty text is found at the start of any file, so the search below means something only
    // for a token that is there.
    ASSERT_THAT(token, Not(IsEmpty()));
    for (const auto& file : std::filesystem::directory_iterator(game.App().DataFolder())) {
        // The stand-in store's own records.
        if (file.path().filename().string().starts_with("device.")) continue;
        EXPECT_EQ(ReadFile(file.path()).value_or("").find(token), std::string::npos) << file.path().filename();
    }

    // The stand-in back end refuses an order without its token.
    game.server.FailPaths("");
    failed.clear();
    // The first run settles the order, and the second shows that nothing is left to be answered
    // again.
    for (int run = 0; run < 2; ++run) {
        game.Restart();
        Start();
    }
    ExpectSettledOnce(orderId);
}

// A save file that no longer reads whole is set aside, and the orders that it cached are taken from it.
TEST_F(SdkPurchase, AnOrderCachedInASaveFileThatIsSetAsideIsStillSettledOnce) {
    Start();
    const std::string orderId = BuyWhileTheBackEndIsDown();
    game.server.FailPaths("");
    failed.clear();
    const std::filesystem::path saveFile = game.App().DataFolder() / "save.db";
    // The damage is done between two runs, so that the next start is the one that finds the file
    // broken. The error is announced before the restart because it is logged during it.
    game.WhileStopped = [saveFile] { BreakDatabase(saveFile); };
    ExpectError("save.db cannot be read");
    for (int start = 0; start < 2; ++start) {
        game.Restart();
        Start();
    }
    ExpectSettledOnce(orderId);
}

TEST_F(SdkPurchase, AnOrderCachedWithItsTokenInTheClearIsStillSettled) {
    const DataConfig order{{{"price", "0.99"},
                            {"product_id", GIFT},
                            {"iap_name", "coins"},
                            {"purchase_token", standin::LocalStore::TokenOf("GPA.0001", GIFT)},
                            {"order_id", "GPA.0001"},
                            {"currency", "USD"},
                            {"payment_method", "googleplay"},
                            {"product_type", "Consumable"},
                            {"mGameExtraParam", ""}}};
    // Saved directly and not through OrderCache::SaveOrder, which would move the token to the
    // credentials.
    ASSERT_TRUE(SaveFile::Instance().Save("FailOrderCacheData", std::vector{order}));
    const std::string token = order.msg.ValueOr("purchase_token");
    // Reading the cache is also what seals the token: Load returns it, and afterwards the text of
    // the save file no longer contains it. The two checks must stay in this sequence.
    EXPECT_EQ(OrderCache::Load().at(0).msg.ValueOr("purchase_token"), token);
    EXPECT_EQ(SaveFile::Instance().LoadText("FailOrderCacheData").value_or("").find(token), std::string::npos);
    Start();
    EXPECT_THAT(paid, ElementsAre(Field(&PurchaseResult::OrderId, "GPA.0001")));
    EXPECT_THAT(OrderCache::Load(), IsEmpty());
}

TEST_F(SdkPurchase, AnOrderCachedByAnEarlierVersionIsSentWithTheTokenThatItSealedOrWithoutOne) {
    // A sealed token is kept among the credentials under the cache's name, a slash and the order's
    // id.
    Credentials::Instance().Set("FailOrderCacheData/GPA.0002", standin::LocalStore::TokenOf("GPA.0002", GIFT));
    // Neither entry says whether its token is sealed, so the credentials decide: they have one for
    // GPA.0002, which is sent with it, and none for TEST.0003, which is sent with its empty one.
    CacheAsAnEarlierVersion({"GPA.0002", "TEST.0003"});

    Start();
    EXPECT_THAT(paid, ElementsAre(Field(&PurchaseResult::OrderId, "GPA.0002")));
    // Sent as it was before tokens were sealed, the stand-in back end refuses it for good.
    EXPECT_THAT(failed, ElementsAre(Field(&PurchaseResult::OrderId, "TEST.0003")));
    EXPECT_THAT(OrderCache::Load(), IsEmpty());
}

// A cached order is reported under its buyer, whoever is signed in when it is retried; one that an earlier version
// cached names no buyer, and is reported under the user signed in, as then.
TEST_F(SdkPurchase, ACachedOrderIsReportedUnderItsBuyerAndOneOfAnEarlierVersionUnderTheUserSignedIn) {
    const auto cached = [](const std::string& orderId, const std::string& buyerId) {
        return DataConfig{.msg = {{"price", "0.99"},
                                  {"product_id", GIFT},
                                  {"iap_name", "coins"},
                                  {"purchase_token", standin::LocalStore::TokenOf(orderId, GIFT)},
                                  {"order_id", orderId},
                                  {"currency", "USD"},
                                  {"payment_method", "googleplay"},
                                  {"product_type", "Consumable"},
                                  {"mGameExtraParam", ""}},
                          .isTokenSealed = false,
                          .buyerId = buyerId};
    };
    ASSERT_TRUE(SaveFile::Instance().Save("FailOrderCacheData",
                                          std::vector{cached("GPA.0001", ""), cached("GPA.0002", "the buyer")}));
    // The entry of the last version without the field, as it wrote it.
    std::string text = SaveFile::Instance().LoadText("FailOrderCacheData").value();
    // Only GPA.0001 has an empty buyer, so this text occurs once and a single erase leaves the
    // other order's buyer alone.
    const std::string noBuyer = R"(,"buyerId":"")";
    // Without a match the erase below would be given npos as its position and throw.
    ASSERT_NE(text.find(noBuyer), text.npos);
    text.erase(text.find(noBuyer), noBuyer.size());
    ASSERT_TRUE(SaveFile::Instance().SaveText("FailOrderCacheData", text));
    KWTools::SavePlayerPrefsString(KWTools::USER_ID, "the user signed in");

    Start();
    EXPECT_THAT(
        paid,
        ElementsAre(
            AllOf(Field(&PurchaseResult::OrderId, "GPA.0001"), Field(&PurchaseResult::UserId, "the user signed in")),
            AllOf(Field(&PurchaseResult::OrderId, "GPA.0002"), Field(&PurchaseResult::UserId, "the buyer"))));
    EXPECT_THAT(OrderCache::Load(), IsEmpty());
}

TEST_F(SdkPurchase, AnOrderKeepsItsTokenInTheSaveFileWhileTheCredentialsCannotSealIt) {
    namespace fs = std::filesystem;
    const fs::path folder = game.App().DataFolder();
    const auto blockKeys = [&](bool isBlocked) {
        // Index 0 is the key itself, 1 the first spare, and 2 to 8 the numbered ones, such as
        // credentials.spare-2.key. All of them are taken, since a key could still be saved under a
        // name left free.
        for (int index = 0; index <= 8; ++index) {
            const fs::path file = folder / (index == 0   ? std::string("credentials.key")
                                            : index == 1 ? std::string("credentials.spare.key")
                                                         : Format("credentials.spare-{0}.key", index));
            // Takes away a key file as well as the folder put in its place. Unlike Block it keeps
            // nothing aside, so the old keys are gone for good; the order can still be settled
            // because its token was never sealed.
            fs::remove_all(file);
            if (isBlocked) fs::create_directory(file);
        }
    };
    struct Case {
        const char* fault;
        std::function<void(bool isBlocked)> block;
        const char* error;
    };
    Start();
    for (const Case& c :
         {Case{"no key can be saved", blockKeys, "No key of the credentials could be saved"},
          Case{"their file cannot be opened", [&](bool isBlocked) { Block("credentials.db", isBlocked); },
               "credentials.db cannot be opened"}}) {
        SCOPED_TRACE(c.fault);
        paid.clear();
        failed.clear();
        // One restart before the fault and one after it: the first ends the run that was using the
        // credentials, and the second gives the next run the fault from its beginning.
        game.Restart();
        c.block(true);
        ExpectError(c.error);
        game.Restart();
        Start();
        const std::string orderId = BuyWhileTheBackEndIsDown();
        const std::string token = OrderCache::Load().at(0).msg.ValueOr("purchase_token");
        ASSERT_THAT(token, Not(IsEmpty()));
        // The reverse of the check for a sealed order. With nowhere to seal it, the token stays
        // readable in the save file, because the order could not be settled without it.
        EXPECT_NE(SaveFile::Instance().LoadText("FailOrderCacheData").value_or("").find(token), std::string::npos);

        game.server.FailPaths("");
        failed.clear();
        game.Restart();
        c.block(false);
        game.Restart();
        Start();
        ExpectSettledOnce(orderId);
    }
}

TEST_F(SdkPurchase, AnOrderCachedByAnEarlierVersionWaitsWhileTheCredentialsCannotBeRead) {
    Credentials::Instance().Set("FailOrderCacheData/GPA.0002", standin::LocalStore::TokenOf("GPA.0002", GIFT));
    CacheAsAnEarlierVersion({"GPA.0002"});
    game.Restart();
    Block("credentials.db", true);
    ExpectError("credentials.db cannot be opened");
    ExpectError("The order GPA.0002 waits");
    game.Restart();
    Start();
    // Long enough for a retry, so the order is seen to be held back then as well as at the start.
    game.Wait(31);
    EXPECT_THAT(paid, IsEmpty());
    EXPECT_THAT(failed, IsEmpty());
    // Waiting means neither answered nor dropped: the lists stay empty and the order stays in the
    // cache. Unreadable credentials are not taken for credentials without a token, which would
    // have sent the order without one.
    EXPECT_TRUE(OrderCache::Find("GPA.0002"));

    game.Restart();
    Block("credentials.db", false);
    game.Restart();
    Start();
    EXPECT_THAT(paid, ElementsAre(Field(&PurchaseResult::OrderId, "GPA.0002")));
    EXPECT_THAT(OrderCache::Load(), IsEmpty());
}

// The store hands an order over again at the next start until it is told that the order is complete.
// While the save file cannot be opened, nothing but the store can hold an order, so the store keeps it, also once the
// back end has granted it; at each start it hands it over again, and the back end says that it exists.
TEST_F(SdkPurchase, AnOrderThatCannotBeSavedStaysWithTheStoreUntilItIsSettledAndSaved) {
    Block("save.db", true);
    ExpectError("save.db cannot be opened");
    game.Restart();
    Start();
    game.server.FailPaths("/velk");
    Buy();
    ASSERT_THAT(failed, Not(IsEmpty()));
    const std::string order = failed.at(0).OrderId;

    game.server.FailPaths("");
    failed.clear();
    game.Restart();
    Start();
    // Nothing was saved in the run before, so this order can only have come from the store.
    EXPECT_THAT(paid, ElementsAre(Field(&PurchaseResult::OrderId, order)));
    EXPECT_THAT(failed, IsEmpty());

    paid.clear();
    game.Restart();
    Block("save.db", false);
    game.Restart();
    Start();
    EXPECT_THAT(paid, IsEmpty());
    // The back end granted the order in the run before, so it now answers that it exists. This
    // time the save file can be written, the store is told, and the last start is handed nothing.
    EXPECT_THAT(failed, ElementsAre(AllOf(Field(&PurchaseResult::OrderId, order),
                                          Field(&PurchaseResult::OrderAlreadyExists, true))));
    failed.clear();
    game.Restart();
    Start();
    EXPECT_THAT(paid, IsEmpty());
    EXPECT_THAT(failed, IsEmpty());
}

// The device cannot keep the receipt, and a payment without one would be handed over by no later start.
TEST_F(SdkPurchase, TheStoreTakesNoPaymentWhoseReceiptItCannotKeep) {
    UnsyncedWrites writes;
    bool isFull = true;
    // The prefix also covers the files that the database keeps beside itself, such as its
    // write-ahead log.
    writes.Refuses = [&](const std::string& name) { return isFull && name.starts_with("device.db"); };
    ExpectError("device.db could not be written");
    game.Restart();
    Start();
    Buy();
    EXPECT_THAT(paid, IsEmpty());
    // The empty id shows that the purchase ended before there was an order, so nothing may be
    // cached for it either.
    EXPECT_THAT(failed, ElementsAre(Field(&PurchaseResult::OrderId, "")));
    EXPECT_THAT(OrderCache::Load(), IsEmpty());

    isFull = false;
    failed.clear();
    Buy();
    ASSERT_THAT(paid, SizeIs(1));
    paid.clear();
    game.Restart();
    Start();
    EXPECT_THAT(paid, IsEmpty());
    EXPECT_THAT(failed, IsEmpty());
    EXPECT_THAT(OrderCache::Load(), IsEmpty());
}

// A product bought for good whose owned receipt the device cannot keep stays pending, or the next start would put it
// on sale again.
TEST_F(SdkPurchase, AProductBoughtForGoodStaysPendingUntilItsReceiptIsKept) {
    UnsyncedWrites writes;
    bool isFull = false;
    // One write only, so that the purchase's end can still reach the disk.
    writes.Refuses = [&](const std::string& name) {
        // The name is tested first, so a write to another file does not use up the refusal. The
        // exchange gives the old value and sets false: one write is refused, and the next passes.
        return name.starts_with("device.db") && std::exchange(isFull, false);
    };
    ExpectError("device.db could not be written");
    game.Restart();
    Start();
    Sdk().BuyProductByID(KWPurchaseProducts::RemoveAds, "no adverts", "");
    game.Tap("StoreSheet/Btn@Buy");
    // Set after the tap, so that the refused write is the first one to the device's database
    // during the wait. The assertion after it proves that such a write came.
    isFull = true;
    game.Wait(0.5f);
    ASSERT_FALSE(isFull);
    ASSERT_THAT(paid, SizeIs(1));

    game.Restart();
    Start();
    EXPECT_TRUE(KWPurchaseManager::Instance().IsPurchased(KWPurchaseProducts::RemoveAds));
    // The pending purchase is handed over again at this start and answered as existing, which is
    // enough for the product to count as owned. The start after it reports nothing more.
    EXPECT_THAT(failed, ElementsAre(Field(&PurchaseResult::OrderAlreadyExists, true)));
    failed.clear();
    game.Restart();
    Start();
    EXPECT_TRUE(KWPurchaseManager::Instance().IsPurchased(KWPurchaseProducts::RemoveAds));
    EXPECT_THAT(paid, SizeIs(1));
    EXPECT_THAT(failed, IsEmpty());
}

// The store is told that an order is complete once it is saved, and a power cut then takes back neither the order nor
// its token.
TEST_F(SdkPurchase, AnOrderIsSyncedOnceSavedAndBeforeItsTokenIsForgotten) {
    UnsyncedWrites writes;
    // Holds how many writes to the save file's log were unsynced at the latest write to the
    // credentials' log. The -1 cannot be mistaken for such a count.
    int unsyncedAsTheTokenGoes = -1;
    writes.OnWrite = [&](const std::string& name) {
        if (name == "credentials.db-wal") unsyncedAsTheTokenGoes = writes.Of("save.db-wal");
    };
    game.Restart();
    OrderCache::SaveOrder({{{"purchase_token", "a token of the store"}, {"order_id", "GPA.0004"}}});
    EXPECT_EQ(writes.Of("credentials.db-wal"), 0);
    EXPECT_EQ(writes.Of("save.db-wal"), 0);
    // An ordinary save is not synced, and it leaves the log with unsynced writes just before the
    // order is removed. A token forgotten ahead of a sync would therefore record more than 0.
    EXPECT_TRUE(SaveFile::Instance().SaveText("PlayerData", "{}"));
    EXPECT_GT(writes.Of("save.db-wal"), 0) << "the game's other saves wait for nothing";

    OrderCache::Remove("GPA.0004");
    // The removal has to reach the disk before the token goes. The other way round, a power cut
    // could bring back an order whose token is lost, and such an order waits without end.
    EXPECT_EQ(unsyncedAsTheTokenGoes, 0);
    EXPECT_EQ(writes.Of("credentials.db-wal"), 0);
}

TEST_F(SdkPurchase, AnOrderWhoseKeyIsOutOfReachWaitsForAStartThatHasItAndIsThenSettledOnce) {
    namespace fs = std::filesystem;
    const fs::path folder = game.App().DataFolder();
    Start();
    game.server.FailPaths("/velk");
    Buy();
    const std::string first = failed.at(0).OrderId;
    fs::rename(folder / "credentials.key", folder / "key elsewhere");

    // The stand-in back end would refuse the order for good without its token.
    game.server.FailPaths("");
    failed.clear();
    const std::string waits = Format("The order {0} waits", first);
    ExpectError(waits);
    game.Restart();
    Start();
    game.Wait(31);
    EXPECT_THAT(paid, IsEmpty());
    EXPECT_THAT(failed, IsEmpty());
    EXPECT_TRUE(OrderCache::Find(first));
    // The missing key is not replaced under its own name, so the place is still free when the old
    // key comes back.
    EXPECT_FALSE(fs::exists(folder / "credentials.key"));
    // The start and the retry both pass the order by, yet the message is logged once, not at each
    // attempt.
    EXPECT_EQ(std::ranges::count_if(LoggedLines(), [&](const std::string& line) { return line.find(waits) == 0; }), 1);

    // An order paid meanwhile keeps its token too.
    game.server.FailPaths("/velk");
    Buy();
    const std::string second = failed.at(0).OrderId;
    game.server.FailPaths("");
    fs::rename(folder / "key elsewhere", folder / "credentials.key");
    for (int run = 0; run < 2; ++run) {
        game.Restart();
        Start();
    }
    EXPECT_THAT(paid,
                UnorderedElementsAre(Field(&PurchaseResult::OrderId, first), Field(&PurchaseResult::OrderId, second)));
    // The failures were last cleared before the second purchase, so its own failure is among them.
    // That each one names the second order shows that the first was never sent without its token.
    EXPECT_THAT(failed, AllOf(Not(IsEmpty()), Each(Field(&PurchaseResult::OrderId, second))));
    EXPECT_THAT(OrderCache::Load(), IsEmpty());
}

TEST_F(SdkPurchase, AnOrderWhoseTokenIsMissingAmongTheCredentialsWaitsForIt) {
    Start();
    game.server.FailPaths("/velk");
    Buy();
    const std::string order = failed.at(0).OrderId;
    const std::string name = "FailOrderCacheData/" + order;
    const std::string token = Credentials::Instance().Get(name).value_or("");
    ASSERT_FALSE(token.empty());
    // Takes the token away while the order stays marked as sealed. Such an order is held back,
    // where one without the mark would be sent with no token.
    Credentials::Instance().Set(name, "");
    game.server.FailPaths("");
    failed.clear();

    ExpectError(Format("The order {0} waits", order));
    game.Restart();
    Start();
    game.Wait(31);
    EXPECT_THAT(paid, IsEmpty());
    EXPECT_THAT(failed, IsEmpty());
    EXPECT_TRUE(OrderCache::Find(order));

    Credentials::Instance().Set(name, token);
    game.Restart();
    Start();
    EXPECT_THAT(paid, ElementsAre(Field(&PurchaseResult::OrderId, order)));
    EXPECT_THAT(OrderCache::Load(), IsEmpty());
}

TEST_F(SdkPurchase, OnlyAFinalAnswerSettlesAnOrder) {
    struct Case {
        const char* reply;
        bool success, exists, kept;
    };
    Start();
    // A code of 0 with illegal_order 0 pays and 430 says that the order exists. A 0 with
    // illegal_order 1, a 0 without data and 905 fail for good. After 906 or a text that is not
    // JSON nothing is decided, and the order stays for a retry.
    for (const Case& c : {Case{R"({"code":0,"data":{"illegal_order":0}})", true, false, false},
                          Case{R"({"code":430,"data":{"illegal_order":0}})", false, true, false},
                          Case{R"({"code":0,"data":{"illegal_order":1}})", false, false, false},
                          Case{R"({"code":0})", false, false, false}, Case{R"({"code":905})", false, false, false},
                          Case{R"({"code":906})", false, false, true}, Case{"garbage", false, false, true}}) {
        SCOPED_TRACE(c.reply);
        paid.clear();
        failed.clear();
        game.Script([&](const Json&) { return SdkDriver::Enciphered(c.reply); });
        Buy();
        EXPECT_EQ(paid.size(), c.success ? 1u : 0u);
        const PurchaseResult result = (c.success ? paid : failed).at(0);
        EXPECT_EQ(result.OrderAlreadyExists, c.exists);
        const std::vector<DataConfig> unsettled = OrderCache::Load();
        EXPECT_EQ(std::ranges::count(unsettled, result.OrderId, &DataConfig::OrderId), c.kept ? 1 : 0);
        // A paid order's receipt stays, marked, until the game has its claim answered.
        const auto cached = OrderCache::Find(result.OrderId);
        EXPECT_EQ(cached && cached->isVerified, c.success || c.exists);
        // Each case needs an empty cache: an order kept by one would be retried during a later one
        // and answered by its script.
        OrderCache::Remove(result.OrderId);
    }
}

TEST_F(SdkPurchase, AnOwnedSubscriptionIsCheckedAtTheNextStart) {
    Start();
    Buy(KWPurchaseProducts::RenewingSubscription);
    game.Restart();
    std::vector<std::pair<std::string, bool>> checked;
    // Set between the restart and the start, because the check runs during the start and would
    // otherwise find no callback.
    Sdk().OnCheckSubscribeValidity = [&](const std::string& id, bool valid) { checked.emplace_back(id, valid); };
    Start();
    EXPECT_THAT(checked, ElementsAre(Pair(KWPurchaseProducts::RenewingSubscription, true)));
}

}  // namespace
}  // namespace threefold
