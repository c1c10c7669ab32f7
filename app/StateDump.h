#pragma once
// The game's state as a session script's `dump` writes it.
#include "game/GameContent.h"

#include <nlohmann/json.hpp>

namespace plat {
class World;
}

namespace app {

class StateDump {
public:
    static nlohmann::json capture(plat::World& world, const Kyrron::GameContent& content);
};

} // namespace app
