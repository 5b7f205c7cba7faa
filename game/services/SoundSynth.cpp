// Builds the music and effects from note lists and small additive voices: sines with their own decays.
#include "game/services/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Core {
namespace {

constexpr int sampleRate = 22050;
constexpr double twoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<float>;
using Clip = std::shared_ptr<const Engine::AudioClip>;

// Xorshift with a fixed seed: the same noise on every run and every platform.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed != 0 ? seed : 1u) {}
    // Uniform in [-1, 1].
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state;
};

// One sine of a voice.
struct Partial {
    double ratio;  // to the note's frequency
    double level;
    double decay;  // per second; 0 holds the level
};

struct Voice {
    std::vector<Partial> partials;
    double attack;   // seconds to full level
    double release;  // seconds to silence once the note is let go
};

std::size_t ToSample(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate);
}

double Frequency(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

int FloorMod(int value, int divisor) {
    return ((value % divisor) + divisor) % divisor;
}

// Each partial starts at zero phase, so every note rises from silence and a short attack is click-free.
void AddNote(Samples& out, double start, double length, double frequency, double gain, const Voice& voice) {
    const std::size_t first = ToSample(start);
    if (first >= out.size()) {
        return;
    }
    const std::size_t held = ToSample(length);
    const std::size_t fading = std::max<std::size_t>(1, ToSample(voice.release));
    const std::size_t count = std::min(held + fading, out.size() - first);
    const double attackStep = 1.0 / std::max(1.0, voice.attack * sampleRate);
    const double releaseStep = 1.0 / static_cast<double>(fading);

    // Sines by recurrence (y[n] = 2cos(w) y[n-1] - y[n-2]): far cheaper than std::sin per sample.
    struct Oscillator {
        double coefficient;
        double previous;
        double beforePrevious;
        double level;
        double fall;
    };
    std::array<Oscillator, 8> oscillators{};
    std::size_t used = 0;
    for (const Partial& partial : voice.partials) {
        const double hz = frequency * partial.ratio;
        // Partials near the top of the band would fold back as off-key whistles.
        if (hz >= 0.45 * sampleRate || used == oscillators.size()) {
            continue;
        }
        const double w = twoPi * hz / sampleRate;
        oscillators[used++] = {2.0 * std::cos(w), std::sin(-w), std::sin(-2.0 * w), partial.level * gain,
                               std::exp(-partial.decay / sampleRate)};
    }
    for (std::size_t i = 0; i < count; ++i) {
        double envelope = std::min(1.0, static_cast<double>(i) * attackStep);
        if (i >= held) {
            const double left = 1.0 - static_cast<double>(i - held) * releaseStep;
            envelope *= left * left;
        }
        double sum = 0.0;
        for (std::size_t k = 0; k < used; ++k) {
            Oscillator& osc = oscillators[k];
            const double y = osc.coefficient * osc.previous - osc.beforePrevious;
            osc.beforePrevious = osc.previous;
            osc.previous = y;
            sum += osc.level * y;
            osc.level *= osc.fall;
        }
        out[first + i] += static_cast<float>(envelope * sum);
    }
}

// A soft kick: a sine that drops from a knock to a low thump.
void AddKick(Samples& out, double start, double gain) {
    const std::size_t first = ToSample(start);
    const double length = 0.45;
    const std::size_t count = std::min(ToSample(length), out.size() - std::min(first, out.size()));
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        phase += (46.0 + 70.0 * std::exp(-t * 30.0)) / sampleRate;
        const double tail = 1.0 - t / length;
        const double envelope = std::min(1.0, t / 0.003) * std::exp(-t * 9.0) * tail * tail;
        out[first + i] += static_cast<float>(gain * envelope * std::sin(twoPi * phase));
    }
}

// Hi-hat or brush: noise with its low end taken off, and a short fall.
void AddHiss(Samples& out, double start, double gain, double cutoff, double decay, Noise& noise) {
    const std::size_t first = ToSample(start);
    const double length = decay * 5.0;
    const std::size_t count = std::min(ToSample(length), out.size() - std::min(first, out.size()));
    const double smoothing = std::exp(-twoPi * cutoff / sampleRate);
    double low = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double x = noise.Next();
        low = (1.0 - smoothing) * x + smoothing * low;
        const double tail = 1.0 - t / length;
        const double envelope = std::min(1.0, t / 0.001) * std::exp(-t / decay) * tail * tail;
        out[first + i] += static_cast<float>(gain * envelope * (x - low));
    }
}

