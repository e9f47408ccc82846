#include "battle/BattleTypes.h"
#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "framework/flow/ProcedureInit.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "framework/kernel/ProcedureManager.h"
#include "net/features/MailManager.h"
#include "net/protocol/Request.h"
#include "net/protocol/TaskSteps.h"
#include "net/transport/BQNetwork.h"
#include "net/wire/MessageText.h"
#include "sdk/game/IAPManager.h"
#include "sdk/game/SDKManager.h"

namespace threefold {
using namespace request;

namespace {

// A step of the login chain. A reconnect starts the chain afresh, so none is stored.
constexpr Operation ChainStep(const char* slot, bool (*takesTyp)(int) = nullptr) {
    return {.Slot = slot, .WaitingDelay = Operation::NO_PANEL, .TakesTyp = takesTyp, .IsLoginStep = true};
}

template <RunKind Kind>
void GetRun(const char* slot, const Action& next) {
    auto message = From<game::C2SWarGet>(OwnUserID());
    message.set_typ(Typ(Kind));
    const auto answerStep = [](const game::S2CWarGet& answer, const Action& done) {
        ReadServerRun(answer);
        done();
    };
    Ask<game::S2CWarGet>(ChainStep(slot, AnyOf<Kind>), message, answerStep, next);
}

// A login on a new connection covers the screen until it has its runs, whatever is answered meanwhile.
const std::string RELOGIN = "relogin";

// The logins in a row that end without getting through, after which the player is told: where the server never
// answers, three bounds of the wait, about a minute, as long as a player waits on a stalled screen before giving up.
constexpr int MAX_FAILED_TRIES = 3;

void OnLoginThrough() {
    PendingRequests::Instance().OnLoginThrough();
}

void EndLogin() {
    auto& pending = PendingRequests::Instance();
    // What the awakening trials owe goes behind the profile, whose affixes its answer brings up to date.
    SendOwed(BattleModeType::Awake);
    pending.sLoginCallback.Take()();
    // The server takes what comes before the reply to its ping after the login's last answer for sent again, so what
    // goes next waits until the server has read that reply.
    BQNetwork::Instance().HoldUntilSettled(&OnLoginThrough);
    // Whichever login it was, none is under way any more.
    pending.Release(RELOGIN);
}

void GetBattleEndless() {
    GetRun<RunKind::Endless>("OnBattleEndlessResp", &EndLogin);
}

void GetBattleChapter() {
    GetRun<RunKind::Chapter>("OnBattleChapterResp", &GetBattleEndless);
}

void OnLoginResp(const game::S2CMsgLoginResp& answer, const Action&) {
    const game::LoginRetResp result = answer.result();
    if (result == game::RR_SUCCESS) return TaskSteps::Instance().OnLogin(answer);

    PendingRequests::Instance().sLoginCallback = nullptr;
    PendingRequests::Instance().Release(RELOGIN);
    const std::string cause = MessageText::ResultName(game::LoginRetResp_Name(result), result);
    Log::Warning("The game server refused the login: {0}", cause);
    SDKManager::Instance().LogEvent(SDKEventName::GameLogin_Fail, "Type", cause);
    const char* tipKey = result == game::RR_CLIENT_VER_LOW ? "Net_LoginTip2"
                         : result == game::RR_BLACK        ? "Net_LoginTip3"
                         : result == game::RR_VERIFICATION ? "Net_LoginTip4"
                         : result == game::RR_NO_ROLE      ? "Net_LoginTip5"
                                                           : "Net_LoginTip1";
    ShutDownAndOfferExit("Net_LoginFail", BQUtils::GetLangTxt(tipKey));
}

void OnReloginDone() {
    UIUtils::ShowAdsMask(false);
    auto& pending = PendingRequests::Instance();
    if (std::exchange(pending.sIsReconnectShow, false)) UIUtils::HideConfirm();
    Log::Info("重连成功！");
    pending.SendStoredAgain();
}

// The logins before ended each time before they got through, whether a question of theirs failed or went unanswered,
// or what they sent again ended the connection or had no answer. What they asked may have been carried out, so the
// player is told only that the game could not get through to the server, whatever it was asking, and may try again:
// what is unanswered stays stored, and goes again with the login that the retry starts.
void OfferRetryAfterFailedTries() {
    Log::Info("请求多次失败！");
    BQNetwork::Instance().Disconnect();
    PendingRequests::Instance().Release(RELOGIN);
    UIUtils::ShowWaitingForce(false);
    UIUtils::ShowAdsMask(false);
    UIUtils::ShowConfirm(BQUtils::GetLangTxt("Net_SignInFail"), BQUtils::GetLangTxt("Net_SignInFailTip"),
                         &ProtocolUtils::StartReconnect, {}, 1, BQUtils::GetLangTxt("Net_Retry"));
    // The launcher's dialog is its own.
    if (!ProcedureManager::Instance().IsCurrent<ProcedureInit>()) PendingRequests::Instance().sIsReconnectShow = true;
}

}  // namespace

void ProtocolUtils::Login(const Action& done) {
    if (IsLocalTest()) return done();

    auto& pending = PendingRequests::Instance();
    if (pending.IsTryUnderWay && ++pending.FailedTries >= MAX_FAILED_TRIES) {
        pending.FailedTries = 0;
        pending.IsTryUnderWay = false;
        return OfferRetryAfterFailedTries();
    }
    const std::string& account = PlayerData::Instance().Account();
    const bool isNewAccount = std::exchange(pending.LoginAccount, account) != account;
    if (isNewAccount) ForgetAccount();
    // Until it gets through, the end of its connection makes it a failed try.
    pending.IsTryUnderWay = true;
    pending.Uncover();
    pending.HoldForLogin();
    // Held behind this login, the account's steps that a stop left unanswered go first, in the order made.
    if (isNewAccount) TaskSteps::TakeUpSaved(account);
    pending.sLoginCallback = done;

    game::C2SMsgLoginReq message;
    message.set_account(account);
    message.set_logintype(game::Q_ACCOUNT);
    // The server takes a login for an account only with the token that the SDK's back end gave its user.
    message.set_verification(PlayerData::Instance().Token());
    message.set_ver(BQNetwork::VersionNumber());
    TaskSteps::Instance().AskSeries(message);
    Await<game::S2CUserBaseResp>(ChainStep("OnUserBaseResp"), CallInAnyCase, Action(&GetBattleChapter));
    Ask<game::S2CMsgLoginResp>(ChainStep("OnLoginResp"), message, OnLoginResp);
}

void ProtocolUtils::ForgetAccount() {
    PendingRequests::Instance().Clear();
    MailManager::Instance().Clear();
    IAPManager::Instance().ForgetAccount();
}

void ProtocolUtils::SetStoredMsg(const std::string& key, MessagePtr message) {
    if (!IsLocalTest()) PendingRequests::Instance().Store(key, std::move(message));
}

void ProtocolUtils::OnConnectionFailed() {
    if (IsLocalTest()) return;
    Log::Info("连接失败！");
    // The retry dialog must be in reach, whatever waits, and the login that it starts holds the panel afresh.
    PendingRequests::Instance().Release(RELOGIN);
    UIUtils::ShowWaitingForce(false);
    UIUtils::ShowAdsMask(false);
    UIUtils::ShowConfirm(BQUtils::GetLangTxt("Net_ConnectFail"), BQUtils::GetLangTxt("Net_ConnectTip"), &StartReconnect,
                         {}, 1, BQUtils::GetLangTxt("Net_Retry"));
    if (!ProcedureManager::Instance().IsCurrent<ProcedureInit>()) {
        PendingRequests::Instance().sIsReconnectShow = true;
    }
}

void ProtocolUtils::StartReconnect() {
    if (IsLocalTest()) return;
    PendingRequests::Instance().sIsReconnectShow = false;
    if (BQNetwork::Instance().IsConnected()) return;
    UIUtils::ShowWaitingForce(true, Operation::USUAL_DELAY, BQUtils::GetLangTxt("Net_Reconnecting"));
    BQNetwork::Instance().ResetReconnectState();
    BQNetwork::Instance().Reconnect();
}

void ProtocolUtils::OnReconnected() {
    if (IsLocalTest()) return;
    auto& pending = PendingRequests::Instance();
    pending.Hold(RELOGIN, Operation::USUAL_DELAY, BQUtils::GetLangTxt("Net_ReconnectDone"));
    Login(&OnReloginDone);
}

void ProtocolUtils::RespondHeatbeat() {
    if (IsLocalTest()) return;
    BQNetwork::Instance().SendMsg(game::C2SMsgKnPingResp());
}

}  // namespace threefold
