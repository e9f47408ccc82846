#pragma once

// The SDK's fixed texts: remote keys and defaults, event names, parameter keys and stored keys.
namespace threefold::KWInnerStaticSting {

// Remote keys, their defaults and stored keys
constexpr auto KW_AD_PERSONALIZATION = "ad_personalization";
constexpr auto KW_AD_USER_DATA = "ad_user_data";
constexpr auto KW_RV_Show_Time = "KW_RV_Show_Time";
constexpr auto KW_BIDDING_SWITCH = "BIDDING_SWITCH";
constexpr auto KW_BIDDING_SWITCH_DEFAULT = "0";
constexpr auto KW_ENABLE_LOG = "KW_ENABLE_LOG";
constexpr auto KW_ADLoading_Time = "AdLoading_Time";
constexpr int KW_ADLoading_Time_Default = 0;
constexpr auto KW_IV_Fill = "IV_Fill";
constexpr auto KW_IV_Fill_DefaultValue = "0";

// Purchase set-up and cache events
constexpr auto KW_IAP_Button_Click_Game = "IAP_Button_Click_Game";
constexpr auto KW_PURCHASE_INIT = "Purchase_Init";
constexpr auto KW_CLIENT_FINISH_CHANNEL = "Client_Finish_Channel";
constexpr auto KW_CACHE_ORDER = "IAP_Cache_Order";
constexpr auto KW_CHECKING_ORDER = "IAP_Checking_Order";

// Save-file keys of the attribution result
constexpr auto KW_ADJUST_NETWORK = "ADJUST_NETWORK";
constexpr auto KW_ADJUST_CAMPAIGN = "ADJUST_CAMPAIGN";
constexpr auto KW_ADJUST_ADGROUP = "ADJUST_ADGROUP";
constexpr auto KW_ADJUST_CREATIVE = "ADJUST_CREATIVE";

// Rewarded videos
constexpr auto KW_RV_Start_Load = "RV_Start_Load";
constexpr auto KW_Ad_Impression = "ad_impression";
constexpr auto KW_RV_Loaded = "RV_Loaded";
constexpr auto KW_Time = "Time";
constexpr auto KW_RV_Fail_Loaded = "RV_Fail_Loaded";
constexpr auto KW_RV_Button_Show = "RV_Button_Show";
constexpr auto KW_RV_Button_Click = "RV_Button_Click";
constexpr auto KW_RV_AchieveShow_Match = "RV_AchieveShow_Match";
constexpr auto KW_RV_Show = "RV_Show";
constexpr auto KW_RV_LoadingShow = "RV_LoadingShow";
constexpr auto KW_RV_LoadingClose = "RV_LoadingClose";
constexpr auto KW_RV_ShowFail = "RV_ShowFail";
constexpr auto KW_RV_ShowFail_Not_Ready = "RV_ShowFail_Not_Ready";

// Interstitials
constexpr auto KW_IV_Start_Load = "IV_Start_Load";
constexpr auto KW_IV_Loaded = "IV_Loaded";
constexpr auto KW_IV_Fail_Loaded = "IV_Fail_Loaded";
constexpr auto KW_IV_Show = "IV_Show";
constexpr auto KW_IV_LoadingShow = "IV_LoadingShow";
constexpr auto KW_IV_LoadingClose = "IV_LoadingClose";
constexpr auto KW_IV_ShowFail = "IV_ShowFail";
constexpr auto KW_IV_ShowFail_Not_Ready = "IV_ShowFail_Not_Ready";
constexpr auto KW_IV_ShowFail_Rule_Limit = "IV_ShowFail_Rule_Limit";
constexpr auto KW_IV_AchieveShow = "IV_AchieveShow";
constexpr auto KW_IV_Position = "IV_Position";
constexpr auto KW_Position = "Position";
constexpr auto KW_IV_AchieveShow_Match = "IV_AchieveShow_Match";

// Native adverts
constexpr auto KW_NA_Start_Load = "NA_Start_Load";
constexpr auto KW_NA_Loaded = "NA_Loaded";
constexpr auto KW_NA_Fail_Loaded = "NA_Fail_Loaded";
constexpr auto KW_NA_ShowFail = "NA_ShowFail";
constexpr auto KW_NA_ShowFail_Not_Ready = "NA_ShowFail_Not_Ready";
constexpr auto KW_NA_Position = "NA_Position";
constexpr auto KW_NA_Show = "NA_Show";
constexpr auto KW_NA_AchieveShow_Match = "NA_AchieveShow_Match";

// Splash adverts
constexpr auto KW_SP_Start_Load = "SP_Start_Load";
constexpr auto KW_SP_Loaded = "SP_Loaded";
constexpr auto KW_SP_Fail_Loaded = "SP_Fail_Loaded";
constexpr auto KW_SP_ShowFail = "SP_ShowFail";
constexpr auto KW_SP_ShowFail_Not_Ready = "SP_ShowFail_Not_Ready";
constexpr auto KW_SP_Position = "SP_Position";
constexpr auto KW_SP_Show = "SP_Show";
constexpr auto KW_SP_AchieveShow_Match = "SP_AchieveShow_Match";

// Account
constexpr auto KW_Login_CreateBQUserid = "Login_CreateBQUserid";
constexpr auto KW_Account = "Account";
constexpr auto KW_Login_CreateBQUserid_Success = "Login_CreateBQUserid_Success";
constexpr auto KW_Login_CreateBQUserid_Fail = "Login_CreateBQUserid_Fail";
constexpr auto KW_Login_Enter = "Login_Enter";
constexpr auto KW_Login_Success = "Login_Success";
constexpr auto KW_Login_Fail = "Login_Fail";
constexpr auto KW_Login_Enter_Success = "Login_Enter_Success";
constexpr auto KW_Login_Enter_Fail = "Login_Enter_Fail";
constexpr auto KW_Click_Bind = "Click_Bind";
constexpr auto KW_Click_Bind_Success = "Click_Bind_Success";
constexpr auto KW_Click_Bind_Conflict = "Click_Bind_Conflict";
constexpr auto KW_Click_Bind_Fail = "Click_Bind_Fail";
constexpr auto KW_Click_Bind_Login_Success = "Click_Bind_Login_Success";
constexpr auto KW_Click_Bind_Login_Fail = "Click_Bind_Login_Fail";
constexpr auto KW_Delete_Account_Page = "Delete_Account_Page";
constexpr auto KW_Click_Delete_Account = "Click_Delete_Account";
constexpr auto KW_Cancel_Delete_Account = "Cancel_Delete_Account";
constexpr auto KW_Delete_Account_Success = "Delete_Account_Success";
constexpr auto KW_Delete_Account_Fail = "Delete_Account_Fail";
constexpr auto KW_Logout_Success = "Logout_Success";
constexpr auto KW_Logout_Fail = "Logout_Fail";

// Purchase funnel
constexpr auto KW_IAP_Button_Show = "IAP_Button_Show";
constexpr auto KW_IAP_Button_Click = "IAP_Button_Click";
constexpr auto KW_IAP_Success = "IAP_Success";
constexpr auto KW_IAP_Fail = "IAP_Fail";
constexpr auto KW_First_Purchase = "First_purchase";
constexpr auto KW_IAP = "IAP";
constexpr auto KW_ID = "ID";
constexpr auto KW_order_id = "order_id";
constexpr auto KW_Currency = "Currency";
constexpr auto KW_Price = "Price";

// Attribution
constexpr auto KW_Adjust_init = "Adjust_init";
constexpr auto KW_Adjust_CallInfo = "Adjust_CallInfo";
constexpr auto KW_Adjust_Check_Start = "Adjust_Check_Start";
constexpr auto KW_Adjust_Get_Tye_X = "Adjust_Get_Tye_X";
constexpr auto KW_Adjust_Get_Success = "Adjust_Get_Success";
constexpr auto KW_Adjust_Get_Promote = "Adjust_Get_Promote";
constexpr auto KW_Adjust_Try_GetInfo = "Adjust_Try_GetInfo";
constexpr auto KW_Adjust_Get_Time = "Adjust_Get_Time";
constexpr auto KW_Adjust_Get_Time_X = "Adjust_Get_Time_";
constexpr auto KW_Adjust_Pass_Time = "Pass_Time";

// Review mode, interstitial pacing and the debug panel
constexpr auto KW_REVIEW_MODE = "Online";
constexpr auto KW_MODE_SWITCH_KEY = "Mode_Switch";
constexpr auto KW_SKIP_LEVEL = "skipLevel";
constexpr auto KW_FIRST_SHOW = "hasFirstShowIV";
constexpr auto KW_TYPE = "type";
constexpr auto KW_OVER_LEVEL = "overLevel";
constexpr auto KW_INTERVAL = "interval";
constexpr auto KW_INTER_RULES = "inter_ad_rules";
constexpr auto KW_INTER_RULES_Remote = "INTER_AD_RULES";
constexpr auto KW_INTER_RULES_DEFAULT_VALUE =
    R"([{"type":"0","overLevel":"0","interval":"5","skipLevel":"1","IVShowTime":"0.0"},)"
    R"({"type":"1","overLevel":"0","interval":"5","skipLevel":"1","IVShowTime":"0.0"}])";
constexpr auto KW_SHOW_DEBUG_MENU = "show_debug_menu";

}  // namespace threefold::KWInnerStaticSting
