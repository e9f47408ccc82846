#pragma once

// The keys of the two configuration files, misspellings included.
namespace threefold::ConfigKeys {

constexpr auto KEY_PRIVACY_URL = "bqa_url_privacy";
constexpr auto KEY_Initialization = "Initialization";
constexpr auto KEY_AppName = "app_name";
constexpr auto KEY_BunldId = "package_name";
constexpr auto KEY_THINKDATA_ID = "ss_app_id";
constexpr auto KEY_ADJUST_ID = "adjust_id";
constexpr auto KEY_TopOn_AppId = "ad_appid";
constexpr auto KEY_TopOn_Reward = "AD_Reward";
constexpr auto KEY_TopOn_Inter = "AD_Inter";
constexpr auto KEY_Admob_AppID = "admob_id";
constexpr auto KEY_KW_SDK_APPKEY = "ad_appkey";
constexpr auto KEY_KW_SDK_INTERID = "ad_interstital_id";
constexpr auto KEY_KW_SDK_REWARDID = "ad_reward_id";
constexpr auto KEY_KW_SDK_REWARD_REVIEW = "ad_reward_id_review";
constexpr auto KEY_KW_SDK_SPLASHID = "ad_splash_id";
constexpr auto KEY_KW_SDK_NATIVEID = "ad_templete_natvie_id";
constexpr auto KEY_KW_SDK_RENDERNATIVEID = "ad_render_native_id";
constexpr auto KEY_KW_SDK_BANNERID = "ad_banner_id";
constexpr auto KEY_KW_SDK_NATIVEBANNERID = "ad_native_banner_id";
constexpr auto KEY_KW_SDK_NATIVESPLASHID = "ad_native_splash_id";
constexpr auto KEY_SPARE_REWARD = "SpareRewardAdUnitId";
constexpr auto KEY_SPARE_INTER = "SpareInterAdUnitID";
constexpr auto KEY_GAME_SERVICES_PROJECT_ID = "GameServicesProjectId";

}  // namespace threefold::ConfigKeys
