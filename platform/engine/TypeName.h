#pragma once
// Readable type names for messages ("Kyrron::GameManager", not the mangled name).
#include <string>
#include <typeindex>

namespace plat {

std::string typeName(std::type_index type);

template <class T> std::string typeName() {
    return typeName(typeid(T));
}

} // namespace plat
