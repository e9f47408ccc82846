/*
 * Small helpers that the SDK's managers share: stored marks and counts, secrets, save texts, time,
 * hexadecimal text and questions about the device. Values go to three separate stores,
 * preferences, credentials and the save file, and nearly all keys pass through one prefix first.
 * Times are Unix seconds, and calendar days and formatted dates are reckoned in UTC. The platform
 * and game services questions are put to the application object or the phone side at each call.
 */
#include "sdk/core/KWTools.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/crypto/Crypto.h"
#include "engine/storage/Credentials.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/SDKServices.h"

namespace threefold {
namespace {

constexpr int SECONDS_PER_DAY = 86400;
constexpr int MINIMUM_GAME_SERVICES = 213016046;

// Besides the members of the Union the list has Norway (NO), Iceland (IS) and Switzerland (CH).
// Greece stands as EL, which is also the code of the Greek language that it is compared with.
constexpr std::string_view EU_COUNTRIES[] = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR",
                                             "DE", "EL", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                                             "PL", "PT", "RO", "SK", "SI", "ES", "SE", "NO", "IS", "CH"};

Preferences& Prefs() {
    return Preferences::Instance();
}

// Keeps the SDK's entries apart from the game's own in the shared stores. With another prefix,
// values saved earlier would no longer be found.
std::string Prefixed(const std::string& key) {
    return KWTools::PLOVA_PREFIX + key;
}

std::string LanguageCode() {
    // Takes the first two characters, so a locale such as "de-DE" gives "DE".
    return ToUpper(Application::Current().SystemLocale().substr(0, 2));
}

}  // namespace

int KWTools::GetPlayerPrefsInt(const std::string& key, int fallback) {
    return Prefs().GetInt(Prefixed(key), fallback);
}

float KWTools::GetPlayerPrefsFloat(const std::string& key, float fallback) {
    return Prefs().GetFloat(Prefixed(key), fallback);
}

std::string KWTools::GetPlayerPrefsString(const std::string& key, std::string_view fallback) {
    return Prefs().GetString(Prefixed(key), fallback);
}

// The SDK's marks and counts: one that the file refuses is kept for this run and only counted anew at a later start.
void KWTools::SavePlayerPrefsInt(const std::string& key, int value) {
    (void)Prefs().SetInt(Prefixed(key), value);
}

void KWTools::SavePlayerPrefsFloat(const std::string& key, float value) {
    (void)Prefs().SetFloat(Prefixed(key), value);
}

void KWTools::SavePlayerPrefsString(const std::string& key, std::string_view value) {
    (void)Prefs().SetString(Prefixed(key), value);
}

// Kept in the credential store, not in the preferences, so HasKey and DeleteKey do not reach it.
void KWTools::SaveProtectedString(const std::string& key, std::string_view secret) {
    Credentials::Instance().Set(Prefixed(key), secret);
}

std::string KWTools::GetProtectedString(const std::string& key) {
    // A missing secret reads as an empty text, so the two cannot be told apart.
    return Credentials::Instance().Get(Prefixed(key)).value_or("");
}

void KWTools::SaveTimestamp(const std::string& key) {
    SavePlayerPrefsInt(key, static_cast<int>(KWTimeTools::GetCurrentTimestamp()));
}

// The result includes this call: a stored 4 is saved and returned as 5.
int KWTools::CountUp(const std::string& key) {
    const int count = GetPlayerPrefsInt(key) + 1;
    SavePlayerPrefsInt(key, count);
    return count;
}

bool KWTools::HasKey(const std::string& key) {
    return Prefs().HasKey(Prefixed(key));
}

void KWTools::DeleteKey(const std::string& key) {
    (void)Prefs().DeleteKey(Prefixed(key));  // as a mark above
}

// Asking also sets the mark, so a second call with the same key gives false. The key is used
// without the prefix, so HasKey and DeleteKey, which add it, look at a different entry.
bool KWTools::IfFirstCheckPlayerPrefs(const std::string& key) {
    const bool first = Prefs().GetInt(key) == 0;
    (void)Prefs().SetInt(key, 1);  // as a mark above
    return first;
}

bool KWTools::IsRemoveAds() {
    return GetPlayerPrefsInt(Remove_Ads) == 1;
}

void KWTools::SetRemoveAds() {
    SavePlayerPrefsInt(Remove_Ads, 1);
}

KWRevenueAdsType KWTools::GetMaxRevenue(double secondNetwork, double spareUnit, double mainUnit, double webAd) {
    using enum KWRevenueAdsType;
    using Bid = std::pair<double, KWRevenueAdsType>;
    // The order decides ties, because max_element returns the first of equal bids. With 2.5 for
    // both the main and the spare unit, the main one wins. Null leads with 0, so it is the answer
    // when no bid is above zero.
    const Bid bids[] = {{0, Null}, {mainUnit, Max}, {spareUnit, MaxSpare}, {secondNetwork, Topon}, {webAd, H5}};
    return std::ranges::max_element(bids, {}, &Bid::first)->second;
}

std::string KWTools::SwitchNetworkFirmId(int firmId) {
    switch (firmId) {
        case 1:
            return "Facebook";
        case 2:
            return "Admob";
        case 6:
            return "Mintegral";
        case 66:
            return "TopOnADX";
        default:
            // An id that is not listed gives an empty name, which callers have to expect.
            return "";
    }
}

