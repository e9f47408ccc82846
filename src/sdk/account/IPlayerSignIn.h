#pragma once

#include <string>

#include "engine/core/Delegate.h"

namespace threefold {

struct SignInResult {
    bool success = false;
    std::string status;
    std::string playerId;
    std::string displayName;
    std::string imageUrl;
};

// The platform's player sign-in.
class IPlayerSignIn {
public:
    enum class Mode { Interactive, Silent };

    virtual ~IPlayerSignIn() = default;
    virtual void SignIn(Mode mode, Delegate<void(const SignInResult&)> done) = 0;
};

}  // namespace threefold
