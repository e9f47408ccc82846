/*
 * Counts presses in a square at the screen's corner and, at the fifth in a row, logs the SDK's
 * facts and opens the view with them. Update does the counting; OpenView hands over delegates
 * rather than finished lists. The two dictionaries read from files pass through a mask on their
 * way to the log and to the view.
 */
#include "sdk/debug/KWDebugMenu.h"

#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "sdk/analytics/KWAdjustManager.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWNativeInterface.h"
#include "sdk/core/KWTools.h"
#include "sdk/debug/KWDebugView.h"

namespace threefold {
namespace {

constexpr int CORNER_SIZE = 200;
constexpr int TAPS_TO_OPEN = 5;

// Takes a copy, so that masking the values leaves the menu's own dictionary as it was.
std::string KeysOnly(SDKParams entries) {
    for (auto& entry : entries) entry.second = KWDebugger::MASK;
    return ToJsonText(entries);
}

}  // namespace

SDKParams KWDebugMenu::GetBasicInfoDic() const {
    const Attribution source = KWAdjustManager::SavedAttribution();
    return {{"Package Name ", KWNativeInterface::Instance().GetBundleId()},
            {"User Source ", source.Network},
            {"Campaign Name ", source.Campaign},
            {"AdGroup ", source.Adgroup},
            {"Creative ", source.Creative},
            {"UserId ", KWTools::GetPlayerPrefsString(KWTools::USER_ID)},
            {"UserType ", KWTools::GetPlayerPrefsInt(KWTools::USER_TYPE)},
            {"AppVersion ", KWTools::GetVersionCode()},
            {"SDKVersion ", KWNativeInterface::SDKVersion}};
}

void KWDebugMenu::Update() {
    if (!Input::WasPressed()) return;
    const Vec2i position(Input::Position());
    KWDebugger::LogDebug("Position x:{0}y:{1}", position.x, position.y);
    // A press at (150, 90) counts, while one at (250, 90) sets the count back to 0. The time
    // between presses plays no part.
    if (!Rect{Vec2(0), Vec2(CORNER_SIZE)}.Contains(position)) {
        clickCount = 0;
        KWDebugger::LogDebug("Out Area");
        return;
    }
    KWDebugger::LogDebug("In Area:{0}", ++clickCount);
    if (clickCount < TAPS_TO_OPEN) return;
    // Reset before the log switch is checked, so that with the log off the next opening also takes
    // five presses.
    clickCount = 0;
    if (KWOtherConfigs::IsDebugLog()) OpenView();
}

void KWDebugMenu::OpenView() {
    KWDebugger::LogDebug("basic:{0} online:{1} sdkStr:{2} sdkConfigStr:{3}", ToJsonText(GetBasicInfoDic()),
                         ToJsonText(OnlineDic), KeysOnly(SdkDic), KeysOnly(SdkConfigDic));
    // The basic facts are captured once and stay as they were at opening. The other three
    // delegates read this object's dictionaries whenever the view asks, so entries added later
    // show up as well.
    KWDebugView::Instance().Show({{"Base Info", [basic = GetBasicInfoDic()] { return basic; }},
                                  {"Online Info", {this, [this] { return OnlineDic; }}},
                                  {"SDK Info", {this, [this] { return KWDebugger::Masked(SdkDic); }}},
                                  {"SDKConfig Info", {this, [this] { return KWDebugger::Masked(SdkConfigDic); }}}});
}

}  // namespace threefold
