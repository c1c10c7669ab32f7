#pragma once
// The way a sprite faces when it is not rotated, as the angle in degrees that a 2D rotation
// towards a direction takes off.
enum class FacingDirection {
    RIGHT = 0,
    DOWN = 90,
    LEFT = 180,
    UP = 270,
};
