/*
 * Records what Audio plays, and how loud, while a source is switched off and on.
 */
#include "engine/audio/AudioSource.h"

#include <gmock/gmock.h>

#include "support/driver/Driver.h"

namespace threefold {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(AudioSource, IsSilentWhileDisabledAndTakesItsClipUpAgain) {
    Driver driver;
    std::vector<std::pair<std::string, float>> played;
    // Listening starts before the build, since the source plays its own clip without being told
    // to.
    Audio::Instance().OnPlay += [&](const std::string& clip, float volume) { played.emplace_back(clip, volume); };
    const auto source = driver.Build(R"(<AudioSource clip="Music" volume="0.5"/>)")->GetComponent<AudioSource>();

    source->PlayOneShot("Click", 0.5f);
    source->SetEnabled(false);
    source->PlayOneShot("Unheard");
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    // The click's volume is the product 0.5 x 0.5, the shot while disabled leaves no entry, and
    // enabling starts Music anew.
    EXPECT_THAT(played, ElementsAre(Pair("Music", 0.5f), Pair("Click", 0.25f), Pair("Music", 0.5f)));
}

}  // namespace
}  // namespace threefold
