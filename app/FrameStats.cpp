/*
 * Reads the CPU clocks in each frame's Events phase and writes the difference from the previous
 * reading as a tab-separated row. One closeFrame call ends a frame and starts the next from the
 * same readings, so no CPU time falls between two rows. The samples are also kept in memory,
 * because the summary's means are worked out from them at the end.
 */
#include "app/FrameStats.h"

#include "platform/engine/World.h"
#include "platform/render/Renderer.h"

#include <fmt/format.h>

#include <sys/resource.h>

#include <ctime>
#include <numeric>
#include <stdexcept>

namespace app {

namespace {

// Seconds and nanoseconds both become milliseconds: 2 s and 500000000 ns give 2500.
double clockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

constexpr const char* kHeader =
    "frame\tmain_cpu_ms\tprocess_cpu_ms\trendered\tpresent_ms\tvertices\tdraws\ttextures_made\ttextures_live";

} // namespace

// The hook is the last member, so it is registered once the others are ready and removed before
// they are destroyed.
FrameStats::FrameStats(plat::World& world, const plat::Renderer& renderer, const std::filesystem::path& file)
    : renderer_(renderer), out_(file, std::ios::trunc),
      hook_(world, plat::FramePhase::Events, [this] { closeFrame(); }) {
    if (!out_) {
        throw std::runtime_error("cannot write the stats file " + file.string());
    }
    out_ << "# renderer " << plat::nameOf(renderer.backend()) << "\n" << kHeader << "\n";
}

// The wall time closes the summary: what follows the last frame is timed from it, as the file's own
// modification time lags the clock by up to a kernel tick.
FrameStats::~FrameStats() {
    // No Events phase follows the last frame, so it is closed here. If no frame was begun, this
    // adds no row.
    closeFrame();
    out_ << summary(frames_, peakResidentKiB())
         << fmt::format(" ended_unix_s {:.6f}", clockMs(CLOCK_REALTIME) / 1e3) << "\n";
}

// Ends the frame that is running (if any) and starts the next one.
void FrameStats::closeFrame() {
    const double main = clockMs(CLOCK_THREAD_CPUTIME_ID);
    const double process = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    // The first call has no frame to end and only records the starting values.
    if (open_) {
        FrameSample sample{
            main - mainStart_, process - processStart_, renderer_.presentedFrames() != presentedBefore_, {}};
        // A frame that presented nothing keeps the default counts; lastFrame would repeat those of
        // an earlier picture.
        if (sample.rendered) {
            sample.drawn = renderer_.lastFrame();
        }
        const plat::RenderCounts& d = sample.drawn;
        // The sample is added only after its row is written, so the numbering starts at 1.
        out_ << fmt::format("{}\t{:.4f}\t{:.4f}\t{:d}\t{:.4f}\t{}\t{}\t{}\t{}\n", frames_.size() + 1,
                            sample.mainCpuMs, sample.processCpuMs, sample.rendered ? 1 : 0, d.presentMs,
                            d.vertices, d.draws, d.texturesMade, d.texturesLive);
        frames_.push_back(sample);
    }
    open_ = true;
    mainStart_ = main;
    processStart_ = process;
    presentedBefore_ = renderer_.presentedFrames();
}

std::string FrameStats::summary(const std::vector<FrameSample>& frames, long peakKiB) {
    // Five frames give 4 counted ones, a single frame counts itself, and none gives means of 0
    // without a division.
    const std::size_t counted = frames.size() > 1 ? frames.size() - 1 : frames.size();
    auto mean = [&](auto field) {
        if (counted == 0) {
            return 0.0;
        }
        const auto first = frames.end() - static_cast<std::ptrdiff_t>(counted);
        return std::accumulate(first, frames.end(), 0.0,
                               [&](double sum, const FrameSample& f) { return sum + field(f); }) /
               static_cast<double>(counted);
    };
    // The frame total includes the first frame, although the means leave it out when there are
    // others.
    return fmt::format(
        "# summary frames {} main_cpu_ms {:.4f} process_cpu_ms {:.4f} present_ms {:.4f} vertices {:.0f} "
        "draws {:.1f} textures_made {:.2f} peak_rss_kib {}",
        frames.size(), mean([](const FrameSample& f) { return f.mainCpuMs; }),
        mean([](const FrameSample& f) { return f.processCpuMs; }),
        mean([](const FrameSample& f) { return f.drawn.presentMs; }),
        mean([](const FrameSample& f) { return static_cast<double>(f.drawn.vertices); }),
        mean([](const FrameSample& f) { return static_cast<double>(f.drawn.draws); }),
        mean([](const FrameSample& f) { return static_cast<double>(f.drawn.texturesMade); }), peakKiB);
}

} // namespace app
