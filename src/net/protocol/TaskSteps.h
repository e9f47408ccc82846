#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/kernel/Singletons.h"

namespace threefold {

// The task steps that the server has yet to count. The server takes a request that comes right after a login with the
// bytes of one that it answered before for that one's repeat, and equal steps are common, so one step is out at a
// time, and only that one goes again when a login ends. The steps made meanwhile wait, summed by task, until the
// reply to the server's ping after the login, or the answer to a question asked after it, shows that the requests sent
// again are through.
class TaskSteps : public NormalSingleton<TaskSteps> {
public:
    struct Step {
        std::uint32_t Typ = 0;
        int ConditionID = 0;
        int Amount = 0;
        Action Counted = {};  // once the server has answered
    };

    void Add(const Step& step);
    // As a login begins.
    void Hold();
    // After the login's last answer.
    void OnLoginEnded();
    // After the reply to a ping has gone out.
    void OnPingAnswered();
    // As the account is forgotten, with its unanswered requests.
    void Clear();

private:
    enum class Gate { Open, Held, AfterLogin };

    void Send();
    void AskWhetherThrough();
    void OnAnswered();
    void OnThrough();
    void Open();

    // The first one is out when mIsOut is set.
    std::vector<Step> mSteps;
    bool mIsOut = false;
    bool mIsAsking = false;
    bool mHasLoggedIn = false;
    Gate mGate = Gate::Open;
};

}  // namespace threefold
