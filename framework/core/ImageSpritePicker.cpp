#include "framework/core/ImageSpritePicker.h"

#include "framework/core/ImageExtension.h"
#include "platform/engine/SceneObject.h"

namespace ZelvoEngine::Core {

plat::UiImage* ImageSpritePicker::Image() {
    if (!cacheImage) {
        cacheImage = object().getComponent<plat::UiImage>();
    }
    return cacheImage.get();
}

void ImageSpritePicker::setFrameIndex(int index) {
    plat::UiImage* image = Image();
    if (image == nullptr) {
        return;
    }
    if (static_cast<std::size_t>(index) < frames.size()) {
        image->sprite = frames[static_cast<std::size_t>(index)];
    }
    if (isPixelPerfect) {
        ImageExtension::SetNativeSize(*image);
    }
}

} // namespace ZelvoEngine::Core
