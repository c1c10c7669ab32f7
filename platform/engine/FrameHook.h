#pragma once
// A world service's step in one phase of every frame, run for as long as this object lives.
// Declared as the service's last member, it is added once the members the step uses are made and
// taken away before any of them is destroyed; it cannot be copied, and so neither can its owner.
#include <functional>

namespace plat {

class World;
enum class FramePhase;

class FrameHook {
public:
    FrameHook(World& world, FramePhase phase, std::function<void()> step);
    ~FrameHook();
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

private:
    World& world_;
    int id_;
};

} // namespace plat
