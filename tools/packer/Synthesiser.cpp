/*
 * Renders notes as float samples and finishes the mixed sound. Voice::Play runs an oscillator
 * through up to three filters and an envelope and adds the result to a shared buffer, so notes may
 * overlap. The other public functions change that buffer in place. AddReverb lengthens it, so it
 * has to run before MakeLoop if the echoes are to ring on into the loop's beginning.
 */
#include "Synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace threefold::packer {
namespace {

constexpr float TAU = 2 * std::numbers::pi_v<float>;

std::size_t SampleCount(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * SAMPLE_RATE));
}

// Rounding down wraps negative phases as well: -0.25 becomes 0.75. A tiny negative value can round
// to exactly 1, so Pluck wraps its index.
float Fraction(float value) {
    return value - std::floor(value);
}

// A saw whose jump is rounded off over one sample, which keeps high notes from aliasing.
float Saw(float phase, float step) {
    const float edge = phase < step ? 1 - phase / step : phase > 1 - step ? 1 - (1 - phase) / step : 0;
    return 2 * phase - 1 + (phase < 0.5f ? edge : -edge) * edge;
}

class Oscillator {
public:
    Oscillator(Wave shape, float frequency, unsigned seed) : mShape(shape), mRandom(seed + 1) {
        if (shape != Wave::Pluck) return;
        // The string holds one cycle at the starting pitch, 100 samples for 441 Hz, and at least
        // two, so that a point has a neighbour.
        mString.resize(std::max<std::size_t>(SampleCount(1 / frequency), 2));
        // Pulled aside near one end, with a little roughness from the finger.
        for (std::size_t i = 0; i < mString.size(); ++i) {
            const float along = static_cast<float>(i) / static_cast<float>(mString.size());
            mString[i] = 2 * std::min(along / 0.15f, (1 - along) / 0.85f) - 1 + 0.15f * Noise();
        }
    }

    float Next(float frequency, float phaseShift) {
        const float step = frequency / SAMPLE_RATE;
        // Only the unshifted phase is stored, so modulation does not add up, and a gliding
        // frequency causes no jumps.
        const float phase = Fraction((mPhase = Fraction(mPhase + step)) + phaseShift);
        switch (mShape) {
            case Wave::Sine:
                return std::sin(TAU * phase);
            case Wave::Triangle:
                return 4 * std::abs(phase - 0.5f) - 1;
            case Wave::Square:
                // Two saws half a cycle apart cancel their slopes and leave -1 in the first half
                // and 1 in the second, with both jumps rounded.
                return Saw(phase, step) - Saw(Fraction(phase + 0.5f), step);
            case Wave::Saw:
                return Saw(phase, step);
            case Wave::Noise:
                return Noise();
            case Wave::Pluck:
                return Pluck(phase);
        }
        return 0;
    }

private:
    float Noise() { return 2 * static_cast<float>(mRandom()) / static_cast<float>(std::minstd_rand::max()) - 1; }

    // The string is read by phase, so it is in tune at any length, while a sweep along it wears the overtones away.
    float Pluck(float phase) {
        const std::size_t size = mString.size();
        const float neighbours = mString[(mWear + size - 1) % size] + mString[(mWear + 1) % size];
        // The weights add up to 1, so the string's mean level holds while sharp corners flatten: a
        // 1 between two -1 becomes 0.2. One point is worn per sample.
        mString[mWear] = 0.6f * mString[mWear] + 0.2f * neighbours;
        mWear = (mWear + 1) % size;
        const float place = phase * static_cast<float>(size);
        const auto index = static_cast<std::size_t>(place);
        return std::lerp(mString[index % size], mString[(index + 1) % size], Fraction(place));
    }

    Wave mShape;
    std::minstd_rand mRandom;
    float mPhase = 0;
    Samples mString;
    std::size_t mWear = 0;
};

// A state-variable filter.
struct Filter {
    float Low = 0, Band = 0, High = 0;

    // Yields all three outputs at once; High is solved first because the others build on it. The
    // state carries over between calls, so each signal needs its own filter. The cutoff stops at
    // 0.45 of the sample rate, as the tangent grows without bound towards one half. Less damping
    // gives a sharper resonance.
    void Feed(float input, float cutoff, float damping) {
        const float g = std::tan(TAU / 2 * std::min(cutoff / SAMPLE_RATE, 0.45f));
        High = (input - (damping + g) * mBandState - mLowState) / (1 + g * (damping + g));
        Band = g * High + mBandState;
        Low = g * Band + mLowState;
        mBandState = Band + g * High;
        mLowState = Low + g * Band;
    }

private:
    float mBandState = 0, mLowState = 0;
};

}  // namespace

