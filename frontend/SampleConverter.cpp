// Resampling and sample format for the mixer.
#include "frontend/SampleConverter.h"

#include <algorithm>
#include <cmath>

namespace Frontend {
namespace {

// A broken sample is silence, and it spoils no neighbour's share of the line between them.
double Finite(float sample) {
    return std::isfinite(sample) ? sample : 0.0;
}

}  // namespace

std::vector<std::int16_t> SampleConverter::ToDevice(const std::vector<float>& samples, int clipRate,
                                                    int deviceRate, int channels) {
    if (samples.empty() || clipRate <= 0 || deviceRate <= 0 || channels <= 0) {
        return {};
    }
    // The length in time stays the same, to the nearest frame.
    const auto frames = static_cast<std::size_t>(
        (static_cast<long long>(samples.size()) * deviceRate + clipRate / 2) / clipRate);
    std::vector<std::int16_t> out(frames * static_cast<std::size_t>(channels));
    const double step = static_cast<double>(clipRate) / static_cast<double>(deviceRate);
    const std::size_t last = samples.size() - 1;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Straight lines between the clip's samples: the clips are smooth enough that nothing finer is heard.
        const double at = static_cast<double>(frame) * step;
        const auto before = std::min(static_cast<std::size_t>(at), last);
        const std::size_t after = std::min(before + 1, last);
        const double share = at - static_cast<double>(before);
        const double value =
            Finite(samples[before]) + (Finite(samples[after]) - Finite(samples[before])) * share;
        const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(frame * channels), channels, sample);
    }
    return out;
}

}  // namespace Frontend
