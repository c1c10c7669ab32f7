#pragma once
// Component look-up that attaches the component when the object lacks it.
#include "platform/engine/SceneObject.h"

class SceneObjectUltis {
public:
    template <class T> static T& GetOrAddComponent(plat::SceneObject& object) {
        if (T* existing = object.getComponent<T>()) {
            return *existing;
        }
        return object.addComponent<T>();
    }
};
