#include "framework/InputManager.h"

#include "platform/input/TouchInput.h"

namespace ZelvoEngine {

plat::Camera* InputManager::Camera() {
    if (!_camera) {
        _camera = plat::Camera::mainCamera(world());
    }
    return _camera.get();
}

bool InputManager::IsTouch() const {
    return world().require<plat::TouchInput>().touchCount() > 0;
}

glm::vec2 InputManager::TouchPos() {
    plat::TouchInput& input = world().require<plat::TouchInput>();
    if (input.touchCount() <= 0) {
        return {0.0f, 0.0f};
    }
    plat::Camera* camera = Camera();
    const glm::vec2 screen = input.touches().front().position;
    if (camera == nullptr) {
        return screen;
    }
    const glm::vec3 world = camera->screenToWorld({screen.x, screen.y, 0.0f});
    return {world.x, world.y};
}

TouchStatus InputManager::TouchPhase() const {
    plat::TouchInput& input = world().require<plat::TouchInput>();
    if (input.touchCount() > 0) {
        switch (input.touch(0).phase) {
        case plat::TouchPhase::Began:
            return TouchStatus::BEGAN;
        case plat::TouchPhase::Moved:
            return TouchStatus::PRESSING;
        case plat::TouchPhase::Ended:
        case plat::TouchPhase::Canceled:
            return TouchStatus::END;
        default:
            break;
        }
    }
    return input.touchCount() >= 1 ? TouchStatus::PRESSING : TouchStatus::END;
}

} // namespace ZelvoEngine
