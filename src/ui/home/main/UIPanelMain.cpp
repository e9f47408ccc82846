/*
 * Runs the home screen. OnInit wires the buttons and the diamond bar; OnOpen listens for data
 * events, opens the pages, fills in the dots and the profile, and then picks the first page;
 * OnClose stops listening and closes the pages. LockReason is the shared rule for tabs: its text
 * both refuses a click and decides whether the lock is drawn. The red dots are worked out afresh
 * from PlayerData each time.
 */
#include "ui/home/main/UIPanelMain.h"

#include <algorithm>
#include <array>

#include "battle/run/BattleAwake.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Saturating.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/widgets/ResBar.h"
#include "framework/widgets/TabButton.h"
#include "net/protocol/ProtocolUtils.h"
#include "sdk/game/SDKManager.h"
#include "ui/battle/awakening/UIPanelEquipmentAwake.h"
#include "ui/home/chat/ChatBar.h"
#include "ui/home/main/Nickname.h"
#include "ui/home/settings/UIPanelSettings.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelMain)

namespace {

constexpr std::array RED_DOT_EVENTS{PlayerData::EVT_HERO_FREE_CHANGE, PlayerData::EVT_TREASURE_FREE_CHANGE,
                                    PlayerData::EVT_HERO_FRAGMENT_CHANGE, PlayerData::EVT_TREASURE_CHANGE};

// What keeps the player out of a tab; empty for an open one.
std::string LockReason(int tab) {
    // Tabs 0 to 2 are open to everyone. Tab 3 needs enough unlocked chapters and is refused in a
    // local test, and any tab above it has no page yet.
    if (tab < MainPageView::AWAKE_PAGE) return {};
    if (tab > MainPageView::AWAKE_PAGE) return BQUtils::GetLangTxt("Main_InProgress");
    if (PlayerData::Instance().UnlockedChapterCount() < MainPageView::AWAKE_UNLOCK_CHAPTER)
        return BQUtils::GetLangTxt("Main_PassUnlock", MainPageView::AWAKE_UNLOCK_CHAPTER);
    return BQGame::GetSettings<GameSettings>().IsLocalTest ? "单机模式无法使用" : "";
}

bool HasUpgradableTreasure() {
    return std::ranges::any_of(PlayerData::Instance().TreasureInfoDic(), [](const auto& entry) {
        const auto& [id, owned] = entry;
        const DataTreasure* row = TableTreasure::Instance().GetData(id);
        // UpgradePrice is indexed by the current star. With prices {2, 5}, star 1 needs 5 pieces;
        // star 2 equals the size, so the treasure is at its top and the price is not read. The
        // size check must therefore come before the lookup.
        return row && owned.Count > 0 && owned.Star < std::ssize(row->UpgradePrice) &&
               owned.Count >= row->UpgradePrice[owned.Star];
    });
}

}  // namespace

void UIViewMain::RegistView() {
    Bind(MainPageView_Main, "MainPageView@Main");
    Bind(ChatBar_Bar, "Content/ChatBar@Bar");
    Bind(Btn_Settings, "Content/Btn@Settings");
    Bind(Txt_PlayerName, "Content/Btn@Settings/Txt@PlayerName");
    Bind(ResBar_Diamond, "Content/Btn@Settings/ResBar@Diamond");
    Bind(Ctn_Tabs, "Content/Ctn@Tabs");
    // Both dots sit inside their tab's Gob_Off, so they disappear whenever that node is hidden.
    Bind(Gob_RDHero, "Content/Ctn@Tabs/BottomTab0/Gob_Off/Icon/Gob@RDHero");
    Bind(Gob_RDTreasure, "Content/Ctn@Tabs/BottomTab1/Gob_Off/Icon/Gob@RDTreasure");
}

void UIPanelMain::OnInit() {
    UIPanelBase::OnInit();
    UIUtils::BindBtn(mUIView->Btn_Settings, {this, &UIPanelMain::OnClickSettings});
    // What is still to fly in shows once it has flown.
    const auto shown = [] {
        const PlayerData& player = PlayerData::Instance();
        // Of 120 diamonds with 20 still to fly, the bar shows 100. A negative DiamondToFly counts
        // as 0, and the value is widened to 64 bits before it is negated.
        return SaturatingAdd(player.Diamond(), -std::int64_t{std::max(player.DiamondToFly(), 0)});
    };
    DiamondBar()->InitBar(shown, UIManager::Instance().UICam());
    DiamondBar()->Follow(PlayerData::EVT_PROFILE_TAKEN);
    mTabs = CommonUtils::GetChildList<TabButton>(mUIView->Ctn_Tabs);
    for (const auto& tab : mTabs) tab->DelClick = {this, &UIPanelMain::OnClickTab};
}

