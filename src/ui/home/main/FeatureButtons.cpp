/*
 * Connects the home screen's entry buttons to their features and lights their red dots. Most
 * clicks first fetch data through a manager or the protocol and open the panel from the callback,
 * so the panel starts with current data; the handbook and the mailbox open directly. Buttons whose
 * dot can change while they are shown listen for an event and drop it again in OnHide, with the
 * same object and method that they registered.
 */
#include "ui/home/main/FeatureButtons.h"

#include "battle/run/BattleEndless.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/tables/EconomyTables.h"
#include "data/tables/EndlessChallengeRules.h"
#include "engine/core/Saturating.h"
#include "engine/scene/ComponentClass.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "net/features/EndlessRankManager.h"
#include "net/features/MailManager.h"
#include "net/features/NoticeManager.h"
#include "net/features/RankManager.h"
#include "net/features/SignInManager.h"
#include "net/features/TaskManager.h"
#include "net/protocol/ProtocolUtils.h"
#include "ui/battle/endless/UIPanelEndlessChallengeRank.h"
#include "ui/home/handbook/UIPanelHandbook.h"
#include "ui/home/mail/UIPanelMailBox.h"
#include "ui/home/main/UIPanelMain.h"
#include "ui/home/notice/UIPanelNotice.h"
#include "ui/home/rank/UIPanelRank.h"
#include "ui/home/signin/UIPanelSignIn.h"
#include "ui/home/tasks/UIPanelTask.h"

