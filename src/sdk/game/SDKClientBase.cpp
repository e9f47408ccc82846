/*
 * Runs the account changes that the SDK clients have in common, as chains of callbacks. A bind
 * goes from CheckAccountInfo through the server list, and if need be the player's choice, to the
 * client's BindCurrent or BindOther. A deletion or a switch goes through SDKRelogin: the SDK's
 * login, a reconnection, the game's login and then entry into the game. Between steps the state is
 * kept in the stored account and result, the network's handlers and a named hold on the pending
 * requests.
 */
#include "sdk/game/SDKClientBase.h"

#include <algorithm>

#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/SettingData.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "framework/flow/ProcedureInit.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/helpers/UIUtils.h"
#include "net/protocol/PendingRequests.h"
#include "net/protocol/ProtocolUtils.h"
#include "net/transport/BQNetwork.h"
#include "sdk/core/SDKSettings.h"
#include "ui/home/settings/UIPanelBindSelect.h"

namespace threefold {
namespace {

constexpr float WAITING_DELAY = 0.8f;
// Names the hold that SDKRelogin places. Release has to use the same key, which is why it is
// shared here.
const std::string SDK_LOGIN = "SDK login";

// The two handlers belong to one request, and either answer ends it, so both are cleared together
// before the answer is acted on.
void StopListeningForServers() {
    BQNetwork::Instance().OnGetServerListSuccess = nullptr;
    BQNetwork::Instance().OnGetServerListFailed = nullptr;
}

}  // namespace

void SDKClientBase::QuitProgram() {
    Application::Current().Quit();
}

void SDKClientBase::OpenPrivacyPolicy() {
    // The path brings its own slash, so PrivacySite is expected without one at its end.
    Application::Current().OpenUrl(SDKSettings::Instance().PrivacySite + "/privacy.html");
}

// Keeps the result and the other account in fields, because the server list and the player's
// choice arrive in later calls. An empty otherAccount means no conflict, so the bind goes on for
// the current account without asking the server.
void SDKClientBase::CheckAccountInfo(const std::string& otherAccount, Result result) {
    mDelBindResult = result;
    mOtherAccount = otherAccount;
    if (otherAccount.empty()) return BindCurrent();

    BQNetwork& network = BQNetwork::Instance();
    // The handlers are set before the request is sent, so that its answer finds them.
    network.OnGetServerListSuccess = {this, &SDKClientBase::OnGetServerListSuccess};
    network.OnGetServerListFailed = {this, &SDKClientBase::OnGetServerListFailed};
    network.GetServerList(BQUtils::GetServerURL() + "/get_svr_lst", BQNetwork::LOGIN_TYPE_ACCOUNT, otherAccount,
                          CommonUtils::VersionToInt(BQGame::GetSettings<GameSettings>().AppVersion, 2));
}

void SDKClientBase::OnGetServerListFailed() {
    StopListeningForServers();
    FinishBind(false, "Account_BindFail");
}

// A conflict needs the player's choice when the other account has a role on the server played now.
// With the player on server 3, a list of servers 1 and 3 opens the panel, while a list of 1 and 2
// leads straight to BindCurrent.
void SDKClientBase::OnGetServerListSuccess(const ServerSelectData& servers) {
    StopListeningForServers();
    const PlayerData& player = PlayerData::Instance();
    const auto other = std::ranges::find(servers.PlayerServersInfo, player.ServerID, &SelectServerInfo::ID);
    if (other == servers.PlayerServersInfo.end()) return BindCurrent();

    const Ref<UIPanelBindSelect> panel = BQUtils::OpenPanel<UIPanelBindSelect>();
    panel->DelSelect = {this, &SDKClientBase::OnSelectBindAccount};
    panel->SetCurrent(player.Account(), {.ID = player.ServerID,
                                         .Head = player.PlayerHead(),
                                         .Level = player.ChapterProgress,
                                         .HeadUrl = player.HeadURL()});
    panel->SetOther(mOtherAccount, *other);
}

// The panel answers with the chosen account, or with an empty one for a cancel. The empty case is
// tested first, so it cannot be taken for the other account by the last branch.
void SDKClientBase::OnSelectBindAccount(const std::string& account) {
    if (account.empty()) {
        FinishBind(false, "Account_BindCancel");
    } else if (account == PlayerData::Instance().Account()) {
        BindCurrent();
    } else {
        BindOther();
    }
}

void SDKClientBase::FinishBind(bool bound, const char* tipKey) {
    UIUtils::ShowLangTips(tipKey);
    mDelBindResult.Take()(bound);
}

// Every order held for the deleted account stays on the device: the server may never have taken its claim, and its
// receipt, which the SDK's cache may fail to show just now, is reported again for the account that the device goes on
// as once the cache shows it.
void SDKClientBase::OnAccountDeleted(const std::string& buttonText) {
    // With the account emptied, SDKNative::Login sees no account to be replaced and skips its
    // notice about a new one.
    PlayerData::Instance().SetAccount("");
    BQNetwork::Instance().ShutDown();
    UIUtils::ShowConfirm(BQUtils::GetLangTxt("Account_DelSucceed"), BQUtils::GetLangTxt("Account_DelSucceedTip"),
                         {this, &SDKClientBase::SDKRelogin}, {}, 1, buttonText);
}

void SDKClientBase::SDKRelogin() {
    // The hold comes before Login because a client may answer inside the call, as SDKFake does;
    // placed afterwards, it could follow its own release. It stays through the SDK's login, the
    // reconnection and the game's login, and a failed SDK login releases it early.
    PendingRequests::Instance().Hold(SDK_LOGIN, WAITING_DELAY);
    Login({this, &SDKClientBase::OnSDKLoginDone}, {this, &SDKClientBase::OnSDKLoginFail});
}

void SDKClientBase::OnSDKLoginFail(const std::string& message) {
    PendingRequests::Instance().Release(SDK_LOGIN);
    // The cause is for the log; the player is told what to do.
    Log::Warning("The SDK's login failed: {0}", message);
    UIUtils::ShowConfirm(BQUtils::GetLangTxt("Net_LoginFail"), BQUtils::GetLangTxt("Net_LoginError"),
                         {this, &SDKClientBase::SDKRelogin}, {}, 1, BQUtils::GetLangTxt("Net_Retry"));
}

void SDKClientBase::OnSDKLoginDone(const std::string& account, const std::string& token) {
    PlayerData::Instance().SetAccount(account);
    PlayerData::Instance().SetToken(token);
    // Local storage belongs to the last account used on this device. If that was A, a login as B
    // clears it and records B, while another login as A keeps it. The new name is recorded after
    // the clearing.
    if (SettingData::Instance().LastAccount() != account) {
        ProcedureInit::ClearStorage();
        SettingData::Instance().SetLastAccount(account);
    }

    BQNetwork& network = BQNetwork::Instance();
    // The usual reconnect handler is swapped for GameRelogin before the connection is dropped, so
    // that the new connection leads to a login for the new account.
    network.OnReconnected -= &ProtocolUtils::OnReconnected;
    network.OnReconnected += {this, &SDKClientBase::GameRelogin};
    network.ShutdownAndReconnect();
    // Without a server no connection ever comes, and the game's login is answered on the device.
    if (BQGame::GetSettings<GameSettings>().IsLocalTest) GameRelogin();
}

void SDKClientBase::GameRelogin() {
    ProtocolUtils::Login({this, &SDKClientBase::OnGameLoginDone});
}

// Undoes the swap made in OnSDKLoginDone: with GameRelogin still attached, a later reconnection
// would run this whole entry again. The game is entered last, with the hold released and the usual
// handler back.
void SDKClientBase::OnGameLoginDone() {
    PendingRequests::Instance().Release(SDK_LOGIN);
    BQNetwork& network = BQNetwork::Instance();
    network.OnReconnected += &ProtocolUtils::OnReconnected;
    network.OnReconnected -= {this, &SDKClientBase::GameRelogin};
    ProcedureInit::EnterGame(true);
}

}  // namespace threefold
