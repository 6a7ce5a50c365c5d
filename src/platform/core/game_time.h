#pragma once

namespace ta {

/// Scaled game time. The engine advances it once per frame; game code only reads it.
class GameTime {
public:
    static constexpr float kPhysicsStep = 0.02f;

    /// Seconds of scaled game time since the program started.
    double time() const { return time_; }
    /// Duration of the last frame in scaled seconds (0 while the time scale is 0).
    float deltaTime() const { return deltaTime_; }
    /// Real duration of the last frame in seconds, whatever the time scale (sound runs on it).
    float realDeltaTime() const { return realDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// True once game time has reached `moment` (within a microsecond, so that sums of frame
    /// durations land on the moment they add up to).
    bool reached(double moment) const { return time_ + 1e-6 >= moment; }
    /// Frames since the program started (0 during the first frame).
    long frame() const { return frame_; }

    /// Engine: starts a frame that lasted `realSeconds`; returns how many physics steps are due.
    int beginFrame(float realSeconds);

private:
    double time_ = 0;
    float deltaTime_ = 0;
    float realDeltaTime_ = 0;
    float timeScale_ = 1;
    double physicsBacklog_ = 0;
    long frame_ = -1;
};

}  // namespace ta
