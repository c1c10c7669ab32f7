#pragma once
// Assembles what the start scene shows while it hands over to the game scene: the game's logo
// and name on a plain background. It is drawn by the frames the start scene lives for and
// delays nothing.
namespace plat {
class World;
}

namespace Kyrron {

class SplashScreenBuilder {
public:
    static void build(plat::World& world);
};

} // namespace Kyrron
