#pragma once

#include <string>

#include "engine/core/Object.h"
#include "sdk/game/ISDK.h"

namespace threefold {

struct ServerSelectData;

// What the game's two SDK clients share: logging in again after the account has changed, and settling a bind conflict
// with the player.
class SDKClientBase : public Object, public ISDK {
public:
    void QuitProgram() override;
    void OpenPrivacyPolicy() override;

protected:
    // Asks which account to keep when the other one has a role on this server; else keeps the current one.
    void CheckAccountInfo(const std::string& otherAccount, Result result);
    virtual void BindCurrent() = 0;
    virtual void BindOther() = 0;
    void FinishBind(bool bound, const char* tipKey);

    // Leaves the deleted account, and logs in to a new one once the player has read the notice.
    void OnAccountDeleted(const std::string& buttonText);
    void SDKRelogin();

    std::string mOtherAccount;

private:
    void OnGetServerListSuccess(const ServerSelectData& servers);
    void OnGetServerListFailed();
    void OnSelectBindAccount(const std::string& account);

    void OnSDKLoginDone(const std::string& account, const std::string& token);
    void OnSDKLoginFail(const std::string& message);
    void GameRelogin();
    void OnGameLoginDone();

    Result mDelBindResult;
};

}  // namespace threefold
