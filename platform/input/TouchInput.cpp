/*
 * Turns SDL finger and mouse events, and direct down/move/up/cancel calls, into a list of touches
 * that changes once per frame. Changes queue in pending_ until the Events hook runs beginFrame(),
 * which feeds them in order to apply() and keeps back those that would hide a phase from the
 * frame. The left mouse button acts as one more finger; hover, wheel and right clicks wait in
 * fields of their own and are published in the same step.
 */
#include "platform/input/TouchInput.h"

#include "platform/engine/World.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <utility>

namespace plat {
namespace {

bool hasEnded(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

TouchInput::TouchInput(World& world) : hook_(world, FramePhase::Events, [this] { beginFrame(); }) {}

// The reference points into touches_, which beginFrame() edits, so do not keep it across frames.
const Touch& TouchInput::touch(int index) const {
    assert(index >= 0 && index < touchCount() &&
           "TouchInput::touch: index out of range; check touchCount() first");
    return touches_[static_cast<std::size_t>(index)];
}

// The front touch is the one that has been in the list longest. Once none is left, the pointer
// stays where it last was.
glm::vec2 TouchInput::pointerPosition() const {
    return touches_.empty() ? lastPointer_ : touches_.front().position;
}

void TouchInput::down(std::int64_t fingerId, glm::vec2 position) {
    queue(fingerId, Change::Down, position);
}
void TouchInput::move(std::int64_t fingerId, glm::vec2 position) {
    queue(fingerId, Change::Move, position);
}
void TouchInput::up(std::int64_t fingerId, glm::vec2 position) {
    queue(fingerId, Change::Up, position);
}
void TouchInput::up(std::int64_t fingerId) {
    queue(fingerId, Change::Up, std::nullopt);
}
void TouchInput::cancel(std::int64_t fingerId) {
    queue(fingerId, Change::Cancel, std::nullopt);
}

// A Down or Move must carry a position, as apply() dereferences it unchecked; only Up and Cancel
// may go without.
void TouchInput::queue(std::int64_t fingerId, Change change, std::optional<glm::vec2> position) {
    pending_.push_back({fingerId, change, position});
}

void TouchInput::beginFrame() {
    // An ended touch has now been visible for one frame. It must go before the phases are reset,
    // or it would come back as Stationary.
    std::erase_if(touches_, [](const Touch& t) { return hasEnded(t.phase); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
    }
    std::vector<Pending> batch;
    // Emptying pending_ first lets the loop put changes back into it, ahead of whatever arrives
    // later.
    batch.swap(pending_);
    // Once one change of a finger waits, its later ones wait behind it.
    std::vector<std::int64_t> waiting;
    // Two quick taps of one finger in a single batch (Down, Up, Down, Up) spread over four frames:
    // Began, Ended, Began, Ended. Each frame takes one change and the rest wait, while other
    // fingers carry on.
    for (const Pending& p : batch) {
        if (std::find(waiting.begin(), waiting.end(), p.fingerId) != waiting.end() || !apply(p)) {
            waiting.push_back(p.fingerId);
            pending_.push_back(p);
        }
    }
    if (pendingHover_) {
        lastPointer_ = *std::exchange(pendingHover_, std::nullopt);
    }
    // Comes after the hover so that a touch decides the pointer position when both are there.
    if (!touches_.empty()) {
        lastPointer_ = touches_.front().position;
    }
    wheel_ = std::exchange(pendingWheel_, 0.0f);
    rightClicks_ = std::exchange(pendingRightClicks_, {});
}

// Returns false only for a change that must wait for the next frame; one with nothing to act on is
// dropped as done.
bool TouchInput::apply(const Pending& p) {
    Touch* touch = find(p.fingerId);
    if (p.change == Change::Down && touch == nullptr) {
        touches_.push_back({p.fingerId, *p.position, TouchPhase::Began});
        return true;
    }
    if (touch == nullptr || hasEnded(touch->phase)) {
        // Nothing to move or lift; a finger that ended this frame goes down again next frame.
        return p.change != Change::Down;
    }
    if (p.change == Change::Down || p.change == Change::Move) {
        if (*p.position != touch->position) {
            touch->position = *p.position;
            // A new touch stays Began though its position moves: Down at (10, 10) and Move to (14,
            // 10) in one frame show as Began at (14, 10).
            if (touch->phase != TouchPhase::Began) {
                touch->phase = TouchPhase::Moved;
            }
        }
        return true;
    }
    // A lift or cancel right after the Down waits, so that one frame sees Began.
    if (touch->phase == TouchPhase::Began) {
        return false;
    }
    touch->position = p.position.value_or(touch->position);
    touch->phase = p.change == Change::Up ? TouchPhase::Ended : TouchPhase::Canceled;
    return true;
}

Touch* TouchInput::find(std::int64_t fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

bool TouchInput::handleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return handleFinger(event);
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return handleMouse(event);
    case SDL_MOUSEWHEEL:
        handleWheel(event);
        return true;
    default:
        return false;
    }
}

bool TouchInput::handleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // A mouse copied into finger events (SDL_HINT_MOUSE_TOUCH_EVENTS) is already read as the mouse.
    if (f.touchId == SDL_MOUSE_TOUCHID) {
        return true;
    }
    // SDL gives finger positions as fractions of the window, so 0.5 across a width of 800 becomes
    // 400. Mouse positions are used unscaled.
    const glm::vec2 position = glm::vec2(f.x, f.y) * screenSize_;
    const Change change = event.type == SDL_FINGERDOWN ? Change::Down
                          : event.type == SDL_FINGERUP ? Change::Up
                                                       : Change::Move;
    queue(static_cast<std::int64_t>(f.fingerId), change, position);
    return true;
}

void TouchInput::handleWheel(const SDL_Event& event) {
    const float turned = event.wheel.preciseY;
    // A flipped wheel reports the opposite sign, so it is negated; turns within a frame add up, 1
    // and -0.25 making 0.75.
    pendingWheel_ += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -turned : turned;
}

bool TouchInput::handleMouse(const SDL_Event& event) {
    // A real touch copied into mouse events is already read as the finger.
    const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
    if (which == SDL_TOUCH_MOUSEID) {
        return true;
    }
    if (event.type == SDL_MOUSEMOTION) {
        const glm::vec2 position(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        pendingHover_ = position;
        if (mouseDown_) {
            queue(kMouseFingerId, Change::Move, position);
        }
        return true;
    }
    if (event.button.button == SDL_BUTTON_RIGHT) {
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            pendingRightClicks_.emplace_back(static_cast<float>(event.button.x),
                                             static_cast<float>(event.button.y));
        }
        return true;
    }
    if (event.button.button != SDL_BUTTON_LEFT) {
        return false;
    }
    const glm::vec2 position(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    pendingHover_ = position;
    // mouseDown_ keeps the pair matched: a second press, or a release whose press was not seen
    // here, queues nothing.
    if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
        mouseDown_ = true;
        queue(kMouseFingerId, Change::Down, position);
    } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
        mouseDown_ = false;
        queue(kMouseFingerId, Change::Up, position);
    }
    return true;
}

} // namespace plat
