#pragma once
// The bool counterpart of ObservableInt (the audio switches).
#include "platform/vars/SharedVariable.h"

namespace plat {

using SharedBool = SharedVariable<bool>;

} // namespace plat
