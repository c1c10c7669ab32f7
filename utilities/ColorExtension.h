#pragma once
// Colours built from others, from an alpha alone, and to and from 3D vectors.
#include "platform/render/Color.h"

#include <glm/vec3.hpp>

class ColorExtension {
public:
    static plat::Color setAlpha(plat::Color color, float a);
    // Black at alpha v.
    static plat::Color converFloatToColorA(float v);
    static glm::vec3 convertColortoVector3(plat::Color color);
    // The vector as red, green and blue, keeping c's alpha.
    static plat::Color coppyFromVector3(plat::Color c, const glm::vec3& v);
};
