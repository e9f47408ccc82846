#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace threefold {

// The numbers are the back end's user types.
enum class KWLoginType {
    LOGIN_BY_GUESTER = 0,
    LOGIN_BY_EMAIL = 1,
    LOGIN_BY_GOOGLE = 2,
    LOGIN_BY_FACEBOOK = 3,
    LOGIN_BY_Apple = 4,
    LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES = 9,
    LOGIN_BY_GAMECENTER = 10,
    LOGIN_BY_AUTO = 100,
    LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO = 101,
    LOGIN_BY_GAMECENTER_AUTO = 102,
};
BOOST_DESCRIBE_ENUM(KWLoginType, LOGIN_BY_GUESTER, LOGIN_BY_EMAIL, LOGIN_BY_GOOGLE, LOGIN_BY_FACEBOOK, LOGIN_BY_Apple,
                    LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES, LOGIN_BY_GAMECENTER, LOGIN_BY_AUTO,
                    LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO, LOGIN_BY_GAMECENTER_AUTO)

enum class KWLoginStatus { LOGIN_STATUS_FAILED = -1, LOGIN_STATUS_SUCC, LOGIN_STATUS_CANCEL, LOGIN_STATUS_NO_CACHE };
BOOST_DESCRIBE_ENUM(KWLoginStatus, LOGIN_STATUS_FAILED, LOGIN_STATUS_SUCC, LOGIN_STATUS_CANCEL, LOGIN_STATUS_NO_CACHE)

enum class KWBindAccountStatus { BIND_CODE_FAILED = -1, BIND_CODE_SUCC, BIND_CODE_CANCEL, BIND_CODE_SELECT };
BOOST_DESCRIBE_ENUM(KWBindAccountStatus, BIND_CODE_FAILED, BIND_CODE_SUCC, BIND_CODE_CANCEL, BIND_CODE_SELECT)

enum class KWBindType { NO_FORCE, FORCE };

enum class KWDeleteStatus { DELETE_ACCOUNT_FAILED = -1, DELETE_ACCOUNT_SUCC, DELETE_ACCOUNT_CANCEL };
BOOST_DESCRIBE_ENUM(KWDeleteStatus, DELETE_ACCOUNT_FAILED, DELETE_ACCOUNT_SUCC, DELETE_ACCOUNT_CANCEL)

// A user of a sign-in service or of the SDK's back end.
struct UserInfo {
    KWLoginType loginType = KWLoginType::LOGIN_BY_GUESTER;
    std::string userID{};
    std::string token{};
    std::string email{};
    std::string nickName{};
    std::string photoUrl{};
    // 1 when this login created the account.
    int firstLogin = 0;

    void ClearData() { *this = {.loginType = loginType}; }
};

struct LoginInfo {
    KWLoginStatus loginStatus = KWLoginStatus::LOGIN_STATUS_FAILED;
    std::string loginMsg{};
    UserInfo userInfo{};
    // Two ids when the automatic bind met another account.
    std::vector<std::string> userIDs{};

    bool Succeeded() const { return loginStatus == KWLoginStatus::LOGIN_STATUS_SUCC; }
};

struct BindInfo {
    KWBindAccountStatus bindStatus = KWBindAccountStatus::BIND_CODE_FAILED;
    std::string bindMsg{};
    UserInfo userInfo{};
    // Two ids mean that the identity already belongs to another account.
    std::vector<std::string> userIDs{};
    // A failure whose answer never came: the back end may have bound the identity all the same, which the next sign-in
    // tells.
    bool isUnanswered = false;
    // A failure before the back end was asked: nobody signed in to the platform, so there was no identity to bind.
    bool isSignedOut = false;

    bool Succeeded() const { return bindStatus == KWBindAccountStatus::BIND_CODE_SUCC; }
};

using LoginCallback = Delegate<void(const LoginInfo&)>;
using BindCallback = Delegate<void(const BindInfo&)>;
using DeleteCallback = Delegate<void(KWDeleteStatus, const std::string&)>;

}  // namespace threefold
