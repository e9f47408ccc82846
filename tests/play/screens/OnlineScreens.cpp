/*
 * Lists samples for the mail, chat, rank, notice, sign-in, task and shop screens that open from
 * home. A body runs when TourScreens reaches it, and either taps a home button or opens a panel
 * itself, after preparing data where the panel needs some. It leaves the panel open for the tour
 * to check and close. The samples share one running game, so what one of them changes can be seen
 * by those after it.
 */
#include "data/PlayerData.h"
#include "net/features/ChatManager.h"
#include "play/screens/ScreenCatalog.h"
#include "ui/home/chat/UIPanelChat.h"
#include "ui/home/mail/UIPanelGiftCode.h"
#include "ui/home/rank/UIPanelRank.h"

namespace threefold {

SCREEN_SAMPLE(OnlineMailBox, Home) {
    game.Tap("Btn@Mail");
}

SCREEN_SAMPLE(OnlineMailDetail, Home) {
    game.Tap("Btn@Mail");
    game.Tap("MailList@Main/Tpl@Mail");
}

SCREEN_SAMPLE(OnlineGiftCode, Home) {
    UIManager::Instance().OpenPanel<UIPanelGiftCode>();
}

// Has to stay above OnlineChat: samples register in the order they are defined here, and the
// messages received there would otherwise precede this screen.
SCREEN_SAMPLE(OnlineChatEmpty, Home) {
    UIManager::Instance().OpenPanel<UIPanelChat>();
}

SCREEN_SAMPLE(OnlineChat, Home) {
    const int self = static_cast<int>(PlayerData::Instance().UserID());
    // The third line carries the player's own id; the last strains the layout with a 60-letter
    // name and an unclosed colour tag before 65 wide letters.
    const ChatMsgItem lines[] = {
        {.UserID = 7, .HeadID = 2003, .Nickname = "Marigold", .Msg = "Any tips for the boss of chapter five?"},
        {.UserID = 8,
         .HeadID = 1004,
         .Nickname = "三合一大将军",
         .Msg = "前排放两个坦克，后排多带治疗，很容易就能过。"},
        {.UserID = self, .HeadID = 1001, .Msg = "Thanks!"},
        {.UserID = 9, .Nickname = std::string(60, 'W'), .Msg = "<color=#FF0000>" + std::string(65, 'W')},
    };
    for (const ChatMsgItem& line : lines) ChatManager::Instance().ReceiveMsg(line);
    UIManager::Instance().OpenPanel<UIPanelChat>();
}

SCREEN_SAMPLE(OnlineRank, Home) {
    UIDataRank ranks;
    auto& rows = ranks.LevelRankInfo.RankInfoList;
    for (const char* name :
         {"Marigold", "三合一大将军", "Sir Reginald the Unbearably Verbose", "", "Pip", "Juno", "Ash"}) {
        // Taken before the push, so places run from 1 to 7.
        const int place = static_cast<int>(rows.size()) + 1;
        // The fifth number falls with the place: 9010011 for place 1, 9004005 for place 7.
        rows.push_back({10'400 + place, place, 0, 1000 + place, 9'011'012 - 1001 * place, name});
    }
    // The player's own entry repeats the fifth row, "Pip".
    ranks.LevelSelfRankInfo = rows[4];
    UIManager::Instance().OpenPanel<UIPanelRank>(ranks);
}

SCREEN_SAMPLE(OnlineNotice, Home) {
    game.Tap("Btn@Notice");
}

SCREEN_SAMPLE(OnlineSignIn, Home) {
    game.Tap("Btn@SignIn");
}

SCREEN_SAMPLE(OnlineTasks, Home) {
    game.Tap("Btn@Task");
}

SCREEN_SAMPLE(OnlineCommunity, Home) {
    game.Tap("Btn@WXCircle");
}

SCREEN_SAMPLE(OnlineSilverCard, Home) {
    game.Tap("Btn@MonthlyCard");
}

SCREEN_SAMPLE(OnlineGoldCard, Home) {
    game.Tap("Btn@MonthlyCard");
    game.Tap(game.WaitFor("Ctn@BottomTabs/Tab[1]"));
}

SCREEN_SAMPLE(OnlineFirstInvest, Home) {
    game.Tap("Btn@FirstInvest");
}

SCREEN_SAMPLE(OnlineResourceShop, Home) {
    game.Tap("Btn@ResourceShop");
}

}  // namespace threefold
