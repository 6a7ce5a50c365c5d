#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"

namespace ta {

namespace {

class NullAudioOutput : public AudioOutput {
public:
    int samplesWanted(float realSeconds) override {
        // Keeps the fractions of a sample, so that frames of any length add up exactly.
        due_ += static_cast<double>(realSeconds) * kAudioSampleRate;
        double whole = std::floor(due_ + 1e-6);
        due_ -= whole;
        return static_cast<int>(whole);
    }
    void write(std::span<const float>) override {}
    bool discards() const override { return true; }

private:
    double due_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> makeNullAudioOutput() {
    return std::make_unique<NullAudioOutput>();
}

}  // namespace ta
