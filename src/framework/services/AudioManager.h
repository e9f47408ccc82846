#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/kernel/BQGame.h"
#include "framework/services/AudioClipType.h"

namespace threefold {

class AudioSource;

// One baked sound, as opposed to the name of a pack of them. An empty name is none.
struct AudioClip {
    std::string Name;
};

// Variations of one sound, of which each request picks one.
struct AudioPack {
    std::string AudioName;
    std::vector<std::string> myClips;
};
BOOST_DESCRIBE_STRUCT(AudioPack, (), (AudioName, myClips))

struct AudioSettings {
    std::string VibratorName = "BQGVibrator";
    float AudioClipPlayDelta = 0.1f;  // Seconds after an effect in which further ones are dropped.
    std::vector<AudioPack> AudioPacks;
};
BOOST_DESCRIBE_STRUCT(AudioSettings, (), (VibratorName, AudioClipPlayDelta, AudioPacks))

enum class VibrateType { Light, Medium, Heavy };

// Makes the phone vibrate. The class that the settings name says REGISTER_CLASS(IVibrator, Class).
class IVibrator {
public:
    virtual ~IVibrator() = default;
    virtual void Vibrate(VibrateType type, float intensity) = 0;
};

// Plays the music and the sound effects, by the names of their packs, and vibrates.
class AudioManager : public Module<AudioManager> {
public:
    void Init() override;

    float MusicVolume() const { return mMusicVolume; }
    void SetMusicVolume(float volume);
    float SoundVolume() const { return mSoundVolume; }
    void SetSoundVolume(float volume);

    // A clip that is playing already goes on without a restart.
    void PlayBGMusic(const std::string& name);
    void StopBGMusic();
    // Throttled, so that a dozen hits in one frame make one sound.
    void PlaySound(const std::string& name, float volumeScale = 1) { PlaySound(GetClip(name), volumeScale); }
    void PlaySound(const AudioClip& clip, float volumeScale = 1);
    // Empty while sound is off.
    Ref<AudioSource> PlaySoundLoop(const std::string& name, float volumeScale = 1);
    Ref<AudioSource> PlaySoundLoop(const AudioClip& clip, float volumeScale = 1);
    void StopSoundLoop(AudioSource* source);
    AudioClip GetClip(const std::string& name) const;

    void SetListenerOn(bool isOn);
    void SetMusicOn(bool isOn);
    void SetSoundOn(bool isOn);
    void SetVibrateOn(bool isOn) { mIsVibrateOn = isOn; }
    void Vibrate(VibrateType type, float intensity = 1);
    // Does nothing; Vibrate is the one that reaches the phone.
    void Shake() {}

    const AudioSettings& MySet() const { return BQGame::GetSettings<AudioSettings>(); }

private:
    void Update() override;

    Ref<AudioSource> mMusicPlayer;
    Ref<AudioSource> mSoundPlayer;
    std::map<std::string, std::vector<std::string>> mAudioDic;
    float mMusicVolume = 0.5f;
    float mSoundVolume = 0.5f;
    std::unique_ptr<IVibrator> mVibrator;
    bool mIsPlaying = false;
    float mPlayTimer = 0;
    bool mIsVibrateOn = true;
};

}  // namespace threefold
