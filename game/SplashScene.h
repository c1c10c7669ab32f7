#pragma once
// The start scene's only logic: hand over to the game scene in its first frame.
#include "platform/engine/Component.h"

namespace Kyrron {

class SplashScene : public plat::Clonable<SplashScene> {
public:
    static constexpr const char* kGameScene = "Game";

protected:
    void onFirstFrame() override;
};

} // namespace Kyrron