// A glide from one pitch to another: harmonics of a phase whose rate moves evenly in pitch from `fromHz` to
// `toHz`, under a quick attack and a fall to silence at the end.
void AddSweep(Samples& out, double start, double length, double fromHz, double toHz, double gain,
              const std::vector<double>& harmonics) {
    const std::size_t first = ToSample(start);
    const std::size_t count = std::min(ToSample(length), out.size() - std::min(first, out.size()));
    const double attack = 0.004 * sampleRate;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double along = static_cast<double>(i) / static_cast<double>(count);
        const double hz = fromHz * std::pow(toHz / fromHz, along);
        phase += hz / sampleRate;
        const double left = 1.0 - along;
        const double envelope = std::min(1.0, static_cast<double>(i) / attack) * left * left;
        double sum = 0.0;
        for (std::size_t k = 0; k < harmonics.size(); ++k) {
            const double multiple = static_cast<double>(k + 1);
            if (hz * multiple < 0.45 * sampleRate) {
                sum += harmonics[k] * std::sin(twoPi * phase * multiple);
            }
        }
        out[first + i] += static_cast<float>(gain * envelope * sum);
    }
}

// A small room so the notes ring on a little: four damped combs in parallel, then two allpasses.
Samples Reverberate(const Samples& dry) {
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float memory = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    // Lengths share no factors so their echoes do not pile up into a ringing pitch.
    std::array<Comb, 4> combs{{{Samples(557)}, {Samples(593)}, {Samples(641)}, {Samples(677)}}};
    std::array<Allpass, 2> allpasses{{{Samples(277)}, {Samples(109)}}};
    const float feedback = 0.8f;
    const float damping = 0.35f;
    Samples wet(dry.size());
    for (std::size_t i = 0; i < dry.size(); ++i) {
        const float input = dry[i] * 0.25f;
        float sum = 0.0f;
        for (Comb& comb : combs) {
            const float delayed = comb.line[comb.at];
            comb.memory = delayed * (1.0f - damping) + comb.memory * damping;
            comb.line[comb.at] = input + comb.memory * feedback;
            if (++comb.at == comb.line.size()) {
                comb.at = 0;
            }
            sum += delayed;
        }
        for (Allpass& pass : allpasses) {
            const float delayed = pass.line[pass.at];
            pass.line[pass.at] = sum + delayed * 0.5f;
            if (++pass.at == pass.line.size()) {
                pass.at = 0;
            }
            sum = delayed - sum;
        }
        wet[i] = sum;
    }
    return wet;
}

// Takes off any offset, scales to the wanted peak, and fades both ends so the clip starts and stops
// without a click.
Clip Finish(std::string name, Samples samples, double peak, double fadeIn, double fadeOut) {
    double mean = 0.0;
    for (float sample : samples) {
        mean += sample;
    }
    mean /= static_cast<double>(std::max<std::size_t>(1, samples.size()));
    float loudest = 0.0f;
    for (float& sample : samples) {
        sample = static_cast<float>(sample - mean);
        loudest = std::max(loudest, std::abs(sample));
    }
    const float scale = loudest > 0.0f ? static_cast<float>(peak) / loudest : 0.0f;
    const std::size_t in = std::min(samples.size(), ToSample(fadeIn));
    const std::size_t out = std::min(samples.size(), ToSample(fadeOut));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double gain = scale;
        if (i < in) {
            gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(in));
        }
        const std::size_t fromEnd = samples.size() - 1 - i;
        if (fromEnd < out) {
            gain *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(fromEnd) /
                                         static_cast<double>(out));
        }
        samples[i] = std::clamp(static_cast<float>(samples[i] * gain), -1.0f, 1.0f);
    }
    return std::make_shared<const Engine::AudioClip>(std::move(name), sampleRate, std::move(samples));
}

// A clip of `seconds`, made when its samples are first wanted by `make`, from a silent buffer of that
// length: a game that never plays aloud (headless) never pays for making it.
Clip Lazily(std::string name, double seconds, std::function<Clip(Samples samples, double seconds)> make) {
    const std::size_t count = ToSample(seconds);
    return std::make_shared<const Engine::AudioClip>(
        std::move(name), sampleRate, count,
        [count, seconds, make = std::move(make)] { return make(Samples(count), seconds)->GetSamples(); });
}

// Patterns are written one token per eighth note: a symbol starts a note, "-" holds it, "." rests;
// "|" marks bars for the reader and takes no time.
struct Hit {
    int slot;
    int length;  // in eighth notes
    std::string_view symbol;
};

