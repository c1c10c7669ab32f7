/*
 * Maps backend names to values and back through one table, and settles Auto by looking for a GPU's
 * device node.
 */
#include "platform/render/WindowBackend.h"

#include <array>
#include <filesystem>
#include <utility>

namespace plat {
namespace {

constexpr std::array<std::pair<std::string_view, WindowBackend>, 3> kNames{{
    {"auto", WindowBackend::Auto},
    {"software", WindowBackend::Software},
    {"opengl", WindowBackend::Accelerated},
}};

// A GPU's OpenGL reaches it through a DRM render node; without one, any OpenGL there is
// rasterises on the CPU.
bool hasGpuRenderDevice() {
    std::error_code error;
    // With an error code passed in, a missing or unreadable /dev/dri gives an empty loop instead
    // of an exception, which counts as no GPU.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        // Render nodes have names like renderD128; a display node such as card0 does not count.
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<WindowBackend> windowBackendNamed(std::string_view name) {
    for (const auto& [text, backend] : kNames) {
        if (text == name) {
            return backend;
        }
    }
    return std::nullopt;
}

std::string_view nameOf(WindowBackend backend) {
    for (const auto& [text, value] : kNames) {
        if (value == backend) {
            return text;
        }
    }
    // Reached only for a value that is not in the table.
    return "auto";
}

WindowBackend resolve(WindowBackend backend) {
    // An explicit choice is kept without looking at the machine, so Accelerated stays even where
    // there is no GPU.
    if (backend != WindowBackend::Auto) {
        return backend;
    }
    return hasGpuRenderDevice() ? WindowBackend::Accelerated : WindowBackend::Software;
}

} // namespace plat
