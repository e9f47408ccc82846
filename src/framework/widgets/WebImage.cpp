/*
 * Fetches a picture by its address, decodes it and shows it, with signs for loading and failure.
 * The active flag of the picture's node doubles as the record of success, which SetImgUrl and
 * OnEnable read to decide on a download. At most one request is under way; mRequest holds its
 * number, or 0 for none.
 */
#include "framework/widgets/WebImage.h"

#include "engine/canvas/Image.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(WebImage)

namespace {

// The address comes from another player, so what it may cost is bounded.
constexpr float TIMEOUT = 20;
// 2 * 1,048,576 = 2,097,152 bytes.
constexpr std::size_t MAX_BYTES = 2 << 20;
constexpr int MAX_SIDE = 1024;

}  // namespace

void WebImage::Awake() {
    Show(true, false);
    mRimUrl->GetNode()->SetSize(GetNode()->Size());
}

void WebImage::OnEnable() {
    if (!mUrl.empty() && !ShowsPicture()) Download();
}

void WebImage::SetImgUrl(const std::string& url) {
    if (url == mUrl && ShowsPicture()) return;
    mUrl = url;
    Show(true, false);
    // While disabled only the address is kept, and OnEnable starts the download.
    if (IsActiveAndEnabled()) Download();
}

void WebImage::Download() {
    // In a reused cell an earlier answer would show somebody else's head.
    StopDownload();
    mRequest = Http::Instance().Send({.Url = mUrl, .Timeout = TIMEOUT, .SizeLimit = MAX_BYTES},
                                     {this, &WebImage::OnDownloaded});
}

void WebImage::StopDownload() {
    if (mRequest != 0) Http::Instance().Cancel(std::exchange(mRequest, 0));
}

void WebImage::OnDownloaded(const HttpResponse& response) {
    // The request is over, so a later StopDownload has nothing to cancel.
    mRequest = 0;
    auto picture = response.Ok() ? Picture::Decode(response.Body, MAX_SIDE) : std::nullopt;
    Show(false, picture.has_value());
    if (picture) {
        // mUrl is still the address asked for, since a new one cancels the old request.
        mRimUrl->SetSprite(Sprite::Create("web:" + mUrl, std::move(*picture)));
    } else {
        Log::Error("{0}: {1}", mUrl, response.Ok() ? "not a picture that can be shown" : response.Error);
    }
}

void WebImage::Show(bool loading, bool picture) {
    if (mGobLoading) mGobLoading->SetActive(loading);
    if (mGobFailed) mGobFailed->SetActive(!loading && !picture);
    mRimUrl->GetNode()->SetActive(picture);
}

bool WebImage::ShowsPicture() const {
    return mRimUrl->GetNode()->ActiveSelf();
}

}  // namespace threefold