std::vector<Hit> ReadHits(std::string_view text) {
    std::vector<Hit> hits;
    int slot = 0;
    bool sounding = false;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view token = text.substr(at, end - at);
        at = end;
        if (token == "|") {
            continue;
        }
        if (token == "-") {
            if (sounding) {
                ++hits.back().length;
            }
        } else if (token == ".") {
            sounding = false;
        } else {
            hits.push_back({slot, 1, token});
            sounding = true;
        }
        ++slot;
    }
    return hits;
}

// A layer of chords: "C" sounds the whole chord, a digit one chord tone counted from the root (past the
// top of the chord it climbs an octave).
struct ChordLayer {
    std::string_view pattern;  // one bar, repeated
    Voice voice;
    double gain;
    int lowest;         // semitones from the key note to the bottom of the layer's octave
    bool inIntroOutro;  // false keeps the layer to the tune's bars
};

struct DrumPart {
    std::string_view kick;  // one bar each: "x" full, "o" soft
    std::string_view hiss;
    std::string_view tick;
    double kickGain;
    double hissGain;
    double hissCutoff;
    double hissDecay;
    double tickGain;
};

struct Track {
    const char* name;
    int key;                   // MIDI note of the tonic at the tune's home octave
    std::array<int, 7> scale;  // semitones above the tonic for each degree
    double tempo;              // quarter notes a minute
    int slotsPerBar;
    std::vector<int> chords;  // one scale degree (1-7) a bar; the intro plays the last two
    int chordSize;            // 3 triads, 4 sevenths
    // Degrees 1-7 at the home octave, "+" an octave up, "," one down; written from the first bar after
    // the intro, closing on the note that rings through the outro.
    std::string_view melody;
    Voice lead;
    double leadGain;
    std::string_view bass;  // one bar: "R" root, "F" fifth, "O" octave
    Voice bassVoice;
    double bassGain;
    std::vector<ChordLayer> layers;
    DrumPart drums;
    double reverb;  // level of the room against the dry notes
    std::uint32_t seed;
};

constexpr int introBars = 2;
constexpr int tuneBars = 16;
constexpr int outroBars = 2;
constexpr double tailSeconds = 1.5;
constexpr double fadeOutSeconds = 4.5;

int DegreeOffset(const Track& track, int degree) {
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return track.scale[static_cast<std::size_t>(FloorMod(degree, 7))] + 12 * octave;
}

// Pitch class moved into the octave that starts at lowest.
int Place(int midiNote, int lowest) {
    return lowest + FloorMod(midiNote - lowest, 12);
}

int ParseDegree(std::string_view symbol) {
    int degree = symbol.front() - '1';
    for (char mark : symbol.substr(1)) {
        degree += mark == '+' ? 7 : mark == ',' ? -7 : 0;
    }
    return degree;
}

std::size_t TrackSamples(const Track& track) {
    const double bar = 30.0 / track.tempo * track.slotsPerBar;
    return ToSample((introBars + tuneBars + outroBars) * bar + tailSeconds);
}

