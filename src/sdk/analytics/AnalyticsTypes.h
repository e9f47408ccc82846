#pragma once

#include <boost/describe/enum.hpp>
#include <string>

namespace threefold {

// Which analytics services get an event: both, the event service only, or the user service only.
enum class TrackEventPlatform { All, Firebase, TD };

// The member name is the name of the level-end event.
BOOST_DEFINE_ENUM_CLASS(StageResult, Level_Success, Level_Fail, Level_Retry, Level_Back)

// The member name is a field of the remote object "Adjust_Event"; with None the caller gives the token itself.
enum class KWAdjustEvent {
    None = -1,
    Level_Enter,
    Level_End,
    IV_Show,
    RV_Show,
    NA_Show,
    SP_Show,
    Game_Time,
    X_Second,
    RV_Show_Time,
    X_RV,
};
BOOST_DESCRIBE_ENUM(KWAdjustEvent, None, Level_Enter, Level_End, IV_Show, RV_Show, NA_Show, SP_Show, Game_Time,
                    X_Second, RV_Show_Time, X_RV)

// What the purchase-funnel events tell about a purchase. A price that is not a number is reported as 0.
struct PurchaseFacts {
    std::string ProductName{};
    std::string ProductID{};
    std::string OrderID{};
    std::string Currency{};
    std::string Price{};
    std::string GameExtra{};
    std::string ProductType{};
};

}  // namespace threefold
