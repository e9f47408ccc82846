/*
 * Turns the Sound elements of an XML document into assets that render themselves to WAV when
 * baked. A Performance goes through the children of its sound: a Play line is read as notes for a
 * named instrument, and any other element is a single voice. All of them are mixed into one sample
 * buffer, which then gets its reverb, is looped or trimmed, is normalised, and goes to ToWav.
 * Mistakes in the XML itself show up at reading, those in notes, waves and instruments only at
 * baking.
 */
#include "Score.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "Synthesiser.h"

namespace threefold::packer {
namespace {

constexpr float CONCERT_PITCH = 440;

// One number stands for both.
Sweep ReadPair(pugi::xml_attribute attribute, Sweep pair = {}) {
    std::istringstream numbers(attribute.value());
    // "200 50" sweeps from 200 to 50, and "200" alone stays at 200. Without the attribute the
    // given pair is returned as it is.
    if (attribute && numbers >> pair.From && !(numbers >> pair.To)) pair.To = pair.From;
    return pair;
}

Voice ReadVoice(pugi::xml_node element) {
    static const std::map<std::string, Wave> WAVES{{"Sine", Wave::Sine},     {"Triangle", Wave::Triangle},
                                                   {"Square", Wave::Square}, {"Saw", Wave::Saw},
                                                   {"Noise", Wave::Noise},   {"Pluck", Wave::Pluck}};
    const auto wave = WAVES.find(element.name());
    if (wave == WAVES.end()) throw std::runtime_error(fmt::format("<{}> is no wave", element.name()));

    Voice voice{.Shape = wave->second};
    voice.Pitch = ReadPair(element.attribute("pitch"), voice.Pitch);
    voice.Gain = element.attribute("gain").as_float(voice.Gain);
    voice.Attack = element.attribute("attack").as_float(voice.Attack);
    voice.Decay = element.attribute("decay").as_float(voice.Decay);
    voice.Release = element.attribute("release").as_float(voice.Release);
    voice.LowPass = ReadPair(element.attribute("lowpass"));
    voice.HighPass = ReadPair(element.attribute("highpass"));
    voice.BandPass = ReadPair(element.attribute("bandpass"));
    // Reading from an absent attribute fails and leaves the voice's defaults; a single number
    // changes only the first of the two.
    std::istringstream(element.attribute("fm").value()) >> voice.ModulatorRatio >> voice.ModulatorDepth;
    std::istringstream(element.attribute("vibrato").value()) >> voice.VibratoRate >> voice.VibratoDepth;
    return voice;
}

float FrequencyOf(const std::string& note, float transpose) {
    // Stands for a hit without a note of its own, and ignores the transposition.
    if (note == "x") return CONCERT_PITCH;
    static const std::regex NOTE("([A-G])([#b]?)([0-8])");
    std::smatch match;
    if (!std::regex_match(note, match, NOTE)) throw std::runtime_error(fmt::format("\"{}\" is no note", note));
    // The place in the string is the number of semitones above C: D is at 2, F at 5, B at 11.
    const int letter = static_cast<int>(std::string_view("C D EF G A B").find(match.str(1)));
    // Counted from A4: C5 gives 0 + 12 - 9 = 3 and so about 523 Hz, A3 gives 9 - 12 - 9 = -12 and
    // so 220 Hz.
    const int semitones = letter + (match[2] == "#") - (match[2] == "b") + 12 * (std::stoi(match[3]) - 4) - 9;
    return CONCERT_PITCH * std::exp2((static_cast<float>(semitones) + transpose) / 12);
}

// Renders one sound once: Render moves the samples out, so a second call would not start from the
// same state.
class Performance {
public:
    explicit Performance(pugi::xml_node sound) : mSound(sound) {}

