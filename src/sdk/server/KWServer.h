#pragma once

#include <optional>
#include <string>

#include "sdk/core/KWSingleton.h"
#include "sdk/core/SDKValue.h"
#include "sdk/server/KWRequestHandler.h"
#include "sdk/server/ServerRecords.h"

namespace threefold {

// The client of the SDK's back end: completes, signs and enciphers requests, and reads the replies.
class KWServer : public KWSingleton<KWServer> {
public:
    // Code 0 is success, FAILED_ON_THE_WAY a failure on the way, any other the back end's refusal.
    static constexpr int FAILED_ON_THE_WAY = -1;
    template <class T>
    using Callback = Delegate<void(int code, const std::string& message, const T& data)>;

    KWServer();

    // Answers exactly once, in a later frame. T is one of the records of ServerRecords.h.
    template <class T>
    void Post(const std::string& path, SDKParams arguments, Callback<T> callback, HttpHeaders headers = {});

    void CheckSensitiveWords(const SDKParams& arguments, Callback<SensitiveDataInfo> callback);
    void VerifyPurchase(const SDKParams& arguments, Callback<DataInfo> callback);
    void CheckOrder(const SDKParams& arguments, Callback<DataInfo> callback);

    static std::string ConvertDictionaryToJson(const SDKParams& params);

private:
    void Send(const std::string& path, SDKParams arguments, HttpHeaders headers,
              Delegate<void(int, const std::string&)> onReply);
    static void AddBaseParameters(SDKParams& arguments);
    std::string Sign(const SDKParams& arguments) const;
    std::string EncryptRequestBody(const std::string& json) const;
    // Throws std::invalid_argument for a text that was not enciphered with the shared key.
    std::string DecryptResponseBody(const std::string& text) const;

    const std::string& BASE_URL;
    const std::string& XXTEA_KEY;
    const std::string& mSignSalt;
};

}  // namespace threefold
