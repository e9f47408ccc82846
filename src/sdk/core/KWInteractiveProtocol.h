#pragma once

// The numbers and JSON keys of the bridge to the phone side. Requests and callbacks are separate number spaces.
namespace threefold::KWInteractiveProtocol {

// Requests. The first four are answered by a callback of the same code.
constexpr int REQ_LOGIN = 1;
constexpr int REQ_LOGOUT = 2;
constexpr int REQ_REVIEW = 3;
constexpr int REQ_GAID = 4;
constexpr int REQ_SHAKE = 5;
constexpr int REQ_CANCEL_SHAKE = 6;
constexpr int REQ_SHOW_TOAST = 7;
constexpr int REQ_LOAD_NATIVE = 8;
constexpr int REQ_NATIVE_READY = 9;
constexpr int REQ_SHOW_NATIVE = 10;
constexpr int REQ_HIDE_NATIVE = 11;
constexpr int REQ_SHOW_LOADING_VIEW = 12;
constexpr int REQ_HIDE_LOADING_VIEW = 13;
constexpr int REQ_SHOW_H5_INTERAD = 14;
constexpr int REQ_SHOW_H5_REWARDAD = 15;
constexpr int REQ_IS_H5_READY = 16;
constexpr int REQ_GET_H5_REVENUE = 17;
constexpr int REQ_SEND_USER_INFO = 18;

// The phone side's own notices.
constexpr int RESP_LOG_EVENT = 8;
constexpr int RESP_NATIVE_EVENT = 9;
constexpr int RESP_INTER_AD_EVENT = 10;
constexpr int RESP_REWARD_AD_EVENT = 11;
constexpr int RESP_H5AD_EVENT = 12;

constexpr auto CONSTANT_MILLISECONDS = "milliseconds";
constexpr auto CONSTANT_LOGIN_TYPE = "loginType";
constexpr auto CONSTANT_GOOGLE_SERVER_CLIENT_ID = "serverClientId";
constexpr auto TOAST_MSG = "toastMsg";
constexpr auto TOAST_MSG_2 = "toastMsg2";
constexpr auto APPLOVIN_KEY = "applovinKey";
constexpr auto NATIVE_AD_UNITID = "nativeAdUnitID";
constexpr auto CONSTANT_SECOND = "second";
constexpr auto CONSTANT_SWITCH = "switch";

}  // namespace threefold::KWInteractiveProtocol