    Samples Render() {
        for (const auto element : mSound.children()) {
            if (std::string_view(element.name()) == "Play")
                PlayLine(element);
            else
                ReadVoice(element).Play(mSamples, element.attribute("at").as_float(),
                                        element.attribute("length").as_float(0.1f), 1);
        }
        AddReverb(mSamples, mSound.attribute("reverb").as_float());
        const float loopBars = mSound.attribute("loop").as_float();
        // The length is in seconds: 4 bars of 8 steps at 0.125 make 4. The loop is made after the
        // reverb, so that the echoes are already in the samples.
        if (loopBars > 0) MakeLoop(mSamples, loopBars * mStepsInBar * mSound.attribute("step").as_float());
        if (!Normalise(mSamples, std::min(mSound.attribute("peak").as_float(0.7f), 0.95f)))
            throw std::runtime_error("it is silent");
        // A loop is not trimmed, because that would change its length in bars.
        if (loopBars <= 0) TrimSilence(mSamples);
        return std::move(mSamples);
    }

private:
    void PlayLine(pugi::xml_node line) {
        const char* name = line.attribute("on").value();
        // Instruments are siblings of the sound, so the sounds of a document can share them.
        const auto instrument = mSound.parent().find_child_by_attribute("Instrument", "name", name);
        if (!instrument) throw std::runtime_error(fmt::format("there is no instrument \"{}\"", name));
        std::vector<Voice> voices;
        for (const auto element : instrument.children())
            voices.emplace_back(ReadVoice(element)).Gain *= line.attribute("gain").as_float(1);

        // The line's own step wins over the sound's, and 0.1 seconds applies if neither has one.
        const float step = line.attribute("step").as_float(mSound.attribute("step").as_float(0.1f));
        const float start = line.attribute("at").as_float();
        // Bars count from one: bar 3 with 8 steps in a bar starts at step 16.
        float position = (line.attribute("bar").as_float(1) - 1) * mStepsInBar;
        // The position runs on between rounds, so each repeat follows the one before.
        for (int round = line.attribute("repeat").as_int(1); round > 0; --round) {
            std::istringstream words(line.text().get());
            for (std::string word; words >> word;) {
                if (word == "|") {
                    // A bar line takes no time and only checks that the steps so far fill whole
                    // bars.
                    if (std::fmod(position, mStepsInBar) == 0) continue;
                    throw std::runtime_error(
                        fmt::format("bar {} of {} has the wrong length", std::ceil(position / mStepsInBar), name));
                }
                const auto colon = word.find(':');
                // "C4+E4:2" is a chord held for 2 steps; without a colon a word lasts 1.
                const float steps = colon == word.npos ? 1 : std::stof(word.substr(colon + 1));
                std::istringstream chord(word.substr(0, colon));
                // A "-" ends the loop without a note, but the position still moves on, which makes
                // it a rest.
                for (std::string note; std::getline(chord, note, '+') && note != "-";) {
                    const float frequency = FrequencyOf(note, line.attribute("transpose").as_float());
                    for (const Voice& voice : voices)
                        voice.Play(mSamples, start + position * step, steps * step, frequency);
                }
                position += steps;
            }
        }
    }

    pugi::xml_node mSound;
    float mStepsInBar = mSound.attribute("stepsInBar").as_float(8);
    Samples mSamples;
};

// 16-bit mono.
std::string ToWav(const Samples& samples) {
    std::string wav;
    const auto put = [&wav](std::uint32_t value, int bytes) {
        // Lowest byte first, as WAV wants it: 0x1234 in 2 bytes is written as 34 12.
        for (int i = 0; i < bytes; ++i) wav += static_cast<char>(value >> 8 * i);
    };
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    wav += "RIFF";
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data header make 36.
    put(36 + dataSize, 4);
    wav += "WAVEfmt ";
    // In order: chunk size, PCM format, channels, sample rate, bytes per second, bytes per frame
    // and bits per sample.
    for (const auto& [value, bytes] :
         {std::pair{16, 4}, {1, 2}, {1, 2}, {SAMPLE_RATE, 4}, {SAMPLE_RATE * 2, 4}, {2, 2}, {16, 2}})
        put(value, bytes);
    wav += "data";
    put(dataSize, 4);
    // A negative sample wraps to its two's complement, of which the low two bytes are kept: -1
    // becomes FF FF.
    for (const float sample : samples) put(static_cast<std::uint32_t>(std::lround(sample * 32767)), 2);
    return wav;
}

}  // namespace

std::vector<Asset> ReadSounds(const std::filesystem::path&, const std::string& text) {
    // A node is only a handle into the document, so each Bake shares ownership to keep the
    // document alive after this function returns.
    const auto document = std::make_shared<pugi::xml_document>();
    if (const auto result = document->load_string(text.c_str()); !result) {
        // The parser reports a byte offset; the line breaks before it, plus one, give the line.
        const auto line = std::count(text.begin(), text.begin() + result.offset, '\n') + 1;
        throw std::runtime_error(fmt::format("line {}: {}", line, result.description()));
    }
    std::vector<Asset> assets;
    for (const auto sound : document->document_element().children("Sound"))
        assets.push_back(
            {sound.attribute("name").value(), {}, [document, sound] { return ToWav(Performance(sound).Render()); }});
    return assets;
}

}  // namespace threefold::packer
