/*
 * Hands the path and callback to JavaScript; the path pointer lasts only as long as the caller's
 * string.
 */
#include "platform/save/BrowserDataFolder.h"

// In BrowserDataFolder.web.js.
extern "C" void kyrron_mount_data_folder(const char* path, void (*ready)());

namespace plat {

void BrowserDataFolder::mount(const std::string& path, void (*ready)()) {
    kyrron_mount_data_folder(path.c_str(), ready);
}

} // namespace plat
