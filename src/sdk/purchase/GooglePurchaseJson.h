#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

namespace threefold {

// A store receipt is three JSON texts, each inside the one before.

struct GooglePurchaseReceipt {
    std::string Store;
    std::string TransactionID;
    std::string Payload;
};
BOOST_DESCRIBE_STRUCT(GooglePurchaseReceipt, (), (Store, TransactionID, Payload))

struct GooglePurchasePayload {
    std::string json;
    std::string signature;
};
BOOST_DESCRIBE_STRUCT(GooglePurchasePayload, (), (json, signature))

struct GooglePurchaseJson {
    std::string packageName;
    std::string productId;
    std::int64_t purchaseTime = 0;
    int purchaseState = 0;
    std::string purchaseToken;
    std::string orderId;
    bool autoRenewing = false;
    std::string obfuscatedAccountId;
    std::string obfuscatedProfileId;
    std::string developerPayload;
};
BOOST_DESCRIBE_STRUCT(GooglePurchaseJson, (),
                      (packageName, productId, purchaseTime, purchaseState, purchaseToken, orderId, autoRenewing,
                       obfuscatedAccountId, obfuscatedProfileId, developerPayload))

// A receipt, unpacked as far as it can be read.
struct GooglePurchaseData {
    explicit GooglePurchaseData(const std::string& receiptText);

    bool HasPurchase() const { return !inAppPurchaseData.empty(); }

    GooglePurchaseReceipt Receipt;
    // Both are empty when the purchase cannot be read.
    std::string inAppPurchaseData;
    std::string inAppDataSignature;
    GooglePurchaseJson Purchase;
};

struct ProductData {
    std::string productId;
    int checkStatus = 0;
    std::string timestamp;
    std::string sign;
};

struct GoogleToken {
    std::string packageName;
    std::string productId;
    std::string token;
    std::string projectId;
};

}  // namespace threefold
