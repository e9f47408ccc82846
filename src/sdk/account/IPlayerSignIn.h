/*
 * Declares the platform sign-in as one abstract call that hands its outcome, with the player's
 * details, to a callback instead of returning it.
 */
#pragma once

#include <string>

#include "engine/core/Delegate.h"

namespace threefold {

struct SignInResult {
    bool Success = false;
    std::string Status;
    std::string PlayerId;
    std::string DisplayName;
    std::string ImageUrl;
};

// The platform's player sign-in.
class IPlayerSignIn {
public:
    enum class Mode { Interactive, Silent };

    virtual ~IPlayerSignIn() = default;
    virtual void SignIn(Mode mode, Delegate<void(const SignInResult&)> done) = 0;
};

}  // namespace threefold
