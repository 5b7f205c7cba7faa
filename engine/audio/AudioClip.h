// A sound held in memory: mono samples at a sample rate, with a length in seconds.
#pragma once

#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : name(std::move(name)), sampleRate(sampleRate), samples(std::move(samples)) {}

    const std::string& GetName() const { return name; }
    int GetSampleRate() const { return sampleRate; }
    // Samples in [-1, 1].
    const std::vector<float>& GetSamples() const { return samples; }
    double GetLength() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }

private:
    std::string name;
    int sampleRate;
    std::vector<float> samples;
};

}  // namespace Engine
