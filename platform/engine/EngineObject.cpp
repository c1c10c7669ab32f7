/*
 * Gives each instance, copies included, a registry slot of its own on construction and erases it
 * on destruction.
 */
#include "platform/engine/EngineObject.h"

namespace plat {

SlotMap<EngineObject>& EngineObject::registry() {
    static SlotMap<EngineObject> table;
    return table;
}

EngineObject::EngineObject() : id_(registry().insert(this)) {}

EngineObject::EngineObject(const EngineObject&) : id_(registry().insert(this)) {}

EngineObject::~EngineObject() {
    registry().erase(id_);
}

} // namespace plat
