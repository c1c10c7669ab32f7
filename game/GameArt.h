#pragma once
// The screens' pictures, rendered by the build from the SVG sources in content/art and read
// once per world from the renderer's art folder. Without a renderer, or for a picture that
// cannot be read (logged by the texture cache), a piece has no sprite and the screens draw
// flat colours in its place.
#include "platform/engine/WorldService.h"
#include "platform/render/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace plat {
class World;
}

namespace Kyrron {

struct ArtPiece {
    std::shared_ptr<const plat::Sprite> sprite;
    // The nine-part border of a frame (UiImage::border); 0 for pictures drawn whole.
    int border = 0;
};

class GameArt : public plat::OnDemandService {
public:
    // Names of the pieces, after their source files.
    static constexpr const char* kButton = "button";
    static constexpr const char* kButtonPressed = "button_pressed";
    static constexpr const char* kButtonDisabled = "button_disabled";
    static constexpr const char* kSwitchOn = "switch_on";
    static constexpr const char* kSwitchOff = "switch_off";
    static constexpr const char* kSwitchOnPressed = "switch_on_pressed";
    static constexpr const char* kSwitchOffPressed = "switch_off_pressed";
    static constexpr const char* kPanel = "panel";
    static constexpr const char* kItemPassed = "item_passed";
    static constexpr const char* kItemNewest = "item_newest";
    static constexpr const char* kItemLocked = "item_locked";
    static constexpr const char* kReplay = "icon_replay";
    static constexpr const char* kSkip = "icon_skip";
    static constexpr const char* kHint = "icon_hint";
    static constexpr const char* kLevels = "icon_levels";
    static constexpr const char* kSettings = "icon_settings";
    static constexpr const char* kLock = "icon_lock";
    static constexpr const char* kCheck = "icon_check";
    static constexpr const char* kPlay = "icon_play";
    static constexpr const char* kOffline = "icon_offline";
    static constexpr const char* kLogo = "logo";

    explicit GameArt(plat::World& world);

    // Whether the art has a piece of that name (the content that names pieces checks it at load).
    static bool has(std::string_view name);

    // The piece of that name; an empty one for a name the art does not have.
    const ArtPiece& piece(std::string_view name) const;
    const std::shared_ptr<const plat::Sprite>& sprite(std::string_view name) const {
        return piece(name).sprite;
    }

private:
    std::map<std::string, ArtPiece, std::less<>> pieces_;
};

} // namespace Kyrron
