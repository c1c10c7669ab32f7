/*
 * Keeps opened clip data under the path text as given.
 */
#include "platform/audio/ClipLibrary.h"

namespace plat {

AudioClip ClipLibrary::get(const std::string& path) {
    std::shared_ptr<ClipData>& data = opened_[path];
    if (!data) {
        try {
            data = ClipData::open(contentDir_ / path);
        } catch (...) {
            // Drops the empty entry that operator[] made above.
            opened_.erase(path);
            throw;
        }
    }
    return AudioClip(path, data);
}

} // namespace plat
