#pragma once

#include <functional>
#include <string>

#include "engine/core/Json.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"

namespace threefold {

// Describes one request. The fields of a derived class, listed with Boost.Describe, are its JSON.
class APIRequestBase {
public:
    virtual ~APIRequestBase() = default;

    virtual std::string RequestURL() const { return {}; }
    virtual std::string RequestType() const { return "Get"; }
    virtual std::string APIName() const = 0;

    // Takes the request under its own class, because only that knows its fields.
    template <std::derived_from<APIRequestBase> Request>
    static std::string RequestJson(const Request& request) {
        return ToJsonText(request);
    }
};

// The base of answer data.
struct APIRespondBase {};

// The envelope of every answer.
template <class Data>
struct APIRespond {
    int code = 0;  // 0 is success
    std::string msg;
    Data data{};

    BOOST_DESCRIBE_CLASS(APIRespond, (), (code, msg, data), (), ())
};

// Carries out one request and ends in exactly one of its two callbacks.
class APIRequestUnit : public Component {
public:
    using ErrorCallback = Delegate<void(const std::string&)>;
    // Throws JsonError for data of another shape.
    using DataReader = Delegate<void(const Json&)>;

    static constexpr float TIME_OUT_SECONDS = 5;

    Delegate<void(APIRequestUnit*)> DelOver;
    std::string RequestURL;

    void SendRequest(const APIRequestBase& request, const std::string& requestJson, const DataReader& onData,
                     const ErrorCallback& onError);
    // Until its callback has returned.
    bool RequestStarted() const { return mRequestStarted; }

protected:
    void Update() override;

private:
    void OnResponse(const HttpResponse& response, bool isEncrypted, const DataReader& onData);
    // The worker ends after the callback, also when the callback throws or ends the whole API.
    void CallBackAndEnd(const std::function<void()>& callBack);
    void End();

    bool mRequestStarted = false;
    float mTimer = 0;
    Http::RequestId mRequestId = 0;
    ErrorCallback mErrorCallback;
};

}  // namespace threefold
