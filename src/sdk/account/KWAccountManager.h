#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/account/AccountTypes.h"
#include "sdk/account/IPlayerSignIn.h"
#include "sdk/core/KWSingleton.h"

namespace threefold {

struct ServerBackBindInfo;
struct ServerBackLoginInfo;

// The player's account on the SDK's back end: login, binding to a sign-in identity, logout and deletion.
class KWAccountManager : public KWSingleton<KWAccountManager> {
public:
    void Login(KWLoginType type, LoginCallback callback);
    void AutoLogin(LoginCallback callback);
    bool IsCanAutoLogin() const;
    KWLoginType GetAccountType() const;
    // The remotely offered ways to log in; a piece that is not a whole number is skipped.
    std::vector<KWLoginType> AvailableLoginChannelList() const;

    // Binds the stored account, or with FORCE moves the identity to `userId`. When that is another account, the device
    // goes on as it, and so do the orders that it holds for the stored one: the game's, `heldOrders`, and the SDK's.
    void BindAccount(KWLoginType type, KWBindType isForce, const std::string& userId, BindCallback callback,
                     std::vector<std::string> heldOrders = {});
    void Logout(const Action& callback);
    void DeleteAccount(DeleteCallback callback);

    // Empty until a back-end login or bind has succeeded.
    const std::optional<UserInfo>& GetCurrUserInfo() const { return CurrUserInfo; }

    static const char* GetLoginTypeString(KWLoginType type);

private:
    void LoginAsGuest();
    void LoginAutomatically();
    void SignIn(IPlayerSignIn::Mode mode, LoginCallback callback);
    void ThirdLoginCallback(const LoginInfo& signIn);
    void LoginByServer(const UserInfo& user);
    void ServerLoginCallback(int status, const std::string& msg, const ServerBackLoginInfo& data);
    void BindAfterLogin(const LoginInfo& login);

    void ThirdLoginCallbackForBind(const LoginInfo& signIn);
    void BindByServer(const UserInfo& identity, const std::string& userId);
    void ServerBindCallback(const UserInfo& identity, int status, const std::string& msg,
                            const ServerBackBindInfo& data);

    void BecomeUser(const UserInfo& user);

    std::optional<UserInfo> CurrUserInfo;
    LoginCallback mLoginResultCallback;
    // The next back-end login is a stored guest's and is followed by a silent bind.
    bool IsAutoBind = false;
    KWBindType currBindType = KWBindType::NO_FORCE;
    std::string currUserID;
    BindCallback currBindAccountCallback;
    std::vector<std::string> currHeldOrders;
    // Whether the bind under way moves the orders that the device holds, and whether one that did went unanswered since
    // the last sign-in: that one may have gone through, so a later refusal does not tell that the orders stayed.
    bool currBindMovesOrders = false;
    bool isMoveUnanswered = false;
    LoginInfo mForceLoginInfo;
};

}  // namespace threefold
