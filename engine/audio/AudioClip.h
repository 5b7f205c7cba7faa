// A sound held in memory: mono samples at a sample rate, with a length in seconds. A clip may be made
// from a recipe instead, rendered the first time its samples are wanted, so a game that never plays it
// aloud (headless) never pays for making it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class AudioClip {
public:
    using Recipe = std::function<std::vector<float>()>;

    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : name(std::move(name)),
          sampleRate(sampleRate),
          sampleCount(samples.size()),
          samples(std::move(samples)) {}
    // `recipe` gives the samples when first asked; it must give `sampleCount` of them.
    AudioClip(std::string name, int sampleRate, std::size_t sampleCount, Recipe recipe)
        : name(std::move(name)),
          sampleRate(sampleRate),
          sampleCount(sampleCount),
          recipe(std::move(recipe)) {}

    const std::string& GetName() const { return name; }
    int GetSampleRate() const { return sampleRate; }
    // Samples in [-1, 1].
    const std::vector<float>& GetSamples() const {
        if (recipe) {
            samples = std::exchange(recipe, nullptr)();
            samples.resize(sampleCount, 0.0f);
        }
        return samples;
    }
    double GetLength() const { return sampleRate > 0 ? static_cast<double>(sampleCount) / sampleRate : 0.0; }

private:
    std::string name;
    int sampleRate;
    std::size_t sampleCount;
    mutable Recipe recipe;
    mutable std::vector<float> samples;
};

}  // namespace Engine
