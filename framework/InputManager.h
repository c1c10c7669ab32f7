#pragma once
// The framework's single reader of the player's finger: whether there is a touch, where the
// first one is in the world, and its phase as the game sees it. It queries the platform
// afresh on every read and keeps only the camera it found.
#include "framework/core/Singleton.h"
#include "platform/render/Camera.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace ZelvoEngine {

enum class TouchStatus : std::int32_t { BEGAN = 0, PRESSING = 1, END = 2 };

class InputManager : public plat::Clonable<InputManager, Core::Singleton<InputManager>> {
public:
    plat::Ref<plat::Camera> _camera;

    plat::Camera* Camera();
    bool IsTouch() const;
    glm::vec2 TouchPos();
    TouchStatus TouchPhase() const;

    void visitRefs(plat::RefVisitor& v) override { v(_camera); }
};

} // namespace ZelvoEngine
