/*
 * Converts between colours, alphas and vectors through value parameters, so the caller's colour is
 * never changed and the result has to be used.
 */
#include "utilities/ColorExtension.h"

plat::Color ColorExtension::setAlpha(plat::Color color, float a) {
    color.a = a;
    return color;
}

plat::Color ColorExtension::converFloatToColorA(float v) {
    return {0.0f, 0.0f, 0.0f, v};
}

glm::vec3 ColorExtension::convertColortoVector3(plat::Color color) {
    return {color.r, color.g, color.b};
}

plat::Color ColorExtension::coppyFromVector3(plat::Color c, const glm::vec3& v) {
    return {v.x, v.y, v.z, c.a};
}
