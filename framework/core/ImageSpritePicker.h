#pragma once
// Shows one of a list of prepared pictures in the UI image of its object, so a screen switches a
// state by an index instead of by handing pictures around.
#include "platform/engine/Component.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"

#include <memory>
#include <vector>

namespace ZelvoEngine::Core {

class ImageSpritePicker : public plat::Clonable<ImageSpritePicker> {
public:
    std::vector<std::shared_ptr<const plat::Sprite>> frames;
    // After each change, the image takes its sprite's own pixel size.
    bool isPixelPerfect = false;

    // The image of this object, looked up on first use.
    plat::UiImage* Image();

    // An index at or beyond the number of frames keeps the picture (the resize still happens).
    void setFrameIndex(int index);
    void setFrameIndex(bool index) { setFrameIndex(index ? 1 : 0); }

    void visitRefs(plat::RefVisitor& v) override { v(cacheImage); }

protected:
    plat::Ref<plat::UiImage> cacheImage;
};

} // namespace ZelvoEngine::Core
