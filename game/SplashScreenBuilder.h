#pragma once
// Assembles what the start scene shows while it hands over to the game scene: the game's logo
// and name on a plain background. It is drawn by the frames the start scene lives for, then over
// the game scene as it fades (SplashFade), and delays nothing.
#include <string>

namespace plat {
class World;
}

namespace Kyrron {

class SplashScreenBuilder {
public:
    static void build(plat::World& world, const std::string& startScene);
};

} // namespace Kyrron
