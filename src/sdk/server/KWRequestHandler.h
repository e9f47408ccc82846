#pragma once

#include <string>

#include "engine/core/OrderedMap.h"
#include "sdk/core/KWSingleton.h"

namespace threefold {

using HttpHeaders = OrderedMap<std::string, std::string>;

// Posts to the back end: one job for each request, with no queue and no retry.
class KWRequestHandler : public KWSingleton<KWRequestHandler> {
public:
    // Answers (0, the reply's text) or (-1, what went wrong).
    void SendPostRequest(const std::string& url, const std::string& body, const HttpHeaders& headers,
                         Delegate<void(int, const std::string&)> callback);

    static std::string GetHeadersAsString(const HttpHeaders& headers);
};

}  // namespace threefold
