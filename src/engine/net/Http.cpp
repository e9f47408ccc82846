/*
 * Runs HTTP requests side by side on the main thread through one libcurl multi handle. Send wraps
 * a request in a Transfer and registers it; each Step lets libcurl do what it can without waiting,
 * then turns finished transfers into responses and calls back. A Transfer owns its libcurl handle,
 * so erasing it from mTransfers is all it takes to end a request.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace threefold {
namespace {

constexpr long CONNECT_SECONDS = 15, STALL_SECONDS = 30, MAX_REDIRECTS = 8;
constexpr int FIRST_ERROR_STATUS = 400;

}  // namespace

// One request on its way.
struct Http::Transfer {
    // Send fills the first four fields by position, so their order matters.
    RequestId Id;
    HttpRequest Request;
    Callback Done;
    CURLM* Multi;
    CURL* Easy = curl_easy_init();
    curl_slist* Headers = nullptr;
    std::string Body;

    // The easy handle must leave the multi handle before it is freed. It uses the header list
    // without copying it, so the list goes last.
    ~Transfer() {
        curl_multi_remove_handle(Multi, Easy);
        curl_easy_cleanup(Easy);
        curl_slist_free_all(Headers);
    }

    // libcurl keeps pointers to this object and to the request's body, so a Transfer must not move
    // while it runs. The unique_ptr holds it in place when mTransfers grows.
    void Start() {
        curl_easy_setopt(Easy, CURLOPT_URL, Request.Url.c_str());
        curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(Easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(Easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        curl_easy_setopt(Easy, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
        curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
        // 1.5 seconds become 1500. libcurl takes 0 as no limit, which leaves the connect and stall
        // limits below.
        curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, std::lround(Request.Timeout * 1000));
        curl_easy_setopt(Easy, CURLOPT_CONNECTTIMEOUT, CONNECT_SECONDS);
        curl_easy_setopt(Easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(Easy, CURLOPT_LOW_SPEED_TIME, STALL_SECONDS);
        curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        curl_easy_setopt(Easy, CURLOPT_WRITEDATA, this);
        SetMethod();
        SetHeaders();
        curl_multi_add_handle(Multi, Easy);
    }

    void SetMethod() {
        std::string& method = Request.Method;
        std::ranges::transform(method, method.begin(), [](unsigned char letter) { return std::toupper(letter); });
        if (method == "GET") return;
        // The explicit size lets the body contain zero bytes. Setting the fields makes the request
        // a POST, and for other methods only the verb is then replaced.
        curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(Request.Body.size()));
        curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, Request.Body.data());
        if (method != "POST") curl_easy_setopt(Easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    void SetHeaders() {
        for (const auto& [name, value] : Request.Headers) {
            // libcurl sends an empty header for "name;", whereas "name:" would leave the header
            // out.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            // A line break would let a value add headers of its own.
            std::erase_if(line, [](char letter) { return letter == '\r' || letter == '\n'; });
            Headers = curl_slist_append(Headers, line.c_str());
        }
        curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, Headers);
    }

    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        // Taking fewer bytes than offered makes libcurl stop with CURLE_WRITE_ERROR, which Finish
        // reports as too large an answer.
        if (transfer.Body.size() + count > transfer.Request.SizeLimit) return 0;
        transfer.Body.append(bytes, count);
        return count;
    }

    HttpResponse Finish(CURLcode code) {
        using enum HttpResponse::Outcome;
        long status = 0;
        curl_easy_getinfo(Easy, CURLINFO_RESPONSE_CODE, &status);
        const int number = static_cast<int>(status);
        if (code == CURLE_WRITE_ERROR) return {DataProcessingError, number, "", "The answer is too large"};
        if (code != CURLE_OK) return {ConnectionError, number, "", curl_easy_strerror(code)};
        if (number >= FIRST_ERROR_STATUS) return {ProtocolError, number, Body, Format("HTTP status {0}", number)};
        return {Success, number, std::move(Body), ""};
    }
};

Http& Http::Instance() {
    return Singleton<Http>();
}

Http::Http() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    mMulti = curl_multi_init();
}

Http::~Http() {
    // Each Transfer removes itself from the multi handle, so they must go while it still exists.
    mTransfers.clear();
    curl_multi_cleanup(mMulti);
    curl_global_cleanup();
}

Http::RequestId Http::Send(HttpRequest request, Callback done) {
    mTransfers.push_back(std::make_unique<Transfer>(++mLastId, std::move(request), std::move(done), mMulti));
    mTransfers.back()->Start();
    return mLastId;
}

void Http::Cancel(RequestId id) {
    std::erase_if(mTransfers, [id](const auto& transfer) { return transfer->Id == id; });
}

void Http::Step() {
    if (mTransfers.empty()) return;
    int count = 0;
    curl_multi_perform(mMulti, &count);
    while (const CURLMsg* message = curl_multi_info_read(mMulti, &count)) {
        const auto transfer = std::ranges::find(mTransfers, message->easy_handle, &Transfer::Easy);
        // The result is read before the erase, because removing the handle invalidates the
        // message. The callback is copied out and called last, as it may call Send or Cancel and
        // so change mTransfers.
        const HttpResponse response = (*transfer)->Finish(message->data.result);
        const Callback done = (*transfer)->Done;
        mTransfers.erase(transfer);
        Guarded([&] { done(response); });
    }
}

}  // namespace threefold
