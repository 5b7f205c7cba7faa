/*
 * Turns clips into output frames: Start puts a clip's samples into a channel's voice, and Render
 * adds up the voices, then the tails, and limits the sum. Cutting a sound moves it to the tails,
 * which frees its channel at once while the old sound fades. The limiter's gain carries over from
 * one Render call to the next.
 */
#include "engine/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace Engine {

// At 48000 frames a second the fade lasts 192 frames and the limiter's time constant is 7200
// frames. Both figures use `rate`, which must stay declared ahead of them.
SoundMixer::SoundMixer(int outputRate)
    : rate(std::max(1, outputRate)),
      fadeStep(static_cast<float>(1.0 / (cutFade * rate))),
      release(static_cast<float>(1.0 - std::exp(-1.0 / (limiterRelease * rate)))) {}

void SoundMixer::PlaySound(int channel, const AudioClip& clip, float volume, float pitch, bool loop) {
    if (IsSoundChannel(channel)) {
        Start(voices[static_cast<std::size_t>(channel)], clip, volume, pitch, loop);
    }
}

void SoundMixer::SetSoundVolume(int channel, float volume) {
    if (IsSoundChannel(channel)) {
        voices[static_cast<std::size_t>(channel)].volume = volume;
    }
}

void SoundMixer::SetSoundPitch(int channel, float pitch) {
    if (IsSoundChannel(channel)) {
        voices[static_cast<std::size_t>(channel)].pitch = pitch;
    }
}

void SoundMixer::StopSound(int channel) {
    if (IsSoundChannel(channel)) {
        Cut(voices[static_cast<std::size_t>(channel)]);
    }
}

void SoundMixer::PlayMusic(const AudioClip& clip, float volume) {
    Start(Music(), clip, volume, 1.0f, false);
}

bool SoundMixer::IsSounding(int channel) const {
    const std::size_t at = channel == Audio::musicStream ? musicVoice : static_cast<std::size_t>(channel);
    // A sound fading out among the tails no longer counts.
    return at < voices.size() && voices[at].samples != nullptr;
}

void SoundMixer::Render(float* out, std::size_t frames) {
    std::fill_n(out, frames, 0.0f);
    for (Voice& voice : voices) {
        Add(voice, out, frames);
    }
    for (Voice& tail : tails) {
        Add(tail, out, frames);
    }
    std::erase_if(tails, [](const Voice& tail) { return tail.samples == nullptr; });
    for (std::size_t i = 0; i < frames; ++i) {
        // The gain drops at once to what keeps this sample under the ceiling and comes back slowly, so a
        // pile-up of sounds is turned down as a whole instead of having its peaks sheared off.
        const float level = std::abs(out[i]) * gain;
        if (level > ceiling) {
            // A sum of 1.7 at gain 1 halves the gain and comes out at 0.85.
            gain *= ceiling / level;
        } else {
            gain += (1.0f - gain) * release;
        }
        // Catches what recovery or rounding lifts just past the ceiling.
        out[i] = std::clamp(out[i] * gain, -ceiling, ceiling);
    }
}

std::shared_ptr<const SoundMixer::Samples> SoundMixer::SamplesOf(const AudioClip& clip) {
    Cached& cached = cache[&clip];
    // A new clip may sit at an old one's address, so a different name refreshes the entry. Voices
    // still on the old samples keep them through their own shared pointer.
    if (cached.samples == nullptr || cached.name != clip.GetName()) {
        cached = {clip.GetName(), std::make_shared<const Samples>(clip.GetSamples())};
    }
    return cached.samples;
}

void SoundMixer::Start(Voice& voice, const AudioClip& clip, float volume, float pitch, bool loop) {
    // Comes before the empty check, so even an empty clip ends what the voice was playing.
    Cut(voice);
    std::shared_ptr<const Samples> samples = SamplesOf(clip);
    if (samples->empty()) {
        return;
    }
    // A 22050 Hz clip in a 44100 Hz mix gets step 0.5, two output frames to a sample.
    voice = {std::move(samples), static_cast<double>(clip.GetSampleRate()) / rate, 0.0, volume, pitch, loop};
}

void SoundMixer::Cut(Voice& voice) {
    if (voice.samples != nullptr) {
        voice.fading = true;
        tails.push_back(voice);
    }
    voice = Voice{};
}

void SoundMixer::Add(Voice& voice, float* out, std::size_t frames) const {
    if (voice.samples == nullptr) {
        return;
    }
    const Samples& samples = *voice.samples;
    const double size = static_cast<double>(samples.size());
    // Read once per call, so a change of pitch is heard from the next Render.
    const double advance = voice.step * voice.pitch;
    for (std::size_t i = 0; i < frames; ++i) {
        const auto at = static_cast<std::size_t>(voice.position);
        const double share = voice.position - static_cast<double>(at);
        // Past the last sample a loop goes on into its first and a single play into silence.
        const float next = at + 1 < samples.size() ? samples[at + 1] : voice.loop ? samples[0] : 0.0f;
        const float level = voice.volume * voice.fade;
        // A silent voice adds nothing, not even rounding.
        if (level > 0.0f) {
            out[i] += level * static_cast<float>(samples[at] + (next - samples[at]) * share);
        }
        // Moves on even at volume 0, so a sound turned up again is as far along as if it had been
        // heard.
        voice.position += advance;
        if (voice.position >= size) {
            if (!voice.loop) {
                // The reset may free what `samples` refers to, hence the return straight after.
                voice = Voice{};
                return;
            }
            // Keeps the overshoot, so the loop stays in time: position 10.5 in 10 samples goes on
            // at 0.5.
            voice.position = std::fmod(voice.position, size);
        }
        if (voice.fading) {
            voice.fade -= fadeStep;
            if (voice.fade <= 0.0f) {
                voice = Voice{};
                return;
            }
        }
    }
}

}  // namespace Engine
