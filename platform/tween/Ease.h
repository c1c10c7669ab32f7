#pragma once
// Easing curves for tweens: each maps linear progress 0..1 to eased progress, 0 at 0 and 1 at 1.
// OutQuad is the default everywhere a caller does not choose (fast start, gentle stop).
namespace plat {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InOutSine, OutBack };

float applyEase(Ease ease, float t);

} // namespace plat
