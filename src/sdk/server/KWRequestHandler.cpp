/*
 * Posts JSON through the shared HTTP client and folds each outcome into one callback: code 0 with
 * the body, or -1 with an error text.
 */
#include "sdk/server/KWRequestHandler.h"

#include "engine/core/Format.h"
#include "engine/net/Http.h"

namespace threefold {
namespace {

constexpr float TIMEOUT_SECONDS = 15;
// Indexed by the numeric value of the response's result, so the names must keep that enum's order.
constexpr const char* OUTCOME_NAMES[] = {"Success", "ConnectionError", "ProtocolError", "DataProcessingError"};

std::string ErrorText(const HttpResponse& response) {
    if (!response.Error.empty()) return response.Error;
    return Format("request fail, result = {0}", OUTCOME_NAMES[static_cast<int>(response.Result)]);
}

}  // namespace

void KWRequestHandler::SendPostRequest(const std::string& url, const std::string& body, const HttpHeaders& headers,
                                       Delegate<void(int, const std::string&)> callback) {
    HttpRequest request{.Url = url,
                        .Method = "POST",
                        .Headers = {{"Content-Type", "application/json"}},
                        .Body = body,
                        .Timeout = TIMEOUT_SECONDS};
    request.Headers.insert(request.Headers.end(), headers.begin(), headers.end());

    // Holds its own copy of the callback, so it does not depend on the parameter outliving this
    // call.
    const auto onResponse = [callback](const HttpResponse& response) {
        // Integer division accepts 200 to 299: 204 gives 2, while 304 gives 3 and is reported as
        // -1.
        if (response.Ok() && response.Status / 100 == 2) {
            callback(0, response.Body);
        } else {
            callback(-1, ErrorText(response));
        }
    };
    Http::Instance().Send(std::move(request), {this, onResponse});
}

std::string KWRequestHandler::GetHeadersAsString(const HttpHeaders& headers) {
    std::string text;
    for (const auto& [key, value] : headers) text += Format("\t{0}: {1}\n", key, value);
    // Only an empty list gives the placeholder, which has no line break at its end.
    return text.empty() ? "\tN/A" : text;
}

}  // namespace threefold