Clip RenderTrack(const Track& track) {
    const double slot = 30.0 / track.tempo;
    const double bar = slot * track.slotsPerBar;
    const int outroStart = introBars + tuneBars;
    Samples notes(TrackSamples(track));
    Samples rhythm(notes.size());
    Noise noise(track.seed);
    // A touch of unevenness in loudness keeps repeated notes from sounding mechanical.
    auto humanise = [&noise](double gain) { return gain * (1.0 + 0.08 * noise.Next()); };

    // The intro leads into the home chord through the end of the progression; the outro rests on it.
    auto chordRoot = [&](int barIndex) {
        if (barIndex >= outroStart) {
            return 0;
        }
        const int count = static_cast<int>(track.chords.size());
        return track.chords[static_cast<std::size_t>(FloorMod(barIndex - introBars, count))] - 1;
    };
    auto chordTone = [&](int root, int index, int lowest) {
        const int octave = index / track.chordSize;
        const int degree = root + 2 * (index % track.chordSize);
        return Place(track.key + DegreeOffset(track, degree), track.key + lowest) + 12 * octave;
    };

    const std::vector<Hit> bass = ReadHits(track.bass);
    for (int b = 0; b < outroStart; ++b) {
        const int root = chordRoot(b);
        const int rootNote = Place(track.key + DegreeOffset(track, root), track.key - 24);
        const int fifth = rootNote + DegreeOffset(track, root + 4) - DegreeOffset(track, root);
        for (const Hit& hit : bass) {
            const int note = hit.symbol == "F" ? fifth : hit.symbol == "O" ? rootNote + 12 : rootNote;
            const double gain = humanise(track.bassGain) * (hit.slot == 0 ? 1.0 : 0.8);
            AddNote(rhythm, b * bar + hit.slot * slot, hit.length * slot * 0.9, Frequency(note), gain,
                    track.bassVoice);
        }
    }
    const int homeBass = Place(track.key, track.key - 24);
    AddNote(rhythm, outroStart * bar, outroBars * bar, Frequency(homeBass), track.bassGain, track.bassVoice);

    for (const ChordLayer& layer : track.layers) {
        const std::vector<Hit> hits = ReadHits(layer.pattern);
        const int first = layer.inIntroOutro ? 0 : introBars;
        for (int b = first; b < outroStart; ++b) {
            const int root = chordRoot(b);
            for (const Hit& hit : hits) {
                const double start = b * bar + hit.slot * slot;
                const double length = hit.length * slot * 0.95;
                const double gain = humanise(layer.gain);
                if (hit.symbol == "C") {
                    for (int tone = 0; tone < track.chordSize; ++tone) {
                        AddNote(notes, start, length, Frequency(chordTone(root, tone, layer.lowest)), gain,
                                layer.voice);
                    }
                } else {
                    const int tone = hit.symbol.front() - '0';
                    AddNote(notes, start, length, Frequency(chordTone(root, tone, layer.lowest)), gain,
                            layer.voice);
                }
            }
        }
        if (layer.inIntroOutro) {
            // One long home chord for the outro to ring out under the fade.
            for (int tone = 0; tone < track.chordSize; ++tone) {
                AddNote(notes, outroStart * bar, outroBars * bar, Frequency(chordTone(0, tone, layer.lowest)),
                        layer.gain, layer.voice);
            }
        }
    }

    for (const Hit& hit : ReadHits(track.melody)) {
        const double start = introBars * bar + hit.slot * slot;
        AddNote(notes, start, hit.length * slot * 0.92,
                Frequency(track.key + DegreeOffset(track, ParseDegree(hit.symbol))), humanise(track.leadGain),
                track.lead);
    }

    const DrumPart& drums = track.drums;
    const Voice tick{{{1.0, 1.0, 38.0}, {2.76, 0.5, 55.0}, {5.4, 0.2, 80.0}}, 0.0005, 0.05};
    const std::vector<Hit> kicks = ReadHits(drums.kick);
    const std::vector<Hit> hisses = ReadHits(drums.hiss);
    const std::vector<Hit> ticks = ReadHits(drums.tick);
    auto accent = [](const Hit& hit) { return hit.symbol == "o" ? 0.5 : 1.0; };
    for (int b = introBars; b < outroStart; ++b) {
        for (const Hit& hit : kicks) {
            AddKick(rhythm, b * bar + hit.slot * slot, drums.kickGain * accent(hit));
        }
        for (const Hit& hit : hisses) {
            AddHiss(rhythm, b * bar + hit.slot * slot, humanise(drums.hissGain) * accent(hit),
                    drums.hissCutoff, drums.hissDecay, noise);
        }
        for (const Hit& hit : ticks) {
            AddNote(rhythm, b * bar + hit.slot * slot, 0.05, 1760.0, humanise(drums.tickGain) * accent(hit),
                    tick);
        }
    }

    // The room takes only the pitched parts; reverb on kick and bass would muddy the low end.
    const Samples room = Reverberate(notes);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        notes[i] += rhythm[i] + static_cast<float>(track.reverb) * room[i];
    }
    return Finish(track.name, std::move(notes), 0.8, 0.02, fadeOutSeconds);
}

