/*
 * Checks what a player is paid, for nothing or for money: sign-ins, tasks, shop goods, the card,
 * mails and gift codes. Each test plays as "ada" through ASK, which takes the next message as the
 * answer, and then reads the profile from a fresh login to see what was really credited. The clock
 * moves only by PassDays, and accounts outlive Restart because the data folder stays. The expected
 * sums come from the tables in SmallWorld.
 */
#include "engine/storage/Database.h"
#include "standin/server/ServerFixture.h"

namespace threefold::standin {
namespace {

// signIdx runs up to daysMax, 3 here, and starts again at 1. typ 3 signs the day ahead: it is
// refused until today is signed, and again once it has been used.
TEST_F(Server, SignsInOnceADayAndOnceAheadRoundTheCalendar) {
    EXPECT_THAT(ASK(SignSet, "typ: 3"), Has("Result: 1"));
    // typ 2 pays double, since the calendar's first day holds 10 of item 101.
    EXPECT_THAT(ASK(SignSet, "typ: 2"), Has("Result: 0 signIdx: 1 itemLst: [101, 20]"));
    EXPECT_THAT(ASK(SignSet, "typ: 1"), Has("Result: 1"));
    EXPECT_THAT(ASK(SignSet, "typ: 3"), Has("signIdx: 2 signAgain: 1 itemLst: [101, 20]"));
    EXPECT_THAT(ASK(SignSet, "typ: 3"), Has("Result: 1"));
    EXPECT_THAT(ASK(SignInfo), Has("signIdx: 2 signToday: 1 signAgain: 1 daysMax: 3"));

    PassDays(1);
    Restart();
    EXPECT_THAT(ASK(SignInfo), Has("signIdx: 2 signToday: 0 signAgain: 0"));
    ASK(SignSet, "typ: 1");
    EXPECT_THAT(ASK(SignSet, "typ: 3"), Has("signIdx: 1"));
    // Gold is 20 for the doubled first day, 20 for the second and 10 for the first again. The
    // third day's item 102 raised cardBranch from its starting 1.
    EXPECT_THAT(Profile(), Has("gold: 50 cardBranch: 2"));

    PassDays(-1);
    EXPECT_THAT(ASK(SignSet, "typ: 1"), Has("Result: 1")) << "a clock set back renews nothing";
}

TEST_F(Server, PaysFinishedTasksAndTheirChestsOnceADay) {
    // Task 1 wants a count of 2 from typ 401 with id 2. Only the first of these reports matches,
    // which leaves it at 1.
    ASK(WarCnt, "typ: 401 id: 2 val: 1");
    ASK(WarCnt, "typ: 401 id: 3 val: 1");
    ASK(WarCnt, "typ: 402 id: 2 val: 1");
    EXPECT_THAT(ASK(QuestGet, "typ: 2 id: 1"), Has("Result: TASK_NOT_FINISHED"));
    EXPECT_THAT(ASK(QuestGet, "typ: 4 id: 1"), Has("Result: TASK_NOT_FINISHED"));
    // 1 + 5 passes the target, but the count stops at 2, as QuestInfo shows below.
    ASK(WarCnt, "typ: 401 id: 2 val: 5");
    EXPECT_THAT(ASK(QuestGet, "typ: 2 id: 1"), Has("Result: 0 dailyValue: 40 itemLst: [101, 5]"));
    // The task's 40 points are just what the chest asks for, so the task must be collected first.
    EXPECT_THAT(ASK(QuestGet, "typ: 4 id: 1"), Has("Result: 0 dailyValue: 40 itemLst: [110, 3]"));
    for (const char* again : {"typ: 2 id: 1", "typ: 4 id: 1"}) EXPECT_THAT(ASK(QuestGet, again), Has("Result: 2"));
    EXPECT_THAT(Profile(), Has("gold: 5 numAwakeLock: 3"));

    Give({{101, 4500}});
    ASK(WarBuy, "typ: 5");
    // As if the first chapter had been passed, the second is played.
    mServer->WithAccount("ada", [](Account& ada) { ada.Profile->set_unlockchapternew(9001); });
    ASK(WarFight, "chapter: 9002 level: 0");
    ASK(WarSetMapLvl, "chapter: 9002 level: 0");
    // state is 2 once the reward is taken, 1 while it waits and 0 below the target: ten draws
    // bring task 3 only to 10 of 99.
    EXPECT_THAT(ASK(QuestInfo),
                Has("daily {id: 1 num: 2 state: 2} daily {id: 2 num: 600 state: 1} daily {id: 3 num: 10} "
                    "daily {id: 4 num: 1 state: 1} dailyActi: [1] dailyValue: 40"));
    PassDays(1);
    // Compared as a whole text because Has passes over fields it is not given: counts, states,
    // chests and dailyValue must all be gone.
    EXPECT_EQ(ASK(QuestInfo).ShortDebugString(), "daily { id: 1 } daily { id: 2 } daily { id: 3 } daily { id: 4 }");
}

TEST_F(Server, RenewsFreeGoodsAndCountsACardDownByTheDay) {
    EXPECT_THAT(ASK(ShopBuy, "ID: 2 OrderId: 'a'"), Has("Result: 0 itemLst: [101, 100]"));
    // The bare ID stands for Result 0 and no items: a repeated order succeeds without paying,
    // while a new order on the same day gets Result 1.
    EXPECT_EQ(ASK(ShopBuy, "ID: 2 OrderId: 'a'").ShortDebugString(), "ID: 2") << "the same order again";
    EXPECT_THAT(ASK(ShopBuy, "ID: 2 OrderId: 'b'"), Has("Result: 1"));
    EXPECT_THAT(ASK(ShopMonthlyCardGet, "typ: 0"), Has("Result: 1"));
    Pay("c", "p.card");
    ASK(ShopBuy, "ID: 3 OrderId: 'c'");
    EXPECT_THAT(ASK(ShopMonthlyCardGet, "typ: 1"), Has("Result: 1")) << "1 is the silver card";
    EXPECT_THAT(ASK(ShopMonthlyCardGet, "typ: 0"), Has("itemLst: [101, 9]"));
    EXPECT_THAT(ASK(ShopMonthlyCardGet, "typ: 0"), Has("Result: 1"));
    EXPECT_THAT(ASK(ShopInfo), Has("daysBigMonthlyCard: 2 BigMonthlyCardGet: true"));
    // 100 from the free goods and 9 from one day of the card, which NoAdGoods lists too.
    EXPECT_THAT(Profile(), Has("gold: 109 noAd: true"));

    PassDays(1);
    const auto shop = ASK(ShopInfo);
    EXPECT_THAT(shop, Has("daysBigMonthlyCard: 1 BigMonthlyCardGet: false"));
    EXPECT_THAT(shop.lst(), ElementsAre(Has("ID: 3 Num: 1")));
    // The card shows 2 days when bought and 1 on the day after, so it has run out by now.
    PassDays(3);
    EXPECT_THAT(ASK(ShopMonthlyCardGet, "typ: 0"), Has("Result: 1"));
}

// Goods sold for money come only with an order that the back end verified for them, and with it once, to one account.
TEST_F(Server, GrantsWhatCostsMoneyOnlyForAnOrderVerifiedForThoseGoods) {
    for (const char* orderId : {"GPA.NEVER-PAID-1", "GPA.NEVER-PAID-2"}) {
        EXPECT_THAT(ASK(ShopBuy, Format("ID: 1 OrderId: '{0}'", orderId)), Has("Result: 1 itemLst: []"));
    }
    Post("/velk/report/iap", {{"order_id", "forged"}, {"product_id", "p.one"}, {"purchase_token", "made up"}});
    EXPECT_THAT(ASK(ShopBuy, "ID: 1 OrderId: 'forged'"), Has("Result: 1"));

    ASSERT_EQ(Pay("card", "p.card")["code"], 0);
    EXPECT_THAT(ASK(ShopBuy, "ID: 1 OrderId: 'card'"), Has("Result: 1 itemLst: []")) << "another product's order";
    // The refused claim did not use the order up, so it still brings the goods it was paid for.
    EXPECT_THAT(ASK(ShopBuy, "ID: 3 OrderId: 'card'"), Has("Result: 0"));
    EXPECT_THAT(Profile(), Has("gold: 0 daysBigMonthlyCard: 2"));

    ASSERT_EQ(Pay("paid", "p.one")["code"], 0);
    // With the restart between report and claim, the verified order has to come from the store.
    Restart();
    EXPECT_THAT(ASK(ShopBuy, "ID: 1 OrderId: 'paid'"), Has("Result: 0 itemLst: [101, 300]"));
    EXPECT_THAT(ASK(ShopBuy, "ID: 1 OrderId: 'paid'"), Has("Result: 0 itemLst: []")) << "the same order again";
    Client bo(mDriver, mServer->Port());
    bo.Login("bo");
    bo.Send<game::C2SShopBuy>("ID: 1 OrderId: 'paid'");
    EXPECT_THAT(bo.Next<game::S2CShopBuy>(), Has("itemLst: []"));
    // Reward 5001 is 100 of item 101, and ID 1 gives it 3 times. Ada's second claim added nothing.
    EXPECT_THAT(Profile(), Has("gold: 300"));
}

// The back end kept only the time of an order before it kept its product, and no reporter before it kept who reported
// it: such an order names no account, and is delivered, as then, to the first account that claims it, once.
TEST_F(Server, GrantsAnOrderVerifiedBeforeProductsOrReportersWereRecordedOnce) {
    mAda.reset();
    mServer.reset();
    {
        // The server is gone by now, and the block closes this database before Restart opens the
        // same file.
        Database store(mFolder.Path() / "server.db");
        // A bare time names no product to compare with the goods claimed; the order below lacks
        // only its reporter.
        ASSERT_TRUE(store.Set("sdk/order/earlier", "1700000000"));
        ASSERT_TRUE(store.Set("sdk/order/later", R"({"Time":1700000000,"ProductId":"p.one"})"));
    }
    Restart();
    EXPECT_THAT(ASK(ShopBuy, "ID: 1 OrderId: 'earlier'"), Has("Result: 0 itemLst: [101, 300]"));
    EXPECT_THAT(ASK(ShopBuy, "ID: 3 OrderId: 'earlier'"), Has("Result: 0 itemLst: []"));
    Client bo(mDriver, mServer->Port());
    bo.Login("bo");
    bo.Send<game::C2SShopBuy>("ID: 1 OrderId: 'later'");
    EXPECT_THAT(bo.Next<game::S2CShopBuy>(), Has("Result: 0 itemLst: [101, 300]"));
    EXPECT_THAT(ASK(ShopBuy, "ID: 1 OrderId: 'later'"), Has("Result: 0 itemLst: []"));
    // Ada holds the 300 of 'earlier' alone: the same order started no card, and 'later' went to
    // bo.
    EXPECT_THAT(Profile(), Has("gold: 300 daysBigMonthlyCard: 0"));
}

TEST_F(Server, CreditsEachMailOnceAndDeletesOnlyTheFinishedOnes) {
    const auto list = [&] {
        // Next throws on a message of another class, so this also checks that the three come in
        // order.
        mAda->Send<game::C2SMailInfoReq>();
        mAda->Next<game::S2CMailInfoBegin>();
        const auto page = mAda->Next<game::S2CMailInfo>();
        mAda->Next<game::S2CMailInfoEnd>();
        return page.lst();
    };
    mServer->WithAccount("ada", [&](Account& ada) {
        ada.Receive({"Prize", "", {101, 1}}, mNow);
        ada.Receive({"Words", "", {}}, mNow);
    });
    const auto mails = list();
    ASSERT_EQ(mails.size(), 3);
    // The id without its last nine digits is the second of arrival. All three mails share that
    // second, so the rest must tell them apart.
    EXPECT_EQ(mails[0].id() / 1'000'000'000, mNow);
    // Indices refer to this first listing, so id(2) still means "Words" after "Prize" is deleted.
    const auto id = [&](int index) { return Format("ID: {0}", mails[index].id()); };

    EXPECT_THAT(ASK(MailGet, id(0)), Has("Result: 0"));
    mAda->Send<game::C2SMailGet>(id(0));
    // Await drops messages of other classes that come before the answer, where ASK would throw.
    EXPECT_THAT(mAda->Await<game::S2CMailGet>(), Has("Result: 1"));
    for (const char* result : {"Result: 0", "Result: 1"}) {
        mAda->Send<game::C2SMailGetAll>();
        EXPECT_THAT(mAda->Await<game::S2CMailGetAll>(), Has(result));
    }
    // 50 from the welcome mail and 1 from "Prize", each once.
    EXPECT_THAT(Profile(), Has("gold: 51 cardAcc: 2"));

    ASK(MailDelAll);
    // "Prize", collected by MailGetAll, goes at once. "Hello", collected by MailGet, stays until
    // it is read, and so does "Words", which holds nothing.
    EXPECT_THAT(list(), ElementsAre(Has("Titel: 'Hello' Type2: 4"), Has("Titel: 'Words' Type2: 0")));
    ASK(MailRead, id(0));
    ASK(MailRead, id(2));
    ASK(MailDelAll);
    EXPECT_EQ(list().size(), 0);
}

TEST_F(Server, RedeemsAGiftCodeOnceHoweverItIsTyped) {
    EXPECT_THAT(ASK(GiftGet, "id: 'nonsense'"), Has("Result: 1"));
    // Blanks and case do not count, so both spellings are GIFT. The second gets 2, for a used
    // code, rather than 1, for an unknown one.
    EXPECT_THAT(ASK(GiftGet, "id: ' gift '"), Has("Result: 0 itemLst: [109, 7]"));
    EXPECT_THAT(ASK(GiftGet, "id: 'GIFT'"), Has("Result: 2"));
    EXPECT_THAT(Profile(), Has("numRecastStone: 7"));
}

}  // namespace
}  // namespace threefold::standin
