#include "sdk/purchase/GooglePurchaseJson.h"

#include "engine/core/Json.h"
#include "sdk/core/KWDebugger.h"

namespace threefold {

GooglePurchaseData::GooglePurchaseData(const std::string& receiptText)
    : Receipt(ParseJson<GooglePurchaseReceipt>(receiptText).value_or(GooglePurchaseReceipt{})) {
    const auto payload = ParseJson<GooglePurchasePayload>(Receipt.Payload);
    const auto record = payload ? ParseJson<GooglePurchaseJson>(payload->json) : std::nullopt;
    if (!record) {
        // There is no telling where the token lies in a receipt that cannot be read.
        Log::Warning("Could not parse receipt: {0}", KWDebugger::Size(receiptText));
        return;
    }
    inAppPurchaseData = payload->json;
    inAppDataSignature = payload->signature;
    Purchase = *record;
}

}  // namespace threefold
