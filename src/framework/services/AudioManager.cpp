/*
 * Plays one music track, short effects and looping effects from packs of clips, and passes
 * vibration on. Init must run first: it fills mAudioDic and makes the two players that the music
 * and sound calls use without a check. A name goes through GetClip, which draws a clip from its
 * pack, and an empty clip plays nothing.
 */
#include "framework/services/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentClass.h"
#include "framework/kernel/CodeManager.h"

namespace threefold {

REGISTER_COMPONENT(AudioManager)

void AudioManager::Init() {
    const AudioSettings& settings = MySet();
    if (CodeManager::NamesClass(settings.VibratorName))
        mVibrator = CodeManager::Instance().Create<IVibrator>(settings.VibratorName);
    for (const AudioPack& pack : settings.AudioPacks) mAudioDic[pack.AudioName] = pack.myClips;
    mMusicPlayer = GetNode()->AddComponent<AudioSource>();
    mSoundPlayer = GetNode()->AddComponent<AudioSource>();
    mSoundPlayer->SetVolume(mSoundVolume);
    InitDone();
}

void AudioManager::Update() {
    if (!mIsPlaying) return;
    // With a wait of 0.1 s and steps of 0.04 s, 0.06 and 0.02 are left, and the third step ends
    // it.
    mPlayTimer -= Time::Delta();
    mIsPlaying = mPlayTimer > 0;
}

void AudioManager::SetMusicVolume(float volume) {
    mMusicVolume = volume;
    mMusicPlayer->SetVolume(volume);
}

void AudioManager::SetSoundVolume(float volume) {
    mSoundVolume = volume;
    mSoundPlayer->SetVolume(volume);
}

AudioClip AudioManager::GetClip(const std::string& name) const {
    const auto found = mAudioDic.find(name);
    if (found == mAudioDic.end() || found->second.empty()) return {};
    const auto& clips = found->second;
    return {clips[Random::Range(0, static_cast<int>(clips.size()))]};
}

void AudioManager::PlayBGMusic(const std::string& name) {
    const AudioClip clip = GetClip(name);
    // The comparison is by clip, not by pack: a pack with several may draw another one and change
    // the music.
    if (clip.Name.empty() || clip.Name == mMusicPlayer->Clip()) return;
    mMusicPlayer->SetClip(clip.Name);
    mMusicPlayer->SetLoop(true);
    mMusicPlayer->SetVolume(mMusicVolume);
    mMusicPlayer->Play();
}

void AudioManager::StopBGMusic() {
    if (!mMusicPlayer->Enabled()) return;
    mMusicPlayer->Stop();
    // PlayBGMusic compares with this clip, so without clearing it the same music could not be
    // started again.
    mMusicPlayer->SetClip({});
}

void AudioManager::PlaySound(const AudioClip& clip, float volumeScale) {
    // The wait is shared by the clips that come through here, so a different one is dropped too;
    // loops do not wait.
    if (mIsPlaying) return;
    mIsPlaying = true;
    mPlayTimer = MySet().AudioClipPlayDelta;
    if (!clip.Name.empty() && mSoundPlayer->Enabled()) mSoundPlayer->PlayOneShot(clip.Name, volumeScale);
}

Ref<AudioSource> AudioManager::PlaySoundLoop(const std::string& name, float volumeScale) {
    return PlaySoundLoop(GetClip(name), volumeScale);
}

Ref<AudioSource> AudioManager::PlaySoundLoop(const AudioClip& clip, float volumeScale) {
    if (clip.Name.empty() || !mSoundPlayer->Enabled()) return nullptr;
    const auto source = GetNode()->AddComponent<AudioSource>();
    source->SetClip(clip.Name);
    source->SetLoop(true);
    // Fixed at the start: a later SetSoundVolume reaches mSoundPlayer, not this source.
    source->SetVolume(source->Volume() * mSoundVolume * volumeScale);
    source->Play();
    return source;
}

void AudioManager::StopSoundLoop(AudioSource* source) {
    if (!source) return;
    source->Stop();
    // Each loop added a component of its own to the node, which would otherwise stay there.
    source->Destroy();
}

void AudioManager::SetListenerOn(bool isOn) {
    Audio::Instance().SetListenerOn(isOn);
}

void AudioManager::SetMusicOn(bool isOn) {
    mMusicPlayer->SetEnabled(isOn);
}

void AudioManager::SetSoundOn(bool isOn) {
    mSoundPlayer->SetEnabled(isOn);
}

void AudioManager::Vibrate(VibrateType type, float intensity) {
    if (mIsVibrateOn && mVibrator) mVibrator->Vibrate(type, intensity);
}

}  // namespace threefold
