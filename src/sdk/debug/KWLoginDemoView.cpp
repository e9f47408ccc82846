#include "sdk/debug/KWLoginDemoView.h"

#include "engine/canvas/Text.h"
#include "engine/core/Strings.h"
#include "engine/scene/ComponentClass.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWSDKManager.h"
#include "sdk/debug/KWToast.h"

namespace threefold {
namespace {

KWSDKManager& Sdk() {
    return KWSDKManager::Instance();
}

void LogResult(const char* what, auto status, const std::string& message, const UserInfo& user,
               const std::vector<std::string>& ids) {
    Log::Info("{0} status:{1} type:{2} msg:{3} user:{4} ids:{5}", what, status, user.loginType, message, user.userID,
              Join(ids, ","));
}

}  // namespace

REGISTER_COMPONENT(KWLoginDemoView)

void KWLoginDemoView::OpenWithLoginScreen(bool withLoginScreen) {
    hasLoginScreen = withLoginScreen;
    RefershBindBtns();
    ShowOnly(hasLoginScreen ? mLoginScreenView : mNoLoginScreenView);
    if (!hasLoginScreen) return;
    for (KWLoginType channel : Sdk().AvailableLoginChannelList()) KWDebugger::LogDebug("Login channel: {0}", channel);
}

void KWLoginDemoView::ShowOnly(const Node* view) {
    GetNode()->SetActive(true);
    for (const Ref<Node>& each : {mLoginScreenView, mNoLoginScreenView, mGameView}) each->SetActive(each == view);
}

void KWLoginDemoView::Login(KWLoginType type) {
    Sdk().Login(type, {this, &KWLoginDemoView::OnLogin});
}

void KWLoginDemoView::Bind(KWLoginType type) {
    Sdk().BindAccount(type, {this, &KWLoginDemoView::OnBind});
}

void KWLoginDemoView::ForceBind(std::size_t index) {
    if (index < userIDs.size()) Sdk().ForceBindAccount(userIDs[index], {this, &KWLoginDemoView::OnBind});
}

void KWLoginDemoView::ButtonEvent_AutoLogin() {
    Sdk().AutoLogin();
}

void KWLoginDemoView::ButtonEvent_Logout() {
    Sdk().Logout();
}

void KWLoginDemoView::ButtonEvent_DeleteAccount() {
    Sdk().DeleteAccount([](KWDeleteStatus status, const std::string& message) {
        KWDebugger::LogDebug("Delete account callback status:{0} {1}", status, message);
    });
}

void KWLoginDemoView::ButtonEvent_GetCurrentAccount() {
    SetCurrAccountText();
    KWDebugger::LogDebug("Current account: {0}", currAccountText->GetText());
}

void KWLoginDemoView::OnLogin(const LoginInfo& login) {
    LogResult("Login", login.loginStatus, login.loginMsg, login.userInfo, login.userIDs);
    mLastLogin = login.Succeeded() ? login.userInfo : UserInfo{};
    if (!login.Succeeded()) {
        KWToast::ShowToast("登陆失败:" + login.loginMsg);
        return OpenWithLoginScreen(hasLoginScreen);
    }
    EnterGame();
    KWToast::ShowToast("登陆成功");
    SetCurrAccountText();
    RefershBindBtns();
}

void KWLoginDemoView::OnBind(const BindInfo& bind) {
    LogResult("Bind", bind.bindStatus, bind.bindMsg, bind.userInfo, bind.userIDs);
    if (bind.bindStatus == KWBindAccountStatus::BIND_CODE_SELECT) {
        userIDs = bind.userIDs;
        ShowBindButtons(false, true);
        SetBindAccountText();
    } else if (!bind.Succeeded()) {
        KWToast::ShowToast("绑定失败 " + bind.bindMsg);
    } else if (bind.userInfo.userID != mLastLogin.userID) {
        KWToast::ShowToast("切换账号");
    } else {
        ShowBindButtons(false, false);
        SetBindAccountText();
        KWToast::ShowToast("绑定成功");
    }
}

void KWLoginDemoView::ShowBindButtons(bool bind, bool force) {
    bindAccountGP->SetActive(bind);
    bindAccountPGS->SetActive(bind);
    if (!bind) bindAccountApple->SetActive(false);
    forceBind01->SetActive(force);
    forceBind02->SetActive(force);
}

void KWLoginDemoView::RefershBindBtns() {
    if (const auto& user = Sdk().GetCurrAccountInfo())
        ShowBindButtons(user->loginType == KWLoginType::LOGIN_BY_GUESTER, false);
}

void KWLoginDemoView::SetCurrAccountText() {
    if (const auto& user = Sdk().GetCurrAccountInfo())
        currAccountText->SetText(Format("UserID : {0} , loginType : {1}", user->userID, user->loginType));
}

void KWLoginDemoView::SetBindAccountText() {
    bindAccountText->SetText(userIDs.size() == 2 ? Format("UserID1 : {0} , UserID2 : {1}", userIDs[0], userIDs[1])
                                                 : "null");
}

}  // namespace threefold
