#pragma once
// Cameras by name: a camera is named after its scene object.
#include "platform/render/Camera.h"

#include <string_view>

class CameraExtension {
public:
    // The first active camera of the loaded scenes whose object is called `name`; nullptr when none.
    static plat::Camera* getCameraByName(std::string_view name);
};
