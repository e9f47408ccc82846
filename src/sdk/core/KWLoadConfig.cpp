#include "sdk/core/KWLoadConfig.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/assets/PropertyList.h"
#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "sdk/core/ConfigCipher.h"
#include "sdk/core/ConfigKeys.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWNativeInterface.h"
#include "sdk/core/KWStaticParams.h"
#include "sdk/core/SDKJson.h"
#include "sdk/debug/KWDebugMenu.h"

namespace threefold {

using namespace ConfigKeys;

namespace {

constexpr std::pair<const char*, std::string KWStaticParams::*> FIELDS[] = {
    {KEY_BunldId, &KWStaticParams::BundleID},
    {KEY_PRIVACY_URL, &KWStaticParams::PrivacyUrl},
    {KEY_Initialization, &KWStaticParams::Initialization},
    {KEY_ADJUST_ID, &KWStaticParams::AdjustToken},
    {KEY_KW_SDK_APPKEY, &KWStaticParams::ApplovinKey},
    {KEY_THINKDATA_ID, &KWStaticParams::TDAppID},
    {KEY_KW_SDK_BANNERID, &KWStaticParams::BannerAdUnitID},
    {KEY_KW_SDK_INTERID, &KWStaticParams::InterAdUnitID},
    {KEY_KW_SDK_REWARDID, &KWStaticParams::RewardAdUnitID},
    {KEY_KW_SDK_REWARD_REVIEW, &KWStaticParams::ReviewRewardUnitID},
    {KEY_KW_SDK_RENDERNATIVEID, &KWStaticParams::NativeAdUnitID},
    {KEY_KW_SDK_SPLASHID, &KWStaticParams::AppOpenAdUnitID},
    {KEY_Admob_AppID, &KWStaticParams::AdmobId},
    {KEY_SPARE_REWARD, &KWStaticParams::SpareRewardAdUnitId},
    {KEY_SPARE_INTER, &KWStaticParams::SpareInterAdUnitID},
    {KEY_TopOn_Inter, &KWStaticParams::TopOnInterAdUnitID},
    {KEY_TopOn_Reward, &KWStaticParams::TopOnRewardAdUnitID},
    {KEY_GAME_SERVICES_PROJECT_ID, &KWStaticParams::GameServicesProjectId},
};

void Apply(const std::string& key, const std::string& value) {
    KWStaticParams& params = KWStaticParams::Instance();
    for (const auto& [name, field] : FIELDS) {
        if (EqualsIgnoringCase(key, name)) params.*field = value;
    }
    if (const auto parts = Split(value, '@'); EqualsIgnoringCase(key, KEY_TopOn_AppId) && parts.size() == 2) {
        params.TopOnAppID = parts[0];
        params.TopOnAppKey = parts[1];
    }
}

ConfigCipher CipherFor(bool isSdkFile, const std::string& bundleId) {
    const SDKSettings& settings = SDKSettings::Instance();
    return {isSdkFile, isSdkFile ? settings.SdkConfigMarker : settings.AppConfigMarker, bundleId};
}

std::optional<std::string> ReadBaked(const std::string& fileName) {
    return ReadFile(Application::Current().BakedFolder() / fileName);
}

ConfigPairs LoadAndApply(ConfigPairs (*read)(const std::string&, bool), bool isSdkFile, const std::string& bundleId) {
    ConfigPairs pairs = read(CipherFor(isSdkFile, bundleId).FileName(), isSdkFile);
    KWLoadConfig::ParseConfigsInner(pairs, isSdkFile);
    return pairs;
}

ConfigPairs PairsOfPropertyList(std::string_view bytes) {
    const Json list = PropertyList::Parse(bytes).value_or(Json());
    if (!list.is_object()) throw std::runtime_error("An SDK configuration file is not a property list");
    ConfigPairs pairs;
    for (const auto& [key, json] : list.items()) {
        SDKValue value;
        FromJson(json, value);
        pairs.push_back({key, json.is_number_float() ? json.get<float>() : value});
    }
    return pairs;
}

}  // namespace

void KWLoadConfig::LoadSDKConfig(const std::string& bundleId) {
    Guarded([&] {
        ParseAndroidConfig(bundleId);
        ParseAndroidSDKConfig(bundleId);
    });
}

ConfigPairs KWLoadConfig::ParseAndroidConfig(const std::string& bundleId) {
    return LoadAndApply(KWLoadPropertiesConfig::GetKWConfig, false, bundleId);
}

ConfigPairs KWLoadConfig::ParseAndroidSDKConfig(const std::string& bundleId) {
    return LoadAndApply(KWLoadPropertiesConfig::GetKWConfig, true, bundleId);
}

ConfigPairs KWLoadConfig::ParseiOSConfig(const std::string& bundleId) {
    return LoadAndApply(KWLoadPlistConfig::GetAllFromPlist, false, bundleId);
}

ConfigPairs KWLoadConfig::ParseiOSSDKConfig(const std::string& bundleId) {
    return LoadAndApply(KWLoadPlistConfig::GetAllFromPlist, true, bundleId);
}

std::string KWLoadConfig::DecryptFileBody(std::string_view text, bool isSdkFile) {
    if (auto plain = CipherFor(isSdkFile, KWNativeInterface::Instance().GetBundleId()).Decipher(text)) return *plain;
    throw std::runtime_error(
        Format("The {0} configuration file cannot be deciphered", isSdkFile ? "SDK" : "application"));
}

void KWLoadConfig::ParseConfigsInner(const ConfigPairs& pairs, bool isSdkFile) {
    SDKParams& shown = isSdkFile ? KWDebugMenu::Instance().SdkConfigDic : KWDebugMenu::Instance().SdkDic;
    for (const auto& [key, value] : pairs) {
        Log::Info("key {0} value:{1}", key, KWDebugger::MASK);
        shown[key] = value;
        Apply(key, value.Text());
    }
}

std::string KWLoadConfig::GetConfigByKey(const std::string& key, const std::string& bundleId) {
    const ConfigPairs pairs = ParseAndroidConfig(bundleId);
    const auto found = std::ranges::find(pairs, key, &PlayerPrefPair::Key);
    return found == pairs.end() ? "" : found->Value.Text();
}

std::string KWLoadConfig::GetiOSBundleID() {
    const std::string id =
        TextOf(PropertyList::Parse(ReadLastContentFile("GoogleService-Info")).value_or(Json()), "BUNDLE_ID");
    return id.empty() ? KWNativeInterface::Instance().GetBundleId() : id;
}

SDKParams KWProperties::Load(std::string_view text) {
    SDKParams table;
    for (std::string_view line : Split(text, '\n')) {
        const auto parts = Split(line, '=');
        if (Trim(line).empty() || parts.size() > 2) continue;
        table[std::string(Trim(parts[0]))] = parts.size() == 2 ? Trim(parts[1]) : "";
    }
    return table;
}

ConfigPairs KWLoadPropertiesConfig::GetKWConfig(const std::string& fileName, bool isSdkFile) {
    return GetAllFromProperties(KWLoadConfig::DecryptFileBody(ReadBaked(fileName).value_or(""), isSdkFile));
}

ConfigPairs KWLoadPropertiesConfig::GetAllFromProperties(std::string_view plainText) {
    ConfigPairs pairs;
    for (const auto& [key, value] : KWProperties::Load(plainText)) pairs.push_back({key, value});
    return pairs;
}

ConfigPairs KWLoadPlistConfig::GetAllFromPlist(const std::string& fileName, bool isSdkFile) {
    const auto stored = ReadBaked(fileName);
    if (!stored) throw std::runtime_error(fileName + " Not Exist!");
    return PairsOfPropertyList(KWLoadConfig::DecryptFileBody(*stored, isSdkFile));
}

ConfigPairs KWLoadPlistConfig::GetAllFromXML(const std::string& name) {
    const std::string fileName = name + ".xml";
    if (ReadBaked(fileName)) return PairsOfPropertyList(Resources::Read(fileName).value_or(""));
    Log::Warning("{0} Not Exist!", name);
    return {};
}

std::string ReadLastContentFile(std::string_view namePart) {
    std::string last;
    for (const std::string& name : Resources::List("")) {
        if (name.find(namePart) != std::string::npos) last = name;
    }
    return last.empty() ? "" : Resources::Read(last).value_or("");
}

}  // namespace threefold
