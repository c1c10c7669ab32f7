#pragma once
// The UI's pointer handling: which elements lie under a screen point, and turning a press and
// release of a touch on a button into its click. It follows touches in the Events step, right
// after TouchInput has rebuilt them, so clicks run before the frame's per-frame steps.
#include "platform/engine/FrameHook.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldService.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class TouchInput;
class World;

class EventSystem : public OnDemandService {
public:
    explicit EventSystem(World& world);

    // Active raycast targets whose rect holds the point (design pixels), topmost first: the
    // reverse of drawing order (highest sortingOrder first, ties: later in tree order first).
    // The pointers are good for the current frame.
    std::vector<UiElement*> raycastAll(glm::vec2 screenPoint) const;

    // Clicks the first active button (tree order) whose object has this name, as a tap on the
    // middle of it would. False (and no click) when clickProblem() says why not.
    bool click(std::string_view objectName);
    // Why a tap could not click that button, or "" when it could: there is none active, it takes
    // no clicks now, or something else (another control, a modal panel) lies over its middle.
    std::string clickProblem(std::string_view objectName) const;

    // The button a finger went down on and has not lifted from yet, or nullptr.
    UiButton* pressedButton() const { return pressed_.get(); }

    // True when any active raycast target contains the point (the raycast without its order).
    bool hitsAny(glm::vec2 screenPoint) const;

    // Called by UiElement as it is activated and deactivated.
    void enlist(UiElement& element);
    void delist(UiElement& element);

private:
    void followTouches();
    UiButton* findButton(std::string_view objectName) const;
    // The button of the topmost hit (on its object or an ancestor), or nullptr.
    UiButton* buttonAt(glm::vec2 screenPoint) const;

    World& world_;
    TouchInput& touches_;
    Ref<UiButton> pressed_;
    std::vector<UiElement*> active_;
    std::int64_t pressingFinger_ = 0;
    FrameHook hook_;
};

} // namespace plat
