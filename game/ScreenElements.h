#pragma once
// A layout table's elements built under a screen's root, and found by name by the screen's wiring.
// They are made in the table's order, which is their order in the tree, so where two draw at the
// same sorting order the later entry is drawn over the earlier one and takes the touch first.
// Building connects nothing: what a control does and when a panel opens is the wiring's.
#include "game/GameContent.h"
#include "game/LayoutTable.h"
#include "platform/engine/Fatal.h"
#include "platform/engine/Ref.h"

#include <map>
#include <string>
#include <string_view>

namespace plat {
class SceneObject;
class UiImage;
class World;
} // namespace plat

namespace Kyrron {

class BoxSelectLevel;

class ScreenElements {
public:
    // Build while the root is being configured (World::createObject's configure step): nothing
    // built here may wake before the wiring is done.
    static ScreenElements build(plat::World& world, plat::SceneObject& root, const LayoutTable& table,
                                const GameContent& content);

    // A child of `parent` over the whole design screen, past the edges of the parent's rect (the
    // banner's strip too), drawn at `order`: white until it is given a colour.
    static plat::UiImage& coverScreen(plat::SceneObject& parent, const std::string& name, int order);

    plat::SceneObject& object(std::string_view name) const { return *built(name).object; }
    // The sorting order the table gives it (for an object, that of what the wiring puts in it).
    int order(std::string_view name) const { return built(name).order; }
    // The element's component of type T: a text's plat::UiText, a control's ZelvoEngine::ZvButton, ...
    template <class T> T& get(std::string_view name) const {
        T* component = object(name).getComponent<T>();
        if (component == nullptr) {
            plat::fatal("ScreenElements::get: the element \"" + std::string(name) + "\" is of another kind");
        }
        return *component;
    }
    // A switch's "ON" face, shown over its "OFF" one while the switch is on.
    plat::SceneObject& switchMark(std::string_view name) const;
    BoxSelectLevel& levelList(std::string_view name) const;

    // What the table built for one entry: a switch's mark and a level list's list are empty for
    // every other kind, and asking for them names the entry.
    struct Built {
        plat::Ref<plat::SceneObject> object{};
        plat::Ref<plat::SceneObject> mark{};
        plat::Ref<BoxSelectLevel> list{};
        int order = 0;
    };

private:
    const Built& built(std::string_view name) const;

    std::map<std::string, Built, std::less<>> built_;
};

} // namespace Kyrron