std::vector<Track> Tracks() {
    constexpr std::array<int, 7> major{0, 2, 4, 5, 7, 9, 11};
    constexpr std::array<int, 7> dorian{0, 2, 3, 5, 7, 9, 10};
    const Voice warmPad{
        {{1.0, 0.6, 0.0}, {1.0035, 0.5, 0.0}, {2.0, 0.22, 0.3}, {2.004, 0.18, 0.3}, {3.0, 0.08, 0.6}},
        0.4,
        0.9};
    const Voice electricPiano{
        {{1.0, 1.0, 1.2}, {2.0, 0.35, 2.5}, {3.0, 0.12, 4.0}, {4.0, 0.06, 6.0}}, 0.006, 0.3};
    const Voice celesta{{{1.0, 1.0, 3.0}, {2.0, 0.2, 6.0}, {4.0, 0.12, 10.0}}, 0.003, 0.25};
    const Voice roundBass{{{1.0, 1.0, 0.8}, {2.0, 0.35, 2.0}, {3.0, 0.12, 3.5}}, 0.01, 0.12};
    const Voice harp{{{1.0, 1.0, 2.0},
                      {2.0, 0.5, 3.5},
                      {3.0, 0.3, 5.0},
                      {4.0, 0.15, 7.0},
                      {5.0, 0.08, 9.0},
                      {6.0, 0.04, 12.0}},
                     0.003,
                     0.18};
    const Voice pluckBass{{{1.0, 1.0, 2.5}, {2.0, 0.5, 4.0}, {3.0, 0.25, 6.0}, {4.0, 0.1, 8.0}}, 0.005, 0.08};
    const Voice organ{{{1.0, 1.0, 0.5}, {2.0, 0.4, 1.0}, {3.0, 0.2, 1.5}, {4.0, 0.1, 2.0}}, 0.04, 0.2};
    // Marimba bars ring at about four and ten times their note.
    const Voice marimba{{{1.0, 1.0, 2.5}, {3.98, 0.3, 10.0}, {9.9, 0.06, 25.0}}, 0.002, 0.25};
    const Voice softPiano{{{1.0, 1.0, 3.0}, {2.0, 0.3, 5.0}, {3.0, 0.1, 7.0}}, 0.01, 0.18};

    std::vector<Track> tracks;
    // Morning shift: an unhurried pop progression in F major.
    tracks.push_back({
        .name = "Music_1",
        .key = 65,
        .scale = major,
        .tempo = 88.0,
        .slotsPerBar = 8,
        .chords = {1, 5, 6, 4},
        .chordSize = 3,
        .melody = "| 3 - - 5 - - 1+ - | 7 - - 2+ - - 5 - | 6 - 5 - 3 - 1 - | 4 - 6 - 5 - - - "
                  "| 3 - - 5 - - 1+ - | 2+ - 1+ - 7 - 5 - | 6 - 1+ - 3+ - 2+ 1+ | 1+ - - - 6 - - - "
                  "| 1 2 3 - 5 - 3 - | 2 3 2 - 7, - 5, - | 6, 1 2 - 3 - 1 - | 4 - 3 - 2 - - - "
                  "| 1 2 3 - 5 - 1+ - | 7 - 1+ 7 5 - 2 - | 3 - 1 - 6, - 1 - | 2 - - 1 - - 5, - "
                  "| 1 - - - - - - - | - - - - - - - - |",
        .lead = electricPiano,
        .leadGain = 0.32,
        .bass = "R - - - - - F -",
        .bassVoice = roundBass,
        .bassGain = 0.34,
        .layers = {{"C - - - - - - -", warmPad, 0.09, -10, true},
                   {"0 1 2 1 3 1 2 1", celesta, 0.06, -3, false}},
        .drums = {"x . . . x . . .", "o x o x o x o x", "", 0.4, 0.12, 6000.0, 0.025, 0.0},
        .reverb = 0.5,
        .seed = 0x1F2E3D4Cu,
    });
    // Conveyor: a brisker D dorian groove with seventh chords and a clink of metal on the fourth beat.
    tracks.push_back({
        .name = "Music_2",
        .key = 62,
        .scale = dorian,
        .tempo = 104.0,
        .slotsPerBar = 8,
        .chords = {1, 4, 3, 7},
        .chordSize = 4,
        .melody = "| 5 - 3 - 1 - 3 5 | 6 - - 4 - 2 - 1 | 3 - 5 - 7 - 5 3 | 2 - - - 7, - - - "
                  "| 5 - 3 - 1 - 3 5 | 6 - 1+ - 6 - 4 - | 5 - 3 - 5 6 5 3 | 2 - - - - - . . "
                  "| 1+ - - 7 1+ - 5 - | 6 - - 5 6 - 4 - | 5 - - 3 5 - 7 - | 2+ - 1+ - 7 - - - "
                  "| 1+ - - 7 1+ - 3+ - | 2+ - 1+ - 6 - 4 - | 3 - 5 - 7 - 6 5 | 7, - 2 - 3 - 2 - "
                  "| 1 - - - - - - - | - - - - - - - - |",
        .lead = harp,
        .leadGain = 0.3,
        .bass = "R . R O . R F .",
        .bassVoice = pluckBass,
        .bassGain = 0.32,
        .layers = {{"C - - C - - C -", organ, 0.05, -10, true}},
        .drums = {"x . . . x . . .", "o x o x o x o x", ". . . . . . x .", 0.42, 0.14, 7000.0, 0.02, 0.05},
        .reverb = 0.35,
        .seed = 0x5A6B7C8Du,
    });
    // Night lamps: a slow waltz in E-flat major, marimba over soft piano and a brushed beat.
    tracks.push_back({
        .name = "Music_3",
        .key = 63,
        .scale = major,
        .tempo = 76.0,
        .slotsPerBar = 6,
        .chords = {1, 4, 6, 5},
        .chordSize = 3,
        .melody = "| 3 - 5 - 1+ - | 6 - - 5 4 - | 3 - - 2 1 - | 2 - - - - - "
                  "| 3 - 5 - 1+ - | 2+ - - 1+ 6 - | 1+ - - 7 6 - | 5 - - - - - "
                  "| 5 - 6 5 3 - | 4 - 6 - 1+ - | 3+ - - 2+ 1+ - | 2+ - - - 7 - "
                  "| 5 - 1+ - 3+ - | 2+ - 1+ - 6 - | 1+ - 6 - 3 - | 2 - - - 5, - "
                  "| 1 - - - - - | - - - - - - |",
        .lead = marimba,
        .leadGain = 0.36,
        .bass = "R - - - - -",
        .bassVoice = roundBass,
        .bassGain = 0.34,
        .layers = {{". . C - C -", softPiano, 0.07, -10, false}, {"C - - - - -", warmPad, 0.05, -7, true}},
        .drums = {"", ". . x . o .", "", 0.0, 0.1, 2500.0, 0.06, 0.0},
        .reverb = 0.6,
        .seed = 0x9ABCDEF1u,
    });
    return tracks;
}

