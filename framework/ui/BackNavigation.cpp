/*
 * Polls the back keys once per step and walks the open panels from top to bottom until one stops
 * the request. The order is built anew for each request, so no list of panels has to be kept up to
 * date.
 */
#include "framework/ui/BackNavigation.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/KeyInput.h"
#include "platform/ui/UiElement.h"

#include <SDL_scancode.h>

#include <algorithm>

namespace ZelvoEngine::UI {

namespace {

const plat::KeyChord kEscape{SDL_SCANCODE_ESCAPE};
const plat::KeyChord kPhoneBack{SDL_SCANCODE_AC_BACK};

} // namespace

std::vector<IBackBehaviour*> BackNavigation::Candidates(plat::World& world) {
    // Tree order reversed, then a stable sort by layer: within a layer the panel drawn last is first.
    std::vector<IBackBehaviour*> open = world.findAll<IBackBehaviour>();
    std::reverse(open.begin(), open.end());
    // Tree order A (layer 0), B (1), C (1) reverses to C, B, A and stays so, as equal layers keep
    // their order.
    std::stable_sort(open.begin(), open.end(), [](const IBackBehaviour* a, const IBackBehaviour* b) {
        return a->GetIndex() > b->GetIndex();
    });
    return open;
}

bool BackNavigation::Covers(const IBackBehaviour& behaviour) {
    const auto* component = dynamic_cast<const plat::Component*>(&behaviour);
    if (component == nullptr) {
        return false;
    }
    const auto* rect = component->object().getComponent<plat::UiElement>();
    return rect != nullptr && rect->takesEveryTouch();
}

void BackNavigation::Back() {
    for (IBackBehaviour* behaviour : Candidates(world())) {
        behaviour->OnBack();
        // Asked after OnBack, so the answer reflects whatever the handler changed.
        if (behaviour->BlockHere() || Covers(*behaviour)) {
            return;
        }
    }
}

void BackNavigation::onStep() {
    const auto& keys = world().require<plat::KeyInput>();
    // Both keys in one step still make one request.
    if (keys.pressed(kEscape) || keys.pressed(kPhoneBack)) {
        Back();
    }
}

} // namespace ZelvoEngine::UI
