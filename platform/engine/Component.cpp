#include "platform/engine/Component.h"

#include "platform/engine/Fatal.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/World.h"

#include <unordered_map>

namespace plat {

Component::Component(const Component& other) : EngineObject(other) {}

std::size_t Component::kindOf(std::type_index type) {
    static std::unordered_map<std::type_index, std::size_t> kinds;
    return kinds.try_emplace(type, kinds.size()).first->second;
}

SceneObject& Component::object() const {
    if (object_ == nullptr) {
        fatal("the component " + typeName(typeid(*this)) + " is not attached to a scene object");
    }
    return *object_;
}

Transform& Component::transform() const {
    return object().transform();
}

World& Component::world() const {
    return object().world();
}

RoutineHandle Component::startRoutine(Routine routine) {
    return world().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    world().routines().stop(handle);
}

void Component::stopAllRoutines() {
    // Deactivation stops the routines of every component, also of one that never ran any
    // (on a template, which belongs to no world).
    if (routines_.empty()) {
        return;
    }
    world().routines().stopAllOf(*this);
}

} // namespace plat
