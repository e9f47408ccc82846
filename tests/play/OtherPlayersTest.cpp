#include "engine/canvas/InputField.h"
#include "play/OnlineFixture.h"
#include "standin/server/ServerFixture.h"
#include "ui/home/rank/UIPanelRank.h"

namespace threefold {
namespace {

class OtherPlayers : public OnlineFixture {
protected:
    // Gives the account's user id.
    int AddPlayer(const std::string& account, const std::string& nickname, int chapter, const std::string& url = "") {
        // Filled in by the callback below, which therefore has to run before WithAccount returns.
        int userID = 0;
        game.Server().WithAccount(account, [&](standin::Account& player) {
            userID = static_cast<int>(player.Profile->uid());
            player.Profile->set_nickname(nickname);
            // Levels are stored counting from 0, so chapter 2 with level 4 is listed as "2-5".
            player.Profile->set_chapter(9000 + chapter);
            player.Profile->set_level(4);
            // An account has either a numbered head or a URL: with a URL the number is 0.
            player.Profile->set_head(url.empty() ? 1000 + chapter : 0);
            player.Profile->set_headurl(url);
            // Rated 10 a copy: 1,000,000 / chapter.
            player.Grant({{300001, 100'000 / chapter}});
        });
        return userID;
    }

    // Whether every character is drawn, as none of a tag is when it is obeyed.
    bool IsLiteral(std::string_view path) {
        // Compares the width as drawn with the width after literal drawing is forced; they match
        // only if no tag was swallowed. The text stays literal afterwards, so a second call on the
        // same node proves nothing, and neither does a text without a tag.
        const Ref<Text> text = game.Get<Text>(path);
        const float width = text->PreferredWidth();
        text->SetLiteral(true);
        return text->PreferredWidth() == width;
    }

    const std::string mMarkup = "<color=#FF0000>Boss</color>";
};

TEST_F(OtherPlayers, TwoClientsReadEachOthersLinesLiterally) {
    Start();
    AddPlayer("rival", mMarkup, 2);
    standin::Client rival(game, game.Server().Port());
    rival.Login("rival");
    // The text is pasted into a quoted protobuf text literal, so it must hold no quote or line
    // feed. Awaiting the echo consumes it, which leaves the next awaited message to be the game's
    // own.
    const auto say = [&](const std::string& text) {
        rival.Send<game::C2SChatServerChat>("msg: '" + text + "'");
        rival.Await<game::S2CChatServerChat>();
        game.Wait(0.2f);
    };
    say(mMarkup + " says that this line is far too long for the bar on the home screen");
    EXPECT_EQ(TextAt("Txt@Sender"), mMarkup + ":");
    game.Screenshot("ChatBar");
    EXPECT_TRUE(IsLiteral("Txt@Sender") && IsLiteral("ChatBar@Bar/Txt@Content"));

    Open("ChatBar@Bar", "UIPanelChat");
    EXPECT_TRUE(IsLiteral("Tpl@Line/Txt@Nickname") && IsLiteral("Tpl@Line/Txt@Content"));
    Tap("Ipt@Message");
    game.Type("你好, idiot");
    Tap("Btn@Send");
    const std::string heard = rival.Await<game::S2CChatServerChat>().msg();
    EXPECT_THAT(heard, testing::StartsWith("你好, *"));
    // The game shows what the server relayed, with the masked word, not what was typed.
    EXPECT_EQ(TextAt("Tpl@Line[1]/Txt@Content"), heard);
    EXPECT_EQ(game.Get<InputField>("Ipt@Message")->GetText(), "");
    EXPECT_TRUE(Shows("Tpl@Line[1]/Gob@Self") && !Shows("Tpl@Line[0]/Gob@Self"));
    // 140 is the height of a one-line cell; the rival's long line has to wrap and make its cell
    // taller.
    EXPECT_EQ(game.Get("Tpl@Line[1]")->Size().y, 140);
    EXPECT_GT(game.Get("Tpl@Line[0]")->Size().y, 140);

    // With the two lines above, 32 have been said. Line "1" in cell 0 shows that the two oldest
    // are gone and 30 remain, and a tappable cell 29 shows that the list has followed to its end.
    for (int line = 1; line <= 30; ++line) say(std::to_string(line));
    EXPECT_EQ(TextAt("Tpl@Line[0]/Txt@Content"), "1");
    EXPECT_TRUE(game.CanTap(game.Get("Tpl@Line[29]")));
}

// A line of any shape shows in a bubble of a few lines at most, ended with an ellipsis where it is cut, and is kept and
// relayed as it was written. All that the game's own field takes shows whole.
TEST_F(OtherPlayers, EveryChatLineShowsInABubbleOfAFewLines) {
    Start();
    AddPlayer("rival", "Rival", 2);
    standin::Client rival(game, game.Server().Port());
    rival.Login("rival");
    Open("ChatBar@Bar", "UIPanelChat");
    const auto times = [](int count, std::string_view part) {
        std::string text;
        while (count-- > 0) text += part;
        return text;
    };
    // The two cases that stay whole are 80 characters long, in Chinese and in Latin letters; the
    // cut ones have 1024 or 440 (40 times 11).
    const struct {
        const char* Name;
        std::string Line;
        bool IsCut;
    } lines[] = {
        {"line feeds", std::string(1024, '\n'), true},
        {"one long word", std::string(1024, 'W'), true},
        {"mixed Chinese", times(40, "前排放两个坦克 and"), true},
        {"a full field of Chinese", times(80, "阿"), false},
        {"a full field of one word", std::string(80, 'W'), false},
    };
    // The panel starts without lines, so the line of each case lands in the cell with its index.
    for (int index = 0; index < std::ssize(lines); ++index) {
        const auto& [name, line, isCut] = lines[index];
        SCOPED_TRACE(name);
        game::C2SChatServerChat chat;
        // Set through the message and not through protobuf text, which could not carry the raw
        // line feeds.
        chat.set_msg(line);
        rival.Send(chat);
        EXPECT_EQ(rival.Await<game::S2CChatServerChat>().msg(), line);
        game.Wait(0.2f);
        const std::string cell = Format("Tpl@Line[{0}]", index);
        const Ref<Text> content = game.Get<Text>(cell + "/Txt@Content");
        EXPECT_EQ(content->GetText(), line);
        // GetText gives the whole line even where it is cut, so the ellipsis has to be looked for
        // in the layout.
        const auto& shown = content->ShownLayout().Lines();
        ASSERT_FALSE(shown.empty());
        const auto& last = shown.back().Characters;
        EXPECT_EQ(!last.empty() && last.back().Code == U'…', isCut);
        // Five lines of its type at most.
        EXPECT_LE(shown.size(), 5u);
        EXPECT_LE(game.Get(cell + "/Bubble")->Size().y, 240);
        EXPECT_LE(game.Get(cell)->Size().y, 320);
        if (index == 2) game.Screenshot("ChatOddLines");
    }
    game.Screenshot("ChatFullLines");
}

TEST_F(OtherPlayers, TheRankingsListThemWhateverTheirNamesAndHeads) {
    Start();
    ExpectError("file:///etc/hostname");
    AddPlayer("long", std::string(60, 'W'), 9);
    AddPlayer("markup", mMarkup, 8);
    AddPlayer("chinese", "天下无敌的三合一大将军", 7);
    // The chapters 9, 8, 7 and 2 fix the order of the rows, so this account is in cell 3. Its id
    // is needed because an empty nickname is shown as "Player" and the id.
    const int nameless = AddPlayer("nameless", "", 2, "file:///etc/hostname");
    Open("Btn@Rank", "UIPanelRank");
    game.Screenshot("RankOddNames");
    EXPECT_TRUE(Shows("Cell 0/Medal1") && Shows("Cell 3/Shield"));
    EXPECT_TRUE(IsLiteral("Cell 1/Txt@Name"));
    EXPECT_EQ(TextAt("Cell 3/Txt@Name"), Format("Player{0}", nameless));
    EXPECT_EQ(TextAt("Cell 3/Txt@Score"), "2-5");
    EXPECT_TRUE(Shows("Cell 3/WImg@Head/Default"));
    EXPECT_TRUE(Shows("RankCellView@SelfInfo/Unranked") && !Shows("RankCellView@SelfInfo/Txt@UID"));

    // The second tab ranks by rating, which turns the order round: chapter 2 has 50,000 copies at
    // 10 each, so 500,000 comes first.
    Tap("Ctn@TypeTabs/Tab[1]");
    EXPECT_EQ(TextAt("Cell 0/Txt@Score"), "500000");
    Close("UIPanelRank");
    // Opened directly with an empty list, right after a full one, so rows left from the last
    // opening would show.
    UIManager::Instance().OpenPanel<UIPanelRank>({});
    game.Wait(0.5f);
    EXPECT_TRUE(Shows("UIPanelRank/Gob@Empty") && !Shows("Cell 0"));
    game.Screenshot("RankEmpty");
}

TEST_F(OtherPlayers, FreshNoticesReplaceThoseOnShow) {
    Start();
    Open("Btn@Notice", "UIPanelNotice");
    EXPECT_EQ(TextAt("Tpl@Notice[0]/Txt@Title"), "Welcome to Threefold");
    // Only one notice is set. Had the push been appended to the list, the welcome would still be
    // on top and a second cell would exist.
    game::S2CGetNoticeResp news;
    news.mutable_one()->set_titel("Maintenance");
    game.Server().Push(news);
    game.Wait(0.5f);
    EXPECT_EQ(TextAt("Tpl@Notice[0]/Txt@Title"), "Maintenance");
    EXPECT_FALSE(Shows("Tpl@Notice[1]"));
}

}  // namespace
}  // namespace threefold
