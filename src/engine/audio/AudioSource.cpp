/*
 * Ties a component to at most one steerable voice of the mixer, held in mVoice from Play until
 * Stop.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Singleton.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(AudioSource)

void AudioSource::SetVolume(float volume) {
    mVolume = volume;
    if (IsPlaying()) Audio::Instance().SetVolume(mVoice, volume);
}

void AudioSource::Play() {
    // Without this, an earlier voice would play on with its number lost.
    Stop();
    if (!mClip.empty() && IsActiveAndEnabled()) mVoice = Audio::Instance().Play(mClip, mVolume, mLoop);
}

void AudioSource::Stop() {
    if (Audio* audio = ExistingSingleton<Audio>()) audio->Stop(mVoice);
    mVoice = 0;
}

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
    // The voice number is dropped, so neither Stop nor SetVolume reaches a one-shot.
    if (!clip.empty() && IsActiveAndEnabled()) Audio::Instance().Play(clip, mVolume * volumeScale, false);
}

}  // namespace threefold
