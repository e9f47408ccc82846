#pragma once

#include <string>

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

namespace threefold {

// Plays one clip, and any number of one-shot effects over it. Disabling it silences the clip, and enabling it starts
// the clip that it holds.
class AudioSource : public Component {
    COMPONENT(AudioSource, Component, mClip, mLoop, mVolume)

public:
    // Empty for none.
    const std::string& Clip() const { return mClip; }
    void SetClip(std::string clip) { mClip = std::move(clip); }
    void SetLoop(bool loop) { mLoop = loop; }
    float Volume() const { return mVolume; }
    void SetVolume(float volume);

    void Play();
    void Stop();
    // From `Play` until `Stop`.
    bool IsPlaying() const { return mVoice != 0; }

    // At `volumeScale` times the source's own volume.
    void PlayOneShot(const std::string& clip, float volumeScale = 1);

protected:
    void OnEnable() override { Play(); }
    void OnDisable() override { Stop(); }

private:
    std::string mClip;
    bool mLoop = false;
    float mVolume = 1;
    Audio::Voice mVoice = 0;
};

}  // namespace threefold
