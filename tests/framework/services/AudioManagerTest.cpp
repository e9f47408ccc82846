/*
 * Plays named sound packs through the audio manager and records each clip with its final volume at
 * the moment the engine plays it. Settings passed to the driver define the packs and select a
 * vibrator that only writes to the log. The tests use these two records to check throttling, music
 * restarts and the on and off switches.
 */
#include "framework/services/AudioManager.h"

#include <gmock/gmock.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

using testing::ElementsAre;
using testing::Pair;

struct LoggingVibrator : IVibrator {
    void Vibrate(VibrateType type, float intensity) override { Log::Info("buzz {0} {1}", type, intensity); }
};
REGISTER_CLASS(IVibrator, LoggingVibrator)

struct Sounds : testing::Test {
    // VibratorName must match the class registered above, or no buzz reaches the log.
    FrameworkDriver Game{{"AudioSettings.VibratorName=LoggingVibrator", R"(AudioSettings.AudioPacks=[
        {"AudioName": "Hit", "myClips": ["TestThud"]}, {"AudioName": "Tune", "myClips": ["TestWaltz"]}])"}};
    AudioManager& Manager = AudioManager::Instance();
    std::vector<std::pair<std::string, float>> Played;

    Sounds() {
        // These two clips are not in the package.
        AllowError("Test");
        Audio::Instance().OnPlay = [this](const std::string& clip, float volume) { Played.emplace_back(clip, volume); };
    }
};

TEST_F(Sounds, EffectsAreThrottledOnTheGameClockEvenByASilentOne) {
    // This volume multiplies that of the call: 0.5 times 0.5 gives the 0.25 expected below.
    Manager.SetSoundVolume(0.5f);
    Manager.PlaySound("Hit", 0.5f);
    Game.Wait(0.05f);
    Manager.PlaySound("Hit");
    Game.Wait(0.1f);
    // Plays nothing but still starts the throttling time, so the Hit right after it is dropped.
    Manager.PlaySound("NoSuchPack");
    Manager.PlaySound("Hit");
    Time::SetScale(0);
    // These frames add no game time at scale 0, so the next Hit is still too early.
    Game.Step(30);
    Manager.PlaySound("Hit");
    Time::SetScale(1);
    Game.Wait(0.15f);
    Manager.PlaySound("Hit");
    EXPECT_THAT(Played, ElementsAre(Pair("TestThud", 0.25f), Pair("TestThud", 0.5f)));
}

TEST_F(Sounds, MusicIsNotRestartedUnlessItWasStopped) {
    Manager.SetMusicVolume(0.75f);
    Manager.PlayBGMusic("Tune");
    Manager.PlayBGMusic("Tune");
    EXPECT_THAT(Played, ElementsAre(Pair("TestWaltz", 0.75f)));
    Manager.StopBGMusic();
    Manager.PlayBGMusic("Tune");
    // The second call changed nothing while the tune was playing; only the one after the stop
    // starts it again.
    EXPECT_EQ(Played.size(), 2u);
}

TEST_F(Sounds, SwitchesSilenceEffectsLoopsAndVibration) {
    const auto loop = Manager.PlaySoundLoop("Hit");
    EXPECT_TRUE(loop->IsPlaying());
    Manager.StopSoundLoop(loop);
    Manager.Vibrate(VibrateType::Heavy, 3);
    Game.Step();
    // The handle reads as empty once the stopped loop's source is gone, which the test checks
    // after a frame.
    EXPECT_FALSE(loop);
    EXPECT_TRUE(WasLogged("buzz 2 3"));

    Manager.SetSoundOn(false);
    Manager.SetVibrateOn(false);
    Manager.PlaySound("Hit");
    Manager.Vibrate(VibrateType::Light);
    EXPECT_FALSE(Manager.PlaySoundLoop("Hit"));
    // The one entry is the loop started at the top, since loops are recorded like other sounds.
    // Nothing was added while sound was off.
    EXPECT_EQ(Played.size(), 1u);
    EXPECT_FALSE(WasLogged("buzz 0"));
}

}  // namespace
}  // namespace threefold