// Going from 200 to 800, the halfway value is 400. The test for equality also keeps a sweep of
// zeros from dividing by zero.
float Sweep::At(float progress) const {
    return From == To ? From : From * std::pow(To / From, progress);
}

void Voice::Play(Samples& into, float start, float length, float frequency) const {
    const std::size_t first = SampleCount(start), count = SampleCount(length + Release);
    into.resize(std::max(into.size(), first + count));
    // Seeding with the start position makes noise repeatable from run to run, yet different for
    // notes that start on different samples.
    Oscillator oscillator(Shape, frequency * Pitch.From, static_cast<unsigned>(first));
    Filter low, high, band;
    for (std::size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / SAMPLE_RATE, progress = std::min(time / length, 1.0f);
        const float fade = Decay > 0 ? std::exp(-time / Decay) : 1;
        const float pitch = frequency * Pitch.At(progress);
        const float vibrato = 1 + VibratoDepth * std::sin(TAU * VibratoRate * time);
        // The depth is in radians, and dividing by TAU turns it into the cycles that Next expects.
        // It fades with the note, so the tone grows purer as it dies away.
        const float modulation = ModulatorDepth * fade * std::sin(TAU * pitch * ModulatorRatio * time) / TAU;

        float sample = oscillator.Next(pitch * vibrato, modulation);
        // Each active filter replaces the sample, so the next one works on its output.
        const auto pass = [&](Filter& filter, const Sweep& cutoff, float damping, float Filter::*output) {
            if (cutoff.From <= 0) return;
            filter.Feed(sample, cutoff.At(progress), damping);
            sample = filter.*output;
        };
        pass(low, LowPass, 1.2f, &Filter::Low);
        pass(high, HighPass, 1.2f, &Filter::High);
        pass(band, BandPass, 0.4f, &Filter::Band);

        // The lowest of the three wins: the rise, the fall after the note's length, and full
        // level. With length 1 and Release 0.5, the level at 1.25 seconds is 0.5.
        const float envelope = std::min({time / Attack, 1 - (time - length) / Release, 1.0f});
        into[first + i] += sample * Gain * fade * envelope;
    }
}

// Four damped echoes side by side, smeared by two all-pass filters.
void AddReverb(Samples& samples, float amount) {
    if (amount <= 0) return;
    samples.resize(samples.size() + SampleCount(1.5f));
    Samples wet(samples.size());
    // The delays share no common factor, so their echoes rarely coincide. Each line is a ring
    // whose slot is read before it is overwritten. Feeding back 0.76 makes the echoes die out, and
    // blending with the previous value dulls them each time round.
    for (const std::size_t delay : {1559, 1747, 1973, 2203}) {
        Samples line(delay);
        float damped = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            float& held = line[i % delay];
            wet[i] += held / 4;
            damped = std::lerp(held, damped, 0.35f);
            held = samples[i] + damped * 0.76f;
        }
    }
    for (const std::size_t delay : {557, 223}) {
        Samples line(delay);
        for (std::size_t i = 0; i < wet.size(); ++i) {
            const float held = line[i % delay];
            line[i % delay] = wet[i] + held / 2;
            wet[i] = held - line[i % delay] / 2;
        }
    }
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += wet[i] * amount;
}

// The modulo wraps a tail longer than the loop several times: with a length of 100, sample 250
// lands on 50. Shorter input is padded with silence. The length is the divisor, so it must come to
// at least one sample.
void MakeLoop(Samples& samples, float seconds) {
    const std::size_t length = SampleCount(seconds);
    for (std::size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

// Cuts only the end, so the sound's start keeps its timing; a silent buffer ends up empty.
void TrimSilence(Samples& samples) {
    while (!samples.empty() && std::abs(samples.back()) < 0.001f) samples.pop_back();
}

// A loudest sample of 0.5 and a peak of 0.9 scale everything by 1.8. Near silence the samples stay
// as they are, rather than being blown up by a huge factor.
bool Normalise(Samples& samples, float peak) {
    float loudest = 0;
    for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
    if (!(loudest > 0.001f)) return false;
    for (float& sample : samples) sample *= peak / loudest;
    return true;
}

}  // namespace threefold::packer
