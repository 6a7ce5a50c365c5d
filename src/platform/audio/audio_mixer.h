#pragma once
#include "platform/core/service.h"

namespace ta {

/// Mixes every audio source to the sound device, or to a silent output that keeps the same state
/// when there is no device (headless runs, machines without sound).
class AudioMixer : public Service {
public:
    /// The global pause: while set, no voice advances or sounds.
    virtual void setPaused(bool paused) = 0;
    virtual bool paused() const = 0;
};

}  // namespace ta
