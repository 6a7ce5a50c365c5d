#pragma once
// Building blocks of the game's synthesised sounds: noise, oscillators, envelopes and filters,
// all at the mixer's rate.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ta::synth {

inline constexpr float kRate = 44100.0f;
inline constexpr float kTwoPi = 6.28318530718f;

using Samples = std::vector<float>;

/// Silence of `seconds`.
inline Samples silence(float seconds) {
    return Samples(static_cast<size_t>(seconds * kRate), 0.0f);
}
/// Seconds at sample `i`.
inline float timeAt(size_t i) {
    return static_cast<float>(i) / kRate;
}

/// White noise in -1..1 from a fixed seed, so every build makes the same files.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    /// Uniform in [lo, hi].
    float range(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

private:
    uint32_t state_;
};

/// A phase that runs at a frequency that may change every sample.
class Phase {
public:
    /// Moves on by one sample at `hz`; returns the phase in [0, 1).
    float advance(float hz) {
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        return phase_;
    }

private:
    float phase_ = 0;
};

inline float sine(float phase) {
    return std::sin(kTwoPi * phase);
}
inline float saw(float phase) {
    return 2.0f * phase - 1.0f;
}
inline float triangle(float phase) {
    return 1.0f - 4.0f * std::abs(phase - 0.5f);
}
inline float square(float phase) {
    return phase < 0.5f ? 1.0f : -1.0f;
}

/// Linear rise over `attack` seconds, then exponential fall with time constant `decay`.
inline float attackDecay(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

/// Exponential glide from `from` to `to` over `seconds`, then holding `to`.
inline float glide(float t, float from, float to, float seconds) {
    float k = std::clamp(t / seconds, 0.0f, 1.0f);
    return from * std::pow(to / from, k);
}

/// One-pole low-pass; its cutoff may change every sample.
class LowPass {
public:
    float process(float x, float cutoffHz) {
        float a = 1.0f - std::exp(-kTwoPi * cutoffHz / kRate);
        state_ += a * (x - state_);
        return state_;
    }

private:
    float state_ = 0;
};

/// Band-pass biquad with a peak gain of 1.
class BandPass {
public:
    BandPass(float centreHz, float q) {
        float w = kTwoPi * centreHz / kRate;
        float alpha = std::sin(w) / (2 * q);
        float a0 = 1 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    float process(float x) {
        float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_, b2_, a1_, a2_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Adds `part` into `into` starting at `atSeconds`, growing `into` when needed.
inline void addAt(Samples& into, const Samples& part, float atSeconds, float gain = 1.0f) {
    auto start = static_cast<size_t>(atSeconds * kRate);
    if (into.size() < start + part.size()) into.resize(start + part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i) into[start + i] += part[i] * gain;
}

/// Scales the sound so that its loudest sample is `peak`.
inline void normalize(Samples& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    if (top > 0)
        for (float& v : s) v *= peak / top;
}

/// Short fades at both ends, so that no sound starts or stops with a click.
inline void fadeEdges(Samples& s, float inSeconds, float outSeconds) {
    auto in = std::min(s.size(), static_cast<size_t>(inSeconds * kRate));
    auto out = std::min(s.size(), static_cast<size_t>(outSeconds * kRate));
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

/// Soft saturation that rounds off peaks and thickens loud parts.
inline void saturate(Samples& s, float drive) {
    for (float& v : s) v = std::tanh(v * drive);
}

}  // namespace ta::synth
