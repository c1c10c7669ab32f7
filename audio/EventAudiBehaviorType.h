#pragma once
// The moment of a scene object's life (or the custom event) at which authored audio actions run.
namespace Vyn::Audio {

enum class EventAudiBehaviorType {
    onEnable = 0,
    onDisable = 1,
    onStart = 2,
    onAwake = 3,
    onCustomEvent = 4,
    onEnableFromSecond = 5,
};

} // namespace Vyn::Audio