namespace threefold {

REGISTER_COMPONENT(FuncBtnEndlessChallenge)
REGISTER_COMPONENT(FuncBtnHandbook)
REGISTER_COMPONENT(FuncBtnMail)
REGISTER_COMPONENT(FuncBtnNotice)
REGISTER_COMPONENT(FuncBtnRank)
REGISTER_COMPONENT(FuncBtnSignIn)
REGISTER_COMPONENT(FuncBtnTask)

namespace {

EndlessChallengeRules Rules() {
    return EndlessChallengeRules(TableGlobal::Instance());
}

}  // namespace

void FuncBtnEndlessChallenge::OnShow() {
    // Worked out once per showing and then used by Refresh and ExecuteFunc. If three chapters are
    // required, a count of 3 unlocks the button and 2 does not.
    mIsUnlocked = PlayerData::Instance().UnlockedChapterCount() >= Rules().ChaptersToOpen();
    EventManager::Instance().Register(PlayerData::EVT_ENDLESS_AD_CHANGE, {this, &FuncBtnEndlessChallenge::Refresh});
    // Local tests run without this entry.
    if (BQGame::GetSettings<GameSettings>().IsLocalTest) GetNode()->SetActive(false);
}

void FuncBtnEndlessChallenge::OnHide() {
    EventManager::Instance().Unregister(PlayerData::EVT_ENDLESS_AD_CHANGE, {this, &FuncBtnEndlessChallenge::Refresh});
}

void FuncBtnEndlessChallenge::Refresh() {
    mGobLock->SetActive(!mIsUnlocked);
    // With a limit of 3 videos a day, the dot is lit after 2 and goes out after 3. A locked button
    // never lights it.
    mGobRD->SetActive(mIsUnlocked && PlayerData::Instance().EndlessADWatchedCount() < Rules().TicketVideosPerDay());
}

void FuncBtnEndlessChallenge::ExecuteFunc() {
    if (!mIsUnlocked) return UIUtils::ShowTips(BQUtils::GetLangTxt("Main_PassUnlock", Rules().ChaptersToOpen()));
    // The run is synchronised first because OpenRanking reads its chapter and level from
    // BattleEndless.
    ProtocolUtils::SyncBattleEndless({this, &FuncBtnEndlessChallenge::OpenRanking});
}

void FuncBtnEndlessChallenge::OpenRanking() {
    const auto open = [](UIDataEndlessChallengeRank data) {
        const BattleEndless& run = BattleEndless::Instance();
        // A run counts as in progress only if it has a chapter and the ranking is still open.
        data.InProgress = run.CurChapterID > 0 && data.State == EndlessRankStateType::Opening;
        // The index starts at 0 and the shown level at 1, so index 4 becomes level 5. The addition
        // stops at the limit of int.
        data.CurSelfLevel = SaturatingAdd(run.CurLevelIndex, 1);
        // The lambda owns data, as it is passed by value, so it can be moved on to the panel.
        BQUtils::OpenPanel<UIPanelEndlessChallengeRank>(std::move(data));
    };
    EndlessRankManager::Instance().RankInfoGet({this, open});
}

void FuncBtnHandbook::ExecuteFunc() {
    BQUtils::OpenPanel<UIPanelHandbook>();
}

void FuncBtnMail::OnShow() {
    EventManager::Instance().Register(MailManager::EVENT_MAIL_CHANGED, {this, &FuncBtnMail::Refresh});
}

void FuncBtnMail::OnHide() {
    EventManager::Instance().Unregister(MailManager::EVENT_MAIL_CHANGED, {this, &FuncBtnMail::Refresh});
}

void FuncBtnMail::Refresh() {
    // The dot follows the manager's state, which is read anew on each mail change.
    mGobRD->SetActive(MailManager::Instance().HasAvailable());
}

void FuncBtnMail::ExecuteFunc() {
    BQUtils::OpenPanel<UIPanelMailBox>();
}

void FuncBtnNotice::OnHide() {
    EventManager::Instance().Unregister(NoticeManager::EVT_NEW_NOTICE, {this, &FuncBtnNotice::OnNoticeSend});
}

void FuncBtnNotice::Refresh() {
    if (NoticeManager& notices = NoticeManager::Instance(); notices.IsNewNotice()) {
        // Cleared before the notice is handled, so the next Refresh doesn't announce the same one
        // again.
        notices.SetIsNewNotice(false);
        OnNoticeSend();
    }
    // A notice that came in before this point is picked up through the flag above, and later ones
    // through the event.
    EventManager::Instance().Register(NoticeManager::EVT_NEW_NOTICE, {this, &FuncBtnNotice::OnNoticeSend});
}

void FuncBtnNotice::OnNoticeSend() {
    // Once the last guide is done the notices open at once. Until then the dot waits for the
    // player to click.
    if (PlayerData::Instance().CheckGuide(UIPanelMain::LAST_GUIDE)) {
        ExecuteFunc();
    } else {
        mGobRD->SetActive(true);
    }
}

void FuncBtnNotice::ExecuteFunc() {
    // A notice arriving while the panel is open sends no request and leaves the panel as it is.
    // The popup may also be null, which counts as not open.
    if (const auto popup = BQUtils::GetPanel<UIPanelNotice>(); popup && popup->IsOpened()) return;
    const auto open = [this](const NoticeList& notices) {
        // Put out when the notices arrive, not on the click, so the dot stays lit if no answer
        // comes.
        mGobRD->SetActive(false);
        BQUtils::OpenPanel<UIPanelNotice>({.NoticeDatas = notices});
    };
    NoticeManager::Instance().NoticeGet({this, open});
}

void FuncBtnRank::ExecuteFunc() {
    // One request brings both rankings and the player's own place in each, so the panel can fill
    // both from the start.
    const auto open = [](const RankSelfInfo& levels, const RankSelfInfo& treasures, const RankOneInfo& ownLevel,
                         const RankOneInfo& ownTreasure) {
        BQUtils::OpenPanel<UIPanelRank>({.LevelRankInfo = levels,
                                         .TreasureRankInfo = treasures,
                                         .LevelSelfRankInfo = ownLevel,
                                         .TreasureSelfRankInfo = ownTreasure});
    };
    RankManager::Instance().RankInfoAllGet({this, open});
}

void FuncBtnSignIn::Refresh() {
    // The manager answers through the callback, so the dot keeps its old state until then.
    SignInManager::Instance().SetSignRedByToday({this, [this](bool isOpen) { mGobRD->SetActive(isOpen); }});
}

void FuncBtnSignIn::ExecuteFunc() {
    const auto open = [this](const SignInInfoData& info) {
        // Ties a refresh of this button to the closing of the panel, since signing in there can
        // change the dot.
        RefreshOnClose(
            BQUtils::OpenPanel<UIPanelSignIn>({.SignInfo = info, .SignInDatas = TableSign::Instance().GetAll()}));
    };
    SignInManager::Instance().SignInfoGet({this, open});
}

void FuncBtnTask::OnShow() {
    EventManager::Instance().Register(TaskManager::EVENT_TASK_HAS_REWARD, {this, &FuncBtnTask::NotifyReward});
}

void FuncBtnTask::OnHide() {
    EventManager::Instance().Unregister(TaskManager::EVENT_TASK_HAS_REWARD, {this, &FuncBtnTask::NotifyReward});
}

void FuncBtnTask::NotifyReward(bool hasReward) {
    // Stored because Refresh takes no argument and has to show the last reported state whenever it
    // is called.
    mHasReward = hasReward;
    Refresh();
}

void FuncBtnTask::Refresh() {
    mGobRD->SetActive(mHasReward);
}

void FuncBtnTask::ExecuteFunc() {
    // The panel opens only from the reply, after the tasks have been fetched.
    ProtocolUtils::GetTasks({this, [] { BQUtils::OpenPanel<UIPanelTask>(); }});
}

}  // namespace threefold
