#pragma once

#include <vector>

#include "engine/core/Delegate.h"
#include "framework/kernel/EventManager.h"
#include "framework/kernel/Singletons.h"
#include "net/wire/RequestCodes.h"

namespace threefold {

// What a sign-in gave.
struct SignInSetData {
    int Result = 0;
    int Typ = 0;
    std::vector<int> ItemList{0, 0};  // always an item id and its count
    int SignIndex = 0;
    int SignAgain = 0;
};

// Where the player stands in the sign-in calendar.
struct SignInInfoData {
    int SignIndex = 0;
    int SignAgain = 0;
    int SignToday = 0;
    int DaysMax = 0;
};

// The daily sign-in. Before any answer, as in local-test mode, its records hold their defaults.
class SignInManager : public D_MonoSingleton<SignInManager> {
public:
    static constexpr EventKey<const SignInSetData&> EVT_SET_DATA{"SignInSetData"};
    static constexpr EventKey<const SignInInfoData&> EVT_INFO_DATA{"SignInInfoData"};

    void SignInSet(SignInRewardGetType type, const Delegate<void(const SignInSetData&)>& done);
    void SignInfoGet(const Delegate<void(const SignInInfoData&)>& done);
    // Calls back with whether today's sign-in is still open.
    void SetSignRedByToday(const Delegate<void(bool)>& done);

protected:
    void Initialize() override;

private:
    SignInSetData mSignInSetData;
    SignInInfoData mSignInInfoData;
};

}  // namespace threefold
