/*
 * Plays baked sounds through SDL_mixer and hands out numbers to steer them by. Play notes a fresh
 * voice number against the channel that the clip gets, and later calls look the channel up by it.
 * Once another clip takes the channel, the old number finds nothing. Each clip's chunk is made
 * once and points into the asset package's bytes, so the package must outlive it.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/assets/AssetPackage.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"

namespace threefold {
namespace {

// The mixer works in the format that the sounds are baked in, so they play straight from the package's bytes.
constexpr int SAMPLE_RATE = 44100, SPEAKERS = 1;
constexpr std::size_t WAV_HEADER = 44;
// At 44100 samples a second, a buffer of 1024 holds about 23 ms of sound.
constexpr int BUFFER_SAMPLES = 1024, VOICES = 32;
constexpr int ALL_CHANNELS = -1;

}  // namespace

Audio& Audio::Instance() {
    return Singleton<Audio>();
}

Audio::Audio() {
    if (!Application::Current().Options().HasWindow) return;
    // Made first, so that it outlives the mixer.
    AssetPackage::Instance();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        mHasDevice = Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_S16LSB, SPEAKERS, BUFFER_SAMPLES, nullptr, 0) == 0;
        // The destructor quits the subsystem only when the device was opened, so a failed open has
        // to undo the start here.
        if (!mHasDevice) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (mHasDevice) {
        mChannels.resize(Mix_AllocateChannels(VOICES));
    } else {
        Log::Info("There is no audio device, so the game is silent");
    }
}

Audio::~Audio() {
    if (!mHasDevice) return;
    Mix_HaltChannel(ALL_CHANNELS);
    for (const auto& [name, chunk] : mClips) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Audio::Load(const std::string& clip) {
    // The entry is made before loading, so a missing clip stays as null and is logged once.
    const auto [entry, isNew] = mClips.try_emplace(clip, nullptr);
    if (!isNew) return entry->second;
    const auto wav = AssetPackage::Instance().ReadSound(clip);
    if (wav && wav->size() > WAV_HEADER) {
        const std::string_view samples = wav->substr(WAV_HEADER);
        entry->second = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<char*>(samples.data())), samples.size());
    }
    if (!entry->second) Log::Error("The sound {0} is missing", clip);
    return entry->second;
}

Audio::Voice Audio::Play(const std::string& clip, float volume, bool loop) {
    // Numbers advance even when nothing sounds, so an AudioSource counts as playing without a
    // device too.
    const Voice voice = ++mLastVoice;
    Mix_Chunk* chunk = mHasDevice ? Load(clip) : nullptr;
    const int channel = chunk ? Mix_GroupAvailable(ALL_CHANNELS) : -1;
    if (channel >= 0) {
        mChannels[channel] = voice;
        // A channel keeps the volume of its last clip, so it is set before the start.
        SetVolume(voice, volume);
        Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
        // Starting a channel clears its pause, so this must come after.
        if (!mListenerOn) Mix_Pause(channel);
    }
    OnPlay(clip, volume);
    return voice;
}

int Audio::ChannelOf(Voice voice) const {
    const auto found = std::ranges::find(mChannels, voice);
    // Channels not used yet hold 0, so without the first test voice 0 would find one.
    return voice == 0 || found == mChannels.end() ? -1 : static_cast<int>(found - mChannels.begin());
}

void Audio::Stop(Voice voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void Audio::SetVolume(Voice voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        // A volume of 0.5 gives 64 of the mixer's 128.
        Mix_Volume(channel, RoundToInt(Clamp01(volume) * MIX_MAX_VOLUME));
    }
}

void Audio::SetListenerOn(bool on) {
    mListenerOn = on;
    if (mHasDevice) (on ? Mix_Resume : Mix_Pause)(ALL_CHANNELS);
}

}  // namespace threefold
