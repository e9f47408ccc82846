#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Node.h"

namespace threefold {

class Image;
struct HttpResponse;

// A picture from a web address, such as another player's head. One that fails is asked for again when next enabled.
class WebImage : public Component {
    COMPONENT(WebImage, Component, mGobLoading, mGobFailed, mRimUrl)

public:
    void SetImgUrl(const std::string& url);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { StopDownload(); }
    void Download();
    void StopDownload();
    void OnDownloaded(const HttpResponse& response);
    void Show(bool loading, bool picture);
    bool ShowsPicture() const;

    Ref<Node> mGobLoading, mGobFailed;
    Ref<Image> mRimUrl;
    std::string mUrl;
    std::uint64_t mRequest = 0;
};

}  // namespace threefold
