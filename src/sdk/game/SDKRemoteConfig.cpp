/*
 * Answers what a remote key is worth by default, from one constant table that the three typed
 * getters search through a shared template.
 */
#include "sdk/game/SDKRemoteConfig.h"

#include <array>
#include <string_view>
#include <utility>
#include <variant>

namespace threefold {
namespace {

using namespace std::string_view_literals;
using Default = std::variant<std::string_view, int, bool>;

// A key without a row still compiles and reads as T{}.
constexpr std::array<std::pair<SDKRemoteKey, Default>, 5> ConfigDic{{
    {SDKRemoteKey::TestVer, ""sv},
    {SDKRemoteKey::IsIAPOn, false},
    {SDKRemoteKey::InMaintenance, false},
    {SDKRemoteKey::MaintenanceInfo, "停服维护中，请稍后尝试！"sv},
    {SDKRemoteKey::UpdateInfo, "发现新版本，即将重启游戏……"sv},
}};

template <class T>
T DefaultOf(SDKRemoteKey key) {
    for (const auto& [name, value] : ConfigDic) {
        // The kind is checked first because std::get throws on a mismatch: IsIAPOn asked for as
        // int matches by name but holds a bool, so the loop runs out and 0 is returned.
        if (name == key && std::holds_alternative<T>(value)) return std::get<T>(value);
    }
    return T{};
}

}  // namespace

std::string SDKRemoteConfig::DefaultStr(SDKRemoteKey key) {
    return std::string(DefaultOf<std::string_view>(key));
}

int SDKRemoteConfig::DefaultInt(SDKRemoteKey key) {
    return DefaultOf<int>(key);
}

bool SDKRemoteConfig::DefaultBool(SDKRemoteKey key) {
    return DefaultOf<bool>(key);
}

}  // namespace threefold