// A window's soft pair of notes: two pure tones, the second a fifth from the first, and a breath of air.
constexpr double windowPairSeconds = 0.2;
Clip WindowPair(Samples samples, std::string name, int firstNote, int secondNote, std::uint32_t seed) {
    const Voice soft{{{1.0, 1.0, 18.0}, {2.0, 0.15, 30.0}}, 0.004, 0.04};
    AddNote(samples, 0.0, 0.06, Frequency(firstNote), 0.8, soft);
    AddNote(samples, 0.06, 0.08, Frequency(secondNote), 1.0, soft);
    Noise noise(seed);
    AddHiss(samples, 0.0, 0.1, 4000.0, 0.02, noise);
    return Finish(std::move(name), std::move(samples), 0.3, 0.003, 0.04);
}

}  // namespace

std::vector<Clip> SoundSynth::MusicTracks() {
    // Rendered only when a device asks for the samples; their lengths are known at once.
    static const std::vector<Clip> tracks = [] {
        std::vector<Clip> built;
        for (const Track& track : Tracks()) {
            built.push_back(std::make_shared<const Engine::AudioClip>(
                track.name, sampleRate, TrackSamples(track),
                [track] { return RenderTrack(track)->GetSamples(); }));
        }
        return built;
    }();
    return tracks;
}

Clip SoundSynth::ClickButton() {
    static const Clip clip = Lazily("ClickButton", 0.06, [](Samples samples, double) {
        // A woody body under a brief higher knock; no long ring, so rapid clicks stay tidy.
        const Voice tock{{{1.0, 1.0, 70.0}, {2.02, 0.45, 110.0}, {0.36, 0.6, 55.0}}, 0.0005, 0.01};
        AddNote(samples, 0.0, 0.045, 1150.0, 1.0, tock);
        Noise noise(0x00C11C4Bu);
        AddHiss(samples, 0.0, 0.25, 3000.0, 0.002, noise);
        return Finish("ClickButton", std::move(samples), 0.6, 0.004, 0.012);
    });
    return clip;
}

Clip SoundSynth::CompleteConvert() {
    static const Clip clip = Lazily("CompleteConvert", 0.9, [](Samples samples, double length) {
        // C major climbing to the high E, each note louder than the last, all left to ring together.
        const Voice bell{
            {{1.0, 1.0, 4.5}, {2.0, 0.45, 7.0}, {3.0, 0.2, 10.0}, {4.16, 0.12, 14.0}}, 0.003, 0.1};
        const std::array<int, 5> arpeggio{72, 76, 79, 84, 88};
        for (std::size_t i = 0; i < arpeggio.size(); ++i) {
            const double start = 0.07 * static_cast<double>(i);
            AddNote(samples, start, length - start, Frequency(arpeggio[i]),
                    0.6 + 0.1 * static_cast<double>(i), bell);
        }
        // A quiet fifth above the top note for sparkle.
        AddNote(samples, 0.35, length - 0.35, Frequency(91), 0.3, bell);
        return Finish("CompleteConvert", std::move(samples), 0.8, 0.003, 0.2);
    });
    return clip;
}

