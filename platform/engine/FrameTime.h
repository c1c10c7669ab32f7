#pragma once
// Time as the current frame sees it. Game ("scaled") time runs at timeScale; real
// ("unscaled") time does not. Both advance by the same capped frame step.
#include <algorithm>
#include <cstdint>

namespace plat {

struct FrameTime {
    // Set by the game.
    float timeScale = 1.0f;
    // Longest step one frame may take, so a resume after a long pause does not make
    // every timer fire at once.
    float maximumDelta = 1.0f / 3.0f;

    // One frame on: `rawStep` is the clock's seconds since the last frame.
    void advance(double rawStep) {
        const float step = static_cast<float>(std::clamp(rawStep, 0.0, double(maximumDelta)));
        ++frameCount;
        unscaledDeltaTime = step;
        deltaTime = step * timeScale;
        unscaledTime += step;
        time += deltaTime;
    }

    // Read by everyone.
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    std::uint64_t frameCount = 0;
};

} // namespace plat
