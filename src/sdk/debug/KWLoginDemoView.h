#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "sdk/account/AccountTypes.h"

namespace threefold {

class Text;

// The sample scene's view for trying logins and binds.
class KWLoginDemoView : public Component {
    COMPONENT(KWLoginDemoView, Component, mLoginScreenView, mNoLoginScreenView, mGameView, bindAccountGP,
              bindAccountApple, bindAccountPGS, forceBind01, forceBind02, currAccountText, bindAccountText,
              ButtonEvent_GuestLogin, ButtonEvent_GoogleLogin, ButtonEvent_FBLogin, ButtonEvent_AppleLogin,
              ButtonEvent_PGSLogin, ButtonEvent_PGSAutoLogin, ButtonEvent_GameCenterLogin,
              ButtonEvent_GameCenterAutoLogin, ButtonEvent_BindGPAccount, ButtonEvent_BindAppleAccount,
              ButtonEvent_BindPGSAccount, ButtonEvent_ForceBindAccount01, ButtonEvent_ForceBindAccount02,
              ButtonEvent_Back, ButtonEvent_AutoLogin, ButtonEvent_Logout, ButtonEvent_DeleteAccount,
              ButtonEvent_GetCurrentAccount)

public:
    void OpenWithLoginScreen(bool withLoginScreen);
    void EnterGame() { ShowOnly(mGameView); }

private:
    void ButtonEvent_GuestLogin() { Login(KWLoginType::LOGIN_BY_GUESTER); }
    void ButtonEvent_GoogleLogin() { Login(KWLoginType::LOGIN_BY_GOOGLE); }
    void ButtonEvent_FBLogin() { Login(KWLoginType::LOGIN_BY_FACEBOOK); }
    void ButtonEvent_AppleLogin() { Login(KWLoginType::LOGIN_BY_Apple); }
    void ButtonEvent_PGSLogin() { Login(KWLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES); }
    void ButtonEvent_PGSAutoLogin() { Login(KWLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO); }
    void ButtonEvent_GameCenterLogin() { Login(KWLoginType::LOGIN_BY_GAMECENTER); }
    void ButtonEvent_GameCenterAutoLogin() { Login(KWLoginType::LOGIN_BY_GAMECENTER_AUTO); }
    void ButtonEvent_BindGPAccount() { Bind(KWLoginType::LOGIN_BY_GOOGLE); }
    void ButtonEvent_BindAppleAccount() { Bind(KWLoginType::LOGIN_BY_Apple); }
    void ButtonEvent_BindPGSAccount() { Bind(KWLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES); }
    void ButtonEvent_ForceBindAccount01() { ForceBind(0); }
    void ButtonEvent_ForceBindAccount02() { ForceBind(1); }
    void ButtonEvent_Back() { GetNode()->SetActive(false); }
    void ButtonEvent_AutoLogin();
    void ButtonEvent_Logout();
    void ButtonEvent_DeleteAccount();
    void ButtonEvent_GetCurrentAccount();

    void Login(KWLoginType type);
    void Bind(KWLoginType type);
    void ForceBind(std::size_t index);
    void OnLogin(const LoginInfo& login);
    void OnBind(const BindInfo& bind);

    void ShowOnly(const Node* view);
    void ShowBindButtons(bool bind, bool force);
    void RefershBindBtns();
    void SetCurrAccountText();
    void SetBindAccountText();

    Ref<Node> mLoginScreenView, mNoLoginScreenView, mGameView;
    Ref<Node> bindAccountGP, bindAccountApple, bindAccountPGS;
    Ref<Node> forceBind01, forceBind02;
    Ref<Text> currAccountText, bindAccountText;
    bool hasLoginScreen = false;
    UserInfo mLastLogin;
    // The two accounts of a bind conflict.
    std::vector<std::string> userIDs;
};

}  // namespace threefold