Clip SoundSynth::HitPick() {
    static const Clip clip = Lazily("HitPick", 0.28, [](Samples samples, double length) {
        // The overtones of a struck bar are not whole multiples; that is what makes it read as metal.
        const Voice metal{
            {{1.0, 1.0, 16.0}, {2.76, 0.7, 24.0}, {5.4, 0.4, 34.0}, {8.93, 0.25, 46.0}}, 0.0008, 0.02};
        AddNote(samples, 0.0, length, 640.0, 1.0, metal);
        const Voice thump{{{1.0, 1.0, 30.0}}, 0.001, 0.02};
        AddNote(samples, 0.0, length, 150.0, 0.6, thump);
        Noise noise(0x0BADF00Du);
        AddHiss(samples, 0.0, 0.5, 2000.0, 0.004, noise);
        return Finish("HitPick", std::move(samples), 0.6, 0.002, 0.03);
    });
    return clip;
}

Clip SoundSynth::LaserStart() {
    static const Clip clip = Lazily("LaserStart", 0.3, [](Samples samples, double) {
        // A buzzy glide up with a crackle at its start, as the beam catches.
        AddSweep(samples, 0.0, 0.28, 160.0, 760.0, 1.0, {1.0, 0.5, 0.33, 0.2, 0.12});
        Noise noise(0x1A5E4051u);
        AddHiss(samples, 0.0, 0.35, 2500.0, 0.01, noise);
        return Finish("LaserStart", std::move(samples), 0.45, 0.002, 0.03);
    });
    return clip;
}

Clip SoundSynth::LaserHum() {
    static const Clip clip = Lazily("LaserHum", 1.0, [](Samples samples, double) {
        // A second holds a whole number of cycles of every partial on a whole hertz, and of the flutter, so
        // the loop has no seam.
        struct Tone {
            double hz;
            double level;
        };
        // 111 Hz beats against 110 Hz once a second; the odd harmonics give the buzz. Nothing high: the hum
        // is played faster as a cut goes on, and a high partial's resampling images would sweep with it.
        const std::array<Tone, 7> tones{{{110.0, 1.0},
                                         {111.0, 0.45},
                                         {220.0, 0.5},
                                         {330.0, 0.35},
                                         {440.0, 0.15},
                                         {550.0, 0.12},
                                         {770.0, 0.06}}};
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            double sum = 0.0;
            for (const Tone& tone : tones) {
                sum += tone.level * std::sin(twoPi * tone.hz * t);
            }
            samples[i] = static_cast<float>(sum * (1.0 + 0.15 * std::sin(twoPi * 6.0 * t)));
        }
        // Kept low: it sounds under every hit of a cut.
        return Finish("LaserHum", std::move(samples), 0.25, 0.0, 0.0);
    });
    return clip;
}

Clip SoundSynth::LaserStop() {
    static const Clip clip = Lazily("LaserStop", 0.3, [](Samples samples, double) {
        AddSweep(samples, 0.0, 0.28, 620.0, 110.0, 1.0, {1.0, 0.45, 0.25, 0.12});
        return Finish("LaserStop", std::move(samples), 0.35, 0.002, 0.03);
    });
    return clip;
}

Clip SoundSynth::Craft() {
    static const Clip clip = Lazily("Craft", 0.7, [](Samples samples, double length) {
        // Two taps of a small hammer, then the finished piece rings as a fourth on a bell.
        const Voice tap{{{1.0, 1.0, 40.0}, {2.76, 0.6, 60.0}, {5.4, 0.3, 80.0}}, 0.0005, 0.02};
        AddNote(samples, 0.0, 0.08, 1400.0, 0.5, tap);
        AddNote(samples, 0.09, 0.08, 1650.0, 0.6, tap);
        const Voice bell{{{1.0, 1.0, 5.0}, {2.0, 0.4, 8.0}, {3.0, 0.15, 12.0}}, 0.003, 0.1};
        AddNote(samples, 0.2, length - 0.2, Frequency(79), 0.7, bell);
        AddNote(samples, 0.2, length - 0.2, Frequency(84), 0.6, bell);
        return Finish("Craft", std::move(samples), 0.6, 0.002, 0.15);
    });
    return clip;
}

Clip SoundSynth::Placed() {
    static const Clip clip = Lazily("Placed", 0.5, [](Samples samples, double) {
        // A heavy body meeting the ground: a low drop in pitch, a wooden knock on top and a puff of dust.
        AddKick(samples, 0.0, 1.0);
        const Voice knock{{{1.0, 1.0, 35.0}, {1.6, 0.5, 50.0}}, 0.001, 0.03};
        AddNote(samples, 0.0, 0.12, 180.0, 0.5, knock);
        Noise noise(0x7D0D0B1Eu);
        AddHiss(samples, 0.0, 0.12, 900.0, 0.03, noise);
        return Finish("Placed", std::move(samples), 0.75, 0.002, 0.05);
    });
    return clip;
}

