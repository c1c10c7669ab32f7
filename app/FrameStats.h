#pragma once
// What a run with --stats writes: a line per frame with its CPU time (the main thread's and the
// whole process's), the renderer's present time and what it drew, and a summary line when the
// run ends. Each frame is measured from the start of its Events step to the start of the next
// one, so everything the frame loop does (and the other threads meanwhile) is counted once;
// time spent sleeping to hold the frame rate is no CPU time. The summary ends with the wall time
// at which the last frame ended.
#include "platform/engine/FrameHook.h"
#include "platform/render/RenderCounts.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace plat {
class Renderer;
class World;
} // namespace plat

namespace app {

struct FrameSample {
    double mainCpuMs = 0.0;
    double processCpuMs = 0.0;
    bool rendered = false;
    plat::RenderCounts drawn;
};

class FrameStats {
public:
    // Throws std::runtime_error when the file cannot be written.
    FrameStats(plat::World& world, const plat::Renderer& renderer, const std::filesystem::path& file);
    // Closes the last frame and writes the summary.
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // The summary line of these frames: means over the frames after the first (which carries
    // start-up) and the process's peak memory.
    static std::string summary(const std::vector<FrameSample>& frames, long peakKiB);

private:
    void closeFrame();

    const plat::Renderer& renderer_;
    std::ofstream out_;
    bool open_ = false;
    double mainStart_ = 0.0;
    double processStart_ = 0.0;
    long long presentedBefore_ = 0;
    std::vector<FrameSample> frames_;
    plat::FrameHook hook_;
};

} // namespace app
