#pragma once
// The current touches, rebuilt once per frame in the Events step from what arrived since the
// previous frame: SDL finger events, the left mouse button as a touch, and scripted touches.
//
// Frame rules: a touch that ended or was cancelled is still listed in the frame it ended and is
// gone from the next; Began and Moved become Stationary in the next frame unless it moves again.
// A touch that began in a frame keeps Began for that frame even if it moved, and an end that
// arrives in the frame a touch began is held to the next frame, so every touch is seen Began
// before it is seen Ended. Touches are listed in the order they went down.
//
// SDL registers no touch device for injected finger events, so this list is the only source of
// truth. The app owns the SDL event loop and hands every event to handleSdlEvent().
#include "platform/engine/FrameHook.h"
#include "platform/engine/WorldService.h"
#include "platform/input/Touch.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

union SDL_Event;

namespace plat {

class World;

class TouchInput : public OnDemandService {
public:
    // The finger id the mouse's left button touches with.
    static constexpr std::int64_t kMouseFingerId = -1;

    explicit TouchInput(World& world);

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const std::vector<Touch>& touches() const { return touches_; }
    // index must be below touchCount().
    const Touch& touch(int index) const;

    // The first touch's position while there is one; otherwise where the mouse or the first
    // touch was last seen (design pixels).
    glm::vec2 pointerPosition() const;
    // How far the mouse wheel turned up to this frame, in notches: positive away from the user
    // (towards the top of a list), whatever the system's scroll direction setting.
    float wheel() const { return wheel_; }
    // Where the mouse's right button went down up to this frame (design pixels); no touch.
    const std::vector<glm::vec2>& rightClicks() const { return rightClicks_; }

    // Scripted touches, applied at the next frame's Events step in the order given.
    void down(std::int64_t fingerId, glm::vec2 position);
    void move(std::int64_t fingerId, glm::vec2 position);
    void up(std::int64_t fingerId, glm::vec2 position);
    // Ends the touch where it was.
    void up(std::int64_t fingerId);
    void cancel(std::int64_t fingerId);

    // Finger events, the left mouse button and the mouse wheel; true if the event was one of them. Positions
    // are expected in design pixels: SDL already maps mouse and normalised finger coordinates into a
    // renderer's logical size, and finger coordinates are scaled by screenSize.
    bool handleSdlEvent(const SDL_Event& event);
    // The size normalised finger coordinates are scaled to (the design resolution by default).
    void setScreenSize(glm::vec2 size) { screenSize_ = size; }

private:
    enum class Change { Down, Move, Up, Cancel };
    struct Pending {
        std::int64_t fingerId;
        Change change;
        std::optional<glm::vec2> position;
    };

    void queue(std::int64_t fingerId, Change change, std::optional<glm::vec2> position);
    void beginFrame();
    // False when the change must wait for the next frame.
    bool apply(const Pending& pending);
    Touch* find(std::int64_t fingerId);
    bool handleMouse(const SDL_Event& event);
    bool handleFinger(const SDL_Event& event);
    void handleWheel(const SDL_Event& event);

    std::vector<Touch> touches_;
    std::vector<Pending> pending_;
    // Where the mouse hovered since the last frame, applied with the touches.
    std::optional<glm::vec2> pendingHover_;
    glm::vec2 lastPointer_{0.0f};
    glm::vec2 screenSize_{720.0f, 1280.0f};
    float wheel_ = 0.0f;
    float pendingWheel_ = 0.0f;
    std::vector<glm::vec2> rightClicks_;
    std::vector<glm::vec2> pendingRightClicks_;
    bool mouseDown_ = false;
    FrameHook hook_;
};

} // namespace plat
