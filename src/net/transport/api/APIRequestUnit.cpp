/*
 * Sends one HTTP request, watches its time limit and reports through the caller's callbacks. A
 * response and a timeout both pass through CallBackAndEnd, which runs the callback and then
 * DelOver, where the manager destroys the unit. DelOver must therefore be set before SendRequest.
 */
#include "net/transport/api/APIRequestUnit.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "net/transport/NetworkSettings.h"
#include "net/transport/api/APIEncrypt.h"
#include "net/transport/api/APIRequestManager.h"

namespace threefold {

void APIRequestUnit::SendRequest(const APIRequestBase& request, const std::string& requestJson,
                                 const DataReader& onData, const ErrorCallback& onError) {
    mErrorCallback = onError;
    mRequestStarted = true;
    mTimer = 0;
    RequestURL = request.RequestURL();

    const bool isEncrypted = APIRequestManager::Instance().Encrypt;
    HttpRequest http{RequestURL, request.RequestType()};
    http.Headers = {{"Content-Type", "application/json"},
                    {"Authorization", NetworkSettings::Instance().APIToken},
                    {"encrypt", isEncrypted ? "true" : "false"}};
    // When enciphered, the JSON travels as hex in a header whatever the method, and the body is
    // left unset.
    if (isEncrypted) {
        http.Headers.emplace_back("params", APIEncrypt::XXTEAEncrypt(requestJson));
    } else if (http.Method == "Post") {
        http.Body = requestJson;
    }
    // Captures isEncrypted by value, so the answer is read in the mode in which the request was
    // sent.
    const auto onResponse = [=, this](const HttpResponse& response) {
        CallBackAndEnd([&] { OnResponse(response, isEncrypted, onData); });
    };
    mRequestId = Http::Instance().Send(std::move(http), {this, onResponse});
}

void APIRequestUnit::Update() {
    if (!mRequestStarted) return;
    // Unscaled time keeps the limit the same when the game is slowed or paused.
    mTimer += Time::UnscaledDelta();
    if (mTimer < TIME_OUT_SECONDS) return;
    // Cancelled first, so that a late response does not follow the timeout.
    Http::Instance().Cancel(mRequestId);
    CallBackAndEnd([this] { mErrorCallback("Request timeout!"); });
}

void APIRequestUnit::OnResponse(const HttpResponse& response, bool isEncrypted, const DataReader& onData) {
    const auto fail = [this](std::string_view reason) {
        Log::Error(reason);
        mErrorCallback("Network error!");
    };
    if (!response.Ok()) return fail(response.Error);

    const auto answer =
        ParseJson<APIRespond<Json>>(isEncrypted ? APIEncrypt::XXTEADecrypt(response.Body).value_or("") : response.Body);
    if (!answer) return fail("The API's answer cannot be read");
    // The server's own message reaches the caller here, whereas `fail` logs the detail and passes
    // on a fixed text.
    if (answer->code != 0) return mErrorCallback(answer->msg);
    try {
        onData(answer->data);
    } catch (const JsonError& fault) {
        fail(fault.what());
    }
}

void APIRequestUnit::CallBackAndEnd(const std::function<void()>& callBack) {
    // The callback may destroy this unit, so its lifetime is held apart and asked before any
    // member is touched again.
    const Lifetime self = GetLifetime();
    try {
        callBack();
    } catch (...) {
        if (self.IsAlive()) End();
        throw;
    }
    if (self.IsAlive()) End();
}

void APIRequestUnit::End() {
    // Cleared before DelOver, because the unit may be destroyed inside that call.
    mRequestStarted = false;
    DelOver(this);
}

}  // namespace threefold
