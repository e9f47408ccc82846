#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

struct Mix_Chunk;

namespace threefold {

// The mixer and its one listener. A clip is the name of a baked sound. Without a device everything is silent.
class Audio {
public:
    // One sounding clip; 0 is none, and one that has ended is ignored.
    using Voice = std::uint64_t;

    // Raised for every clip that starts, with or without a device.
    Delegate<void(const std::string& clip, float volume)> OnPlay;

    static Audio& Instance();
    Audio();
    Audio(const Audio&) = delete;
    ~Audio();

    Voice Play(const std::string& clip, float volume, bool loop);
    void Stop(Voice voice);
    void SetVolume(Voice voice, float volume);

    // Turning the listener off pauses everything, also what starts meanwhile.
    void SetListenerOn(bool on);

private:
    Mix_Chunk* Load(const std::string& clip);
    int ChannelOf(Voice voice) const;

    bool mHasDevice = false;
    bool mListenerOn = true;
    Voice mLastVoice = 0;
    std::vector<Voice> mChannels;
    std::map<std::string, Mix_Chunk*> mClips;
};

}  // namespace threefold
