#pragma once

#include <vector>

namespace threefold::packer {

inline constexpr int SAMPLE_RATE = 44100;

using Samples = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw, Noise, Pluck };

// A value that glides, in equal ratios, over a note's length. Zero turns a filter off.
struct Sweep {
    float From = 0, To = 0;

    float At(float progress) const;
};

// One voice of a note: an oscillator through filters under an envelope. Times are seconds, frequencies hertz.
struct Voice {
    Wave Shape = Wave::Sine;
    // Multiples of the note's frequency.
    Sweep Pitch{1, 1};
    float Gain = 1;
    float Attack = 0.003f;
    // The time in which it fades to a third; zero holds it.
    float Decay = 0;
    float Release = 0.03f;
    Sweep LowPass, HighPass, BandPass;
    // Frequency modulation, for bells and metal.
    float ModulatorRatio = 1, ModulatorDepth = 0;
    float VibratoRate = 0, VibratoDepth = 0;

    // Mixes one note in, making the samples longer where it needs to.
    void Play(Samples& into, float start, float length, float frequency) const;
};

void AddReverb(Samples& samples, float amount);
// Folds whatever rings on past the end back onto the beginning, so that the loop has no seam.
void MakeLoop(Samples& samples, float seconds);
void TrimSilence(Samples& samples);
// False for silence.
bool Normalise(Samples& samples, float peak);

}  // namespace threefold::packer
