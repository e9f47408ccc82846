/*
 * Checks how WebImage moves between loading, showing a picture and being empty while LoopbackPeer
 * answers its downloads by hand. SetImgUrl starts a request, ServeHttp ends it, and the nodes on
 * screen show the result.
 */
#include "framework/widgets/WebImage.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetPackage.h"
#include "engine/canvas/Image.h"
#include "engine/net/Http.h"
#include "engine/render/Sprite.h"
#include "net/LoopbackPeer.h"
#include "support/driver/Driver.h"

namespace threefold {
namespace {

struct WebImageTest : testing::Test {
    static std::string Png() { return std::string(AssetPackage::Instance().ReadSprite("White_Circle")->Png); }

    Driver App;
    Ref<WebImage> Head = App.Build("<WebImage/>")->GetComponent<WebImage>();
    LoopbackPeer Host;
};

TEST_F(WebImageTest, AReusedCellShowsOnlyThePictureAskedForLast) {
    LoopbackPeer slowHost;
    Head->SetImgUrl(slowHost.Url() + "/old.png");
    // This host accepts but sends no answer, so the first download is still open when the second
    // begins.
    slowHost.Accept();
    Head->SetImgUrl(Host.Url() + "/new.png");
    EXPECT_TRUE(App.Find("Loading"));
    Host.ServeHttp(Png());
    EXPECT_FALSE(Http::Instance().IsBusy()) << "the old download could still replace the picture";
    EXPECT_TRUE(App.Get<Image>("Picture")->GetSprite()->Name().ends_with("/new.png"));

    // Asking again for the picture already on show starts no loading, and no answer is served for
    // it.
    Head->SetImgUrl(Host.Url() + "/new.png");
    EXPECT_FALSE(App.Find("Loading"));
}

TEST_F(WebImageTest, AFailureLeavesItEmptyUntilItIsEnabledAgain) {
    ExpectError("file:///etc/passwd");
    Head->SetImgUrl("file:///etc/passwd");
    PumpUntil([this] { return !App.Find("Loading"); });

    ExpectError("not a picture");
    Head->SetImgUrl(Host.Url() + "/head.png");
    Host.ServeHttp("<html>");
    EXPECT_FALSE(App.Find("Loading") || App.Find("Picture"));

    // Turning the node back on repeats the failed request, which the next ServeHttp answers.
    Head->GetNode()->SetActive(false);
    Head->GetNode()->SetActive(true);
    Host.ServeHttp(Png());
    EXPECT_TRUE(App.Find("Picture"));
}

}  // namespace
}  // namespace threefold
