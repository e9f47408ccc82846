#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Strings.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/core/KWSingleton.h"
#include "sdk/core/SDKValue.h"

namespace threefold {

// The SDK's stored values, which all carry its prefix, and its small decisions.
class KWTools {
public:
    static constexpr auto PLOVA_PREFIX = "Plova_";
    // Ends up with the prefix twice.
    static constexpr auto Remove_Ads = "Plova__RemoveAds";
    static constexpr auto FIRST_TIME_OPEN_GAME = "first_time_open_game";
    static constexpr auto APP_TIME_OPEN_GAME = "app_time_open_game";
    static constexpr auto APP_PLAY_TIME = "app_play_time";
    static constexpr auto DEVICE_ID = "DeviceID";
    static constexpr auto USER_ID = "UserID";
    // The back end's token of the user signed in, a protected string: it proves to the back end that a request is
    // that user's.
    static constexpr auto USER_TOKEN = "Token";
    static constexpr auto USER_TYPE = "UserType";
    static constexpr auto PAY_TIME = "PAY_TIME";
    static constexpr auto REWARD_PLAY_COUNT = "REWARD_PLAY_COUNT";
    static constexpr auto INTER_PLAY_COUNT = "INTER_PLAY_COUNT";

    static int GetPlayerPrefsInt(const std::string& key, int fallback = 0);
    static float GetPlayerPrefsFloat(const std::string& key, float fallback = 0);
    static std::string GetPlayerPrefsString(const std::string& key, std::string_view fallback = {});
    static void SavePlayerPrefsInt(const std::string& key, int value);
    static void SavePlayerPrefsFloat(const std::string& key, float value);
    static void SavePlayerPrefsString(const std::string& key, std::string_view value);
    // Sealed with the device's key. An empty secret removes the entry.
    static void SaveProtectedString(const std::string& key, std::string_view secret);
    // Empty when there is none.
    static std::string GetProtectedString(const std::string& key);
    // Stores the current Unix time.
    static void SaveTimestamp(const std::string& key);
    // Adds 1 and gives the new count.
    static int CountUp(const std::string& key);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // True for exactly the first call with a key on this device. The key gets no prefix.
    static bool IfFirstCheckPlayerPrefs(const std::string& key);

    static bool IsRemoveAds();
    static void SetRemoveAds();
    // Only a figure above 0 wins; a tie goes to the main unit, the spare unit, the second network, in that order.
    static KWRevenueAdsType GetMaxRevenue(double secondNetwork, double spareUnit, double mainUnit, double webAd);
    static std::string SwitchNetworkFirmId(int firmId);

    // From 0 to 99.
    static int GetRandomInt();
    static SDKParams JsonToDictionary(std::string_view json);
    // "true" or "false" in any case.
    static std::optional<bool> ParseFlag(std::string_view text);

    static bool IsChinese();
    static bool IsUserFromEUCountry();
    static bool IsAndroid();
    static bool IsApple();
    static std::string PlatformName();
    // Random, and the same in every run on this device.
    static std::string DeviceUniqueIdentifier();
    static std::string GetVersionCode() { return ""; }
    static int GetAndroidVersionCode();
};

// The SDK's texts in the save file.
class KWEasySaveManager : public KWSingleton<KWEasySaveManager> {
public:
    std::string LoadSimpleData(const std::string& key, const std::string& fallback) const;
    void SaveSimpleData(const std::string& key, const std::string& text);
};

// Time stamps are Unix seconds, and dates are those of UTC.
class KWTimeTools {
public:
    static std::int64_t GetCurrentTimestamp();
    static SDKValue::DateTime Now();
    static float RealtimeSinceStartup();
    // From date to date: the times of day play no part.
    static int GetDaysBetweenTimestamps(std::int64_t from, std::int64_t to);
    static std::int64_t GetSecondBetweenTimestamps(std::int64_t from, std::int64_t to);
    // The format is that of strftime.
    static std::string FormatDateTime(std::int64_t timestamp, const std::string& format);
};

class KWConvertUtils {
public:
    static constexpr std::string_view HEX_DIGITS_UPPER = "0123456789ABCDEF";
    static constexpr std::string_view HEX_DIGITS_LOWER = "0123456789abcdef";

    static std::string BytesToHexString(std::string_view bytes, bool upperCase);
    // Both throw std::invalid_argument for what is no digit; HexToDec knows only capital letters.
    static std::string HexStringToBytes(std::string_view text);
    static int HexToDec(char digit);
    static bool IsSpace(std::string_view text) { return Trim(text).empty(); }
};

class KWGoogleServerUtils {
public:
    static bool IsGooglePlayServicesAvailable();
};

class KWExtensions {
public:
    // Appends the entries whose keys the map does not have yet.
    template <class Map>
    static void AddIfNotExists(Map& map, const std::type_identity_t<Map>& entries) {
        for (const auto& [key, value] : entries) {
            if (!map.contains(key)) map[key] = value;
        }
    }
};

}  // namespace threefold