void UIPanelMain::OnOpen() {
    UIPanelBase::OnOpen();
    // OnClose unregisters from the same list, so an event added to RED_DOT_EVENTS is covered at
    // both ends.
    for (const auto& event : RED_DOT_EVENTS) EventManager::Instance().Register(event, {this, &UIPanelMain::RefreshRD});
    const PlayerData& player = PlayerData::Instance();
    mUIView->Txt_PlayerName->SetText(player.ShowName());

    MainPageView& pager = *mUIView->MainPageView_Main;
    pager.LoadData();
    // Lets the highlighted tab follow when the pager reports a new page.
    pager.OnPageChanged = {this, &UIPanelMain::SetTab};
    pager.OpenAllSubPanel();

    DiamondBar()->RefreshRes();
    RefreshRD();
    CheckUserInfoBtn();
    // A positive AwakeID leads back to the awakening page, and otherwise the chapter page comes
    // first. The event goes out after OpenAllSubPanel, so a panel that starts listening in its
    // OnOpen can still hear it.
    if (BattleAwake::Instance().AwakeID() > 0) {
        pager.FocusTo(MainPageView::AWAKE_PAGE, false);
        EventManager::Instance().Send(UIPanelEquipmentAwake::EVT_CHALLENGE_OVER);
    } else {
        pager.FocusTo(MainPageView::CHAPTER_PAGE, false);
    }
    RefreshLocks();
}

void UIPanelMain::OnClose() {
    UIPanelBase::OnClose();
    for (const auto& event : RED_DOT_EVENTS)
        EventManager::Instance().Unregister(event, {this, &UIPanelMain::RefreshRD});
    mUIView->MainPageView_Main->CloseAllSubPanel();
}

Ref<ResBar> UIPanelMain::DiamondBar() const {
    return mUIView->ResBar_Diamond;
}

Ref<Node> UIPanelMain::SettingPart() const {
    return mUIView->Btn_Settings->GetNode();
}

void UIPanelMain::OnClickTab(int index) {
    // A locked tab only shows its reason; the page and the highlighted tab stay as they are.
    // ForceClickTab comes through here too, so it does not get past a lock.
    if (const std::string reason = LockReason(index); !reason.empty()) return UIUtils::ShowTips(reason);
    mUIView->MainPageView_Main->FocusTo(index, true);
    SetTab(index);
    SDKManager& sdk = SDKManager::Instance();
    sdk.ShowIV(SDKIVPos::IV_Change, SDKIVType::IV3);
    if (index == MainPageView::HERO_PAGE) sdk.LogEvent(SDKEventName::Hero_Show);
    if (index == MainPageView::TREASURE_PAGE) sdk.LogEvent(SDKEventName::Treasure_Show);
}

void UIPanelMain::SetTab(int index) {
    TabButton::SetOnlyOn(mTabs, index);
}

void UIPanelMain::RefreshLocks() {
    // Drawn at opening only, while OnClickTab asks LockReason anew at each click.
    for (int i = 0; i < std::ssize(mTabs); ++i) mTabs[i]->SetLocked(!LockReason(i).empty());
}

void UIPanelMain::RefreshRD() {
    const PlayerData& player = PlayerData::Instance();
    mUIView->Gob_RDHero->SetActive(player.HeroFreeCount() > 0 || player.HasUpgradableHero());
    mUIView->Gob_RDTreasure->SetActive(player.TreasureFreeCount() > 0 || HasUpgradableTreasure());
}

void UIPanelMain::CheckUserInfoBtn() {
    const PlayerData& player = PlayerData::Instance();
    // One missing half of the profile is enough to go on; SetNicknameAndHeadURL then decides on
    // each half separately.
    if (player.CheckGuide(LAST_GUIDE) && (player.Nickname().empty() || player.HeadURL().empty()))
        SetNicknameAndHeadURL(player.LoginNickname, player.LoginHeadUrl);
}

void UIPanelMain::SetNicknameAndHeadURL(const std::string& nickname, const std::string& url) {
    PlayerData& player = PlayerData::Instance();
    // An empty or unchanged value sends no request. The nickname is stored only when the server's
    // reply arrives, whereas the picture's address is stored right away.
    if (!nickname.empty() && nickname != player.Nickname()) SubmitNickname(nickname);
    if (!url.empty() && url != player.HeadURL()) {
        ProtocolUtils::SetPlayerHeadUrl(url);
        player.SetHeadURL(url);
        // ShowHead uses the address only for head 0, so with another head still chosen the new
        // picture would not appear.
        player.SetPlayerHead(0);
    }
}

void UIPanelMain::OnClickSettings() {
    BQUtils::OpenPanel<UIPanelSettings>();
}

}  // namespace threefold
