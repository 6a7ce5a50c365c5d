#pragma once
#include <vector>

#include "platform/core/asset.h"

namespace ta {

/// Sound samples loaded from a WAV file: mono float samples at the mixer's rate.
class AudioClip : public Asset {
public:
    static void describe(Describe<AudioClip>&) {}
    /// Length in seconds.
    float length() const;
    int sampleRate = 44100;
    std::vector<float> samples;
};

}  // namespace ta