int KWTools::GetRandomInt() {
    return Random::Range(0, 100);
}

SDKParams KWTools::JsonToDictionary(std::string_view json) {
    // A text that cannot be parsed gives an empty dictionary, the same as "{}" does.
    return ParseJson<SDKParams>(json).value_or(SDKParams{});
}

std::optional<bool> KWTools::ParseFlag(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    // There are three outcomes: " TRUE " gives true, "false" gives false, and any other text, "1"
    // included, gives no value, so the caller can choose its own default.
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

bool KWTools::IsChinese() {
    // Looks at the language alone, so simplified and traditional Chinese both count, whatever the
    // region.
    return LanguageCode() == "ZH";
}

// The language stands in for the country, so Swedish (SV) does not count although Sweden (SE) is listed.
bool KWTools::IsUserFromEUCountry() {
    const std::string code = LanguageCode();
    KWDebugger::LogDebug("LanguageCode:{0}", code);
    return std::ranges::count(EU_COUNTRIES, code) > 0;
}

bool KWTools::IsAndroid() {
    return Application::Current().Platform() == RuntimePlatform::Android;
}

bool KWTools::IsApple() {
    return Application::Current().Platform() == RuntimePlatform::IPhone;
}

std::string KWTools::PlatformName() {
    // Every platform other than the two phones is named "Editor".
    return IsAndroid() ? "Android" : IsApple() ? "IPhone" : "Editor";
}

std::string KWTools::DeviceUniqueIdentifier() {
    constexpr auto key = "DeviceUniqueIdentifier";
    // Made once from 16 random bytes, which is 32 hexadecimal digits, and then kept. It is not
    // derived from the hardware, so deleting the key leads to a new id.
    if (!HasKey(key)) SavePlayerPrefsString(key, crypto::ToHex(crypto::RandomBytes(16)));
    return GetPlayerPrefsString(key);
}

int KWTools::GetAndroidVersionCode() {
    return SDKServices::Get().Phone.VersionCode();
}

std::string KWEasySaveManager::LoadSimpleData(const std::string& key, const std::string& fallback) const {
    return SaveFile::Instance().LoadText(Prefixed(key)).value_or(fallback);
}

void KWEasySaveManager::SaveSimpleData(const std::string& key, const std::string& text) {
    // The save file writes a refused one again, and the game tells the player meanwhile.
    (void)SaveFile::Instance().SaveText(Prefixed(key), text);
}

std::int64_t KWTimeTools::GetCurrentTimestamp() {
    return Time::UnixSeconds();
}

SDKValue::DateTime KWTimeTools::Now() {
    return SDKValue::DateTime(std::chrono::seconds(GetCurrentTimestamp()));
}

float KWTimeTools::RealtimeSinceStartup() {
    return static_cast<float>(Time::RealSinceStart());
}

// Counts the UTC midnights between the two times, not spans of 24 hours: from 86399 to 86400 is 1
// day, from 86400 to 172799 is 0. The result is negative when `to` lies on an earlier day.
int KWTimeTools::GetDaysBetweenTimestamps(std::int64_t from, std::int64_t to) {
    const auto date = [](std::int64_t timestamp) {
        // Rounds down rather than towards zero, so times before 1970 also fall on the right date.
        return std::chrono::floor<std::chrono::days>(std::chrono::seconds(timestamp));
    };
    return static_cast<int>((date(to) - date(from)).count());
}

std::int64_t KWTimeTools::GetSecondBetweenTimestamps(std::int64_t from, std::int64_t to) {
    // Gives whole calendar days in seconds, so 86399 to 86400 yields 86400. The widening comes
    // before the product, since 25000 days would already exceed a 32-bit int.
    return std::int64_t{GetDaysBetweenTimestamps(from, to)} * SECONDS_PER_DAY;
}

std::string KWTimeTools::FormatDateTime(std::int64_t timestamp, const std::string& format) {
    const std::time_t time = timestamp;
    std::tm utc{};
    char text[256];
    // `format` is a strftime pattern. When the time cannot be converted, or the result with its
    // final null does not fit the buffer, the length is 0 and the text comes back empty.
    return {text, gmtime_r(&time, &utc) ? std::strftime(text, sizeof text, format.c_str(), &utc) : 0};
}

std::string KWConvertUtils::BytesToHexString(std::string_view bytes, bool upperCase) {
    return upperCase ? ToUpper(crypto::ToHex(bytes)) : crypto::ToHex(bytes);
}

std::string KWConvertUtils::HexStringToBytes(std::string_view text) {
    // Blank input is accepted as no bytes; other text that is not hexadecimal throws, so callers
    // have to be ready for that.
    if (IsSpace(text)) return "";
    if (auto bytes = crypto::FromHex(text)) return *bytes;
    throw std::invalid_argument("The text is not hexadecimal.");
}

int KWConvertUtils::HexToDec(char digit) {
    // The place in the table is the value, and a character that the table lacks throws instead of
    // yielding a number.
    const auto value = HEX_DIGITS_UPPER.find(digit);
    if (value == std::string_view::npos) throw std::invalid_argument("The character is no hexadecimal digit.");
    return static_cast<int>(value);
}

bool KWGoogleServerUtils::IsGooglePlayServicesAvailable() {
    // Only status 0 means available; every other status counts as not.
    return SDKServices::Get().Phone.GameServicesStatus(MINIMUM_GAME_SERVICES) == 0;
}

}  // namespace threefold
