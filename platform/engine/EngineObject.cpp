/*
 * Every object, copies included, takes its own registry slot and frees it when destroyed.
 */
#include "platform/engine/EngineObject.h"

namespace plat {

EngineObject::EngineObject() : id_(registry().insert(this)) {}

EngineObject::EngineObject(const EngineObject&) : id_(registry().insert(this)) {}

EngineObject::~EngineObject() {
    registry().erase(id_);
}

} // namespace plat
