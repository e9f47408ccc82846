#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/FrameService.h"
#include "engine/core/Delegate.h"

namespace threefold {

struct HttpRequest {
    std::string Url{};
    std::string Method = "GET";  // in any case
    std::vector<std::pair<std::string, std::string>> Headers{};
    std::string Body{};
    float Timeout = 0;  // real seconds for the whole exchange; with 0 only a stalled one is given up
    std::size_t SizeLimit = 8 << 20;
};

struct HttpResponse {
    enum class Outcome { Success, ConnectionError, ProtocolError, DataProcessingError };

    Outcome Result = Outcome::Success;  // a status from 400 up is a protocol error
    int Status = 0;
    std::string Body;
    std::string Error;

    bool Ok() const { return Result == Outcome::Success; }
};

// The HTTP client. Answers arrive on the main thread in a later frame, whatever the time scale.
class Http : public FrameService {
public:
    using Callback = Delegate<void(const HttpResponse&)>;
    using RequestId = std::uint64_t;

    static Http& Instance();
    Http();
    ~Http() override;

    // Only http and https addresses are followed. The id is never 0.
    RequestId Send(HttpRequest request, Callback done);
    // The request's callback is not called. A finished or unknown id is ignored.
    void Cancel(RequestId id);
    bool IsBusy() const { return !mTransfers.empty(); }

private:
    struct Transfer;

    void Step() override;

    void* mMulti;
    RequestId mLastId = 0;
    std::vector<std::unique_ptr<Transfer>> mTransfers;
};

}  // namespace threefold
