#pragma once
// Where frame steps come from: the wall clock in a window, a fixed step headless and in tests
// (so every headless run is deterministic).
#include <chrono>
#include <optional>

namespace plat {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous call (the first call returns the step of one frame).
    virtual double nextFrameStep() = 0;
};

class FixedStepClock : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double nextFrameStep() override { return step_; }
    double step() const { return step_; }
    void setStep(double step) { step_ = step; }

private:
    double step_;
};

class RealClock : public Clock {
public:
    double nextFrameStep() override;

private:
    std::optional<std::chrono::steady_clock::time_point> last_;
};

} // namespace plat
