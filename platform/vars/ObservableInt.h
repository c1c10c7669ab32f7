#pragma once
// A shared integer variable asset (the game's chosen and unlocked levels).
#include "platform/vars/SharedVariable.h"

namespace plat {

using ObservableInt = SharedVariable<int>;

} // namespace plat
