#pragma once
// How a window is drawn. Where the only OpenGL is a software rasteriser (a virtual X server, a
// machine without a GPU), SDL's own software renderer is several times cheaper per frame and
// about 90 MB smaller than going through OpenGL; with a GPU the accelerated path wins. Auto
// decides by what the machine offers.
#include <optional>
#include <string_view>

namespace plat {

enum class WindowBackend { Auto, Software, Accelerated };

// "auto", "software" or "opengl"; nothing for any other name.
std::optional<WindowBackend> windowBackendNamed(std::string_view name);
std::string_view nameOf(WindowBackend backend);
// Auto becomes Software when the machine has no GPU render device, Accelerated otherwise.
WindowBackend resolve(WindowBackend backend);

} // namespace plat
