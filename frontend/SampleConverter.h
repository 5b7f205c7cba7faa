// Turns a clip's samples into the mixer's: mono floats at the clip's rate become 16-bit samples at the
// device's rate, the same on each of its channels.
#pragma once

#include <cstdint>
#include <vector>

namespace Frontend {

class SampleConverter {
public:
    // Frames follow one another with the channels interleaved; samples beyond [-1, 1] are clipped. Nothing
    // comes of a rate or a channel count that is not positive.
    static std::vector<std::int16_t> ToDevice(const std::vector<float>& samples, int clipRate, int deviceRate,
                                              int channels);
};

}  // namespace Frontend
