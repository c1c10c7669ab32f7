#pragma once
// The keys pressed since the previous frame, rebuilt once per frame in the Events step from SDL
// key events and scripted presses. A press is seen by exactly one frame: the one that follows it.
// Keys are physical keys (SDL scancodes) with the Ctrl, Shift and Alt modifiers held at the time,
// so a chord means the same on every keyboard and can be named before SDL is started.
#include "platform/engine/FrameHook.h"
#include "platform/engine/WorldService.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace plat {

class World;

struct KeyChord {
    enum Modifier : std::uint8_t { None = 0, Ctrl = 1, Shift = 2, Alt = 4 };

    int scancode = 0;
    std::uint8_t modifiers = None;

    // "Escape", "AC Back", "Ctrl+Q", "Shift+Alt+Left": SDL's key names (any case), each optionally
    // after modifiers joined with '+'. Nothing for a name SDL does not know.
    static std::optional<KeyChord> parse(std::string_view name);
    std::string name() const;

    friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

class KeyInput : public OnDemandService {
public:
    explicit KeyInput(World& world);

    // Pressed in the time up to this frame, with exactly these modifiers.
    bool pressed(const KeyChord& chord) const;
    const std::vector<KeyChord>& presses() const { return presses_; }

    // A scripted press, seen by the next frame.
    void press(const KeyChord& chord);
    // Key-down events (auto-repeat excluded); true if the event was one.
    bool handleSdlEvent(const SDL_Event& event);

private:
    void beginFrame();

    std::vector<KeyChord> presses_;
    std::vector<KeyChord> pending_;
    FrameHook hook_;
};

} // namespace plat
