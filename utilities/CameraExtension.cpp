#include "utilities/CameraExtension.h"

#include "platform/engine/World.h"

plat::Camera* CameraExtension::getCameraByName(std::string_view name) {
    // Asked by name alone, with no object to ask: the cameras of the run's world.
    for (plat::Camera* camera : plat::World::current().findAll<plat::Camera>()) {
        if (camera->isActive() && camera->object().name() == name) {
            return camera;
        }
    }
    return nullptr;
}
