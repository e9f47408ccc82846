#pragma once

#include <string>

#include "framework/kernel/ProcedureManager.h"

namespace threefold {

// The first procedure: applies the saved settings, logs in through the SDK, finds the game server and logs in there.
class ProcedureInit : public ProcedureBase {
public:
    void EnterState(StateType lastState) override;
    void ExitState(StateType nextState) override;

    // Forgets the runs and the chapter page of another account or server. Nothing of that goes to the server.
    static void ClearStorage();
    // Goes home, or into the tutorial chapter while that has not been seen.
    static void EnterGame(bool force);

private:
    static constexpr const char* mReqStrLogin = "/get_login";

    void LoadEssentialRes() { OnLoadResDone(); }
    void OnLoadResDone();
    // Until the files that say who the player is can be opened.
    void WaitForPlayerFiles();
    void SDKLogin();
    void OnSDKLoginDone(const std::string& account, const std::string& token);
    void OnSDKLoginFail(const std::string& message);
    void GetServer();
    void OnGetServerFailed();
    void OnConnected();
    void AllClear() { EnterGame(false); }
};

}  // namespace threefold