std::vector<Clip> SoundSynth::Collected() {
    static const std::vector<Clip> clips = [] {
        // Up a major chord from G, a note more for each step; the upper partials come in with the amount.
        const std::array<int, 4> notes{79, 84, 88, 91};
        std::vector<Clip> built;
        for (std::size_t count = 1; count <= notes.size(); ++count) {
            const double bright = static_cast<double>(count) / static_cast<double>(notes.size());
            const Voice chime{{{1.0, 1.0, 5.0},
                               {2.0, 0.2 + 0.3 * bright, 8.0},
                               {3.0, 0.25 * bright, 12.0},
                               {4.2, 0.15 * bright, 16.0}},
                              0.002,
                              0.1};
            const double spacing = 0.07;
            std::string name = "Collected_" + std::to_string(count);
            built.push_back(Lazily(
                name, 0.45 + spacing * static_cast<double>(count - 1), [=](Samples samples, double length) {
                    for (std::size_t i = 0; i < count; ++i) {
                        const double start = spacing * static_cast<double>(i);
                        AddNote(samples, start, length - start, Frequency(notes[i]),
                                0.7 + 0.1 * static_cast<double>(i), chime);
                    }
                    return Finish(name, std::move(samples), 0.4 + 0.1 * bright, 0.002, 0.15);
                }));
        }
        return built;
    }();
    return clips;
}

Clip SoundSynth::FactoryFull() {
    static const Clip clip = Lazily("FactoryFull", 0.8, [](Samples samples, double length) {
        // Ding-dong down a major third: a call to come and collect, not an alarm.
        const Voice bell{
            {{1.0, 1.0, 3.5}, {2.0, 0.3, 6.0}, {3.0, 0.1, 9.0}, {4.16, 0.08, 12.0}}, 0.004, 0.15};
        AddNote(samples, 0.0, length, Frequency(88), 0.8, bell);
        AddNote(samples, 0.2, length - 0.2, Frequency(84), 0.9, bell);
        return Finish("FactoryFull", std::move(samples), 0.5, 0.003, 0.2);
    });
    return clip;
}

Clip SoundSynth::QuestComplete() {
    static const Clip clip = Lazily("QuestComplete", 1.3, [](Samples samples, double length) {
        // Three quick steps up the C major chord, then the whole chord with the octave rings out.
        const Voice brass{
            {{1.0, 1.0, 2.0}, {2.0, 0.6, 3.0}, {3.0, 0.4, 4.0}, {4.0, 0.22, 5.0}, {5.0, 0.1, 6.0}},
            0.01,
            0.08};
        const std::array<int, 3> steps{72, 76, 79};
        for (std::size_t i = 0; i < steps.size(); ++i) {
            AddNote(samples, 0.1 * static_cast<double>(i), 0.08, Frequency(steps[i]), 0.55, brass);
        }
        const double chordAt = 0.32;
        for (int note : {72, 76, 79, 84}) {
            AddNote(samples, chordAt, length - chordAt - 0.3, Frequency(note), 0.4, brass);
        }
        const Voice celesta{{{1.0, 1.0, 3.0}, {2.0, 0.2, 6.0}, {4.0, 0.12, 10.0}}, 0.003, 0.25};
        AddNote(samples, chordAt, 0.5, Frequency(96), 0.25, celesta);
        const Samples room = Reverberate(samples);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] += 0.3f * room[i];
        }
        return Finish("QuestComplete", std::move(samples), 0.7, 0.003, 0.25);
    });
    return clip;
}

Clip SoundSynth::WindowOpen() {
    static const Clip clip = Lazily("WindowOpen", windowPairSeconds, [](Samples samples, double) {
        return WindowPair(std::move(samples), "WindowOpen", 81, 88, 0x0FE17001u);
    });
    return clip;
}

Clip SoundSynth::WindowClose() {
    static const Clip clip = Lazily("WindowClose", windowPairSeconds, [](Samples samples, double) {
        return WindowPair(std::move(samples), "WindowClose", 88, 81, 0x0C105E01u);
    });
    return clip;
}

Clip SoundSynth::Refused() {
    static const Clip clip = Lazily("Refused", 0.2, [](Samples samples, double) {
        // Low and without a ring, the second knock lower than the first: a "no", not a fault.
        const Voice knock{{{1.0, 1.0, 45.0}, {1.5, 0.4, 70.0}, {2.2, 0.15, 90.0}}, 0.001, 0.02};
        AddNote(samples, 0.0, 0.07, 220.0, 1.0, knock);
        AddNote(samples, 0.085, 0.07, 185.0, 1.0, knock);
        return Finish("Refused", std::move(samples), 0.55, 0.002, 0.03);
    });
    return clip;
}

}  // namespace Core
