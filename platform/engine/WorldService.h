#pragma once
// Base of the per-world modules (touch input, tweens, renderer, ...): World::service<T>()
// makes one on first use with T(World&) and keeps it until the world is torn down, after
// every scene object is gone.
namespace plat {

class WorldService {
public:
    virtual ~WorldService() = default;
};

} // namespace plat
