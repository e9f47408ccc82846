/*
 * Drives the shop's purchase screens through taps and checks what each purchase adds to the
 * player's items. A test opens a panel from its button, buys through the store sheet and then
 * reads Gains(), which the tests expect to hold just what came in since it was last read. The
 * expected items come either from a fixed list or from the frames that the panel itself shows.
 * Restarts and skipped days between purchases check which states last and which renew.
 */
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollView.h"
#include "engine/render/Sprite.h"
#include "play/OnlineFixture.h"
#include "ui/home/shop/UIPanelFirstInvest.h"

namespace threefold {
namespace {

using testing::IsEmpty;

class ShopScreens : public OnlineFixture {
protected:
    // Returns three seconds after the sheet's own buy button is tapped, so that the purchase can
    // settle before a caller reads Gains().
    void Buy(const std::string& button) {
        game.Tap(button);
        game.Tap(game.WaitFor("StoreSheet/Btn@Buy"));
        game.Wait(3);
    }

    // The items that the frames below that node show.
    Items Promised(std::string_view path) {
        Items items;
        for (const auto& frame : game.Get(path)->Children()) {
            const Ref<Node> icon = frame->Find("Img@Icon");
            // A child without an icon is no item frame and is passed over.
            if (!icon) continue;
            const std::string& sprite = icon->GetComponent<Image>()->GetSprite()->Name();
            // The item's ID is the number after the sprite name's last underscore, so a name
            // ending in "_400003" gives 400003. A second frame with the same item replaces the
            // first count and adds nothing to it.
            items[std::stoi(sprite.substr(sprite.rfind('_') + 1))] =
                std::stoi(frame->Find("Txt@Count")->GetComponent<Text>()->GetText());
        }
        return items;
    }
};

TEST_F(ShopScreens, GoodsArePaidForAndTheFreeOneReturnsEachDay) {
    Start();
    Open("Btn@ResourceShop", "UIPanelResourceShop");
    Tap("Cell 1/Btn@Buy");
    Tap("StoreSheet/Btn@Cancel");
    EXPECT_THAT(Gains(), IsEmpty());
    // The second tap of a double tap on a price keeps the sheet that the first one opened; a later tap beside it
    // cancels.
    game.Tap("Cell 1/Btn@Buy");
    game.Tap(game.WaitFor("StoreSheet/Backdrop"));
    game.Step(2);
    EXPECT_TRUE(game.Find("StoreSheet/Btn@Buy"));
    game.Wait(0.5f);
    game.Tap("StoreSheet/Backdrop");
    game.Wait(1);
    EXPECT_FALSE(game.Find("StoreSheet"));
    EXPECT_THAT(Gains(), IsEmpty());
    Buy("Cell 1/Btn@Buy");
    EXPECT_EQ(Gains(), (Items{{DIAMONDS, 600}}));
    Tap("Cell 0/Btn@Free");
    game.WatchVideo();
    // 100 and not 700, since the 600 of the purchase were read above.
    EXPECT_EQ(Gains(), (Items{{DIAMONDS, 100}}));
    EXPECT_TRUE(Shows("Cell 0/Gob@Taken"));
    game.Wait(2);
    game.Screenshot("ShopFreeTaken");
    game.Get<ScrollView>("ResourceShopList@ShowPanel")->SetVerticalPosition(0);
    Buy("Cell 11/Btn@Buy");
    EXPECT_EQ(Gains(), (Items{{LOCKS, 70}}));
    game.Screenshot("ShopEnd");

    // The free item must stay taken through a restart on the same day, and come back only once the
    // day has changed.
    Restart();
    Open("Btn@ResourceShop", "UIPanelResourceShop");
    EXPECT_FALSE(Shows("Cell 0/Btn@Free"));
    Close("UIPanelResourceShop");
    game.SkipCalendar(std::chrono::hours(24));
    Open("Btn@ResourceShop", "UIPanelResourceShop");
    EXPECT_TRUE(Shows("Cell 0/Btn@Free"));
    EXPECT_THAT(Gains(), IsEmpty());
}

TEST_F(ShopScreens, EachMonthlyCardGivesWhatItsFaceSaysOnceADay) {
    Start();
    Open("Btn@MonthlyCard", "UIPanelMonthlyCard");
    for (const std::string tab : {"Ctn@BottomTabs/Tab[0]", "Ctn@BottomTabs/Tab[1]"}) {
        Tap(tab);
        EXPECT_FALSE(Shows("Btn@GetReward"));
        Buy("UIPanelMonthlyCard/Btn@Buy");
        // Read before the daily reward is claimed, so that the two payments are compared apart.
        EXPECT_EQ(Gains(), Promised("UIPanelMonthlyCard/AtOnce"));
        EXPECT_EQ(TextAt("Txt@Days"), "Every day for 30 days");
        EXPECT_EQ(TextAt("Text@TimeDown"), "Days left: 30");
        game.Screenshot("MonthlyCardOwned");
        Tap("Btn@GetReward");
        EXPECT_EQ(Gains(), Promised("UIPanelMonthlyCard/Daily/Items"));
    }

    Restart();
    Open("Btn@MonthlyCard", "UIPanelMonthlyCard");
    EXPECT_FALSE(game.Get<Button>("Btn@GetReward")->Interactable());
    NextDay();
    // The new day alone pays nothing; the reward comes with the tap below.
    EXPECT_THAT(Gains(), IsEmpty());
    Open("Btn@MonthlyCard", "UIPanelMonthlyCard");
    EXPECT_EQ(TextAt("Text@TimeDown"), "Days left: 29");
    Tap("Btn@GetReward");
    EXPECT_EQ(Gains(), Promised("UIPanelMonthlyCard/Daily/Items"));
}

TEST_F(ShopScreens, TheStarterBundlesFollowOneAnotherAndThenTheButtonGoes) {
    Start();
    const std::pair<std::string, Items> bundles[] = {
        {"$0.99", {{400003, 20}, {DIAMONDS, 1000}, {REROLLS, 10}, {SPEED_UPS, 10}}},
        {"$4.99", {{400005, 30}, {DIAMONDS, 4500}, {REROLLS, 20}, {SPEED_UPS, 20}}},
        {"$9.99", {{400006, 40}, {DIAMONDS, 9000}, {STONES, 200}}},
    };
    for (const auto& [price, items] : bundles) {
        Open("Btn@FirstInvest", "UIPanelFirstInvest");
        EXPECT_EQ(TextAt("Text@BuyAmount"), price);
        Buy("UIPanelFirstInvest/Btn@Buy");
        // The panel closes itself after a purchase, so each round opens it again and finds the
        // next bundle.
        EXPECT_FALSE(Shows("UIPanelFirstInvest"));
        EXPECT_EQ(Gains(), items);
    }
    EXPECT_FALSE(Shows("Btn@FirstInvest"));
    Restart();
    EXPECT_FALSE(Shows("Btn@FirstInvest"));
    EXPECT_THAT(Gains(), IsEmpty());
}

TEST_F(ShopScreens, ABundleWindowGrowsToFourRowsAndThenScrolls) {
    Start();
    const auto heightWith = [&](std::size_t count) {
        const std::vector<RewardItemData> rewards(count, {DIAMONDS, 1});
        UIManager::Instance().OpenPanel<UIPanelFirstInvest>({.ID = 201, .RewardList = rewards});
        // The panel is filled again for each count, so this also shows that no rows stay from the
        // call before.
        EXPECT_EQ(game.Get("Tsf@Root")->GetComponentsInChildren<FirstInvestRewardItem>().size(), count);
        EXPECT_EQ(game.Get<ScrollView>("Rct@ItemPanel")->Enabled(), count > 4);
        return game.Get("UIPanelFirstInvest/Rct@Bg")->Size().y;
    };
    const float smallest = heightWith(1);
    // Three more rows add 360, or 120 a row. Five more would add 600 at that rate, but the window
    // stops at 420 and scrolls.
    EXPECT_EQ(heightWith(6), smallest + 420);
    EXPECT_EQ(heightWith(4), smallest + 360);
}

}  // namespace
}  // namespace threefold
