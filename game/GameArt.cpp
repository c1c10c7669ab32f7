#include "game/GameArt.h"

#include "platform/engine/World.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>

namespace Kyrron {

namespace {

// The name serves both as the lookup key and, with .png added, as the file name in the art folder.
struct PieceSource {
    const char* name;
    int border;
};

// Every piece the screens use. The borders match the corners drawn in the frames' sources.
constexpr std::array kPieces{
    PieceSource{GameArt::kButton, 32},
    PieceSource{GameArt::kButtonPressed, 32},
    PieceSource{GameArt::kButtonDisabled, 32},
    PieceSource{GameArt::kSwitchOn, 32},
    PieceSource{GameArt::kSwitchOff, 32},
    PieceSource{GameArt::kSwitchOnPressed, 32},
    PieceSource{GameArt::kSwitchOffPressed, 32},
    PieceSource{GameArt::kPanel, 36},
    PieceSource{GameArt::kItemPassed, 30},
    PieceSource{GameArt::kItemNewest, 30},
    PieceSource{GameArt::kItemLocked, 30},
    PieceSource{GameArt::kReplay, 0},
    PieceSource{GameArt::kSkip, 0},
    PieceSource{GameArt::kHint, 0},
    PieceSource{GameArt::kLevels, 0},
    PieceSource{GameArt::kSettings, 0},
    PieceSource{GameArt::kLock, 0},
    PieceSource{GameArt::kCheck, 0},
    PieceSource{GameArt::kPlay, 0},
    PieceSource{GameArt::kOffline, 0},
    PieceSource{GameArt::kLogo, 0},
};

} // namespace

GameArt::GameArt(plat::World& world) {
    // A world that draws nothing (a test's, a headless run's) has no renderer: the pieces then
    // have no pictures, and the screens fill their bodies with colours instead.
    auto* renderer = world.ifInstalled<plat::Renderer>();
    for (const PieceSource& source : kPieces) {
        // The entry is made even without a renderer, so the piece keeps its border and only its
        // sprite is missing.
        ArtPiece& piece = pieces_[source.name];
        piece.border = source.border;
        if (renderer != nullptr) {
            piece.sprite =
                renderer->textures().loadSprite(renderer->artDir() / (std::string(source.name) + ".png"));
        }
    }
}

bool GameArt::has(std::string_view name) {
    return std::any_of(kPieces.begin(), kPieces.end(),
                       [name](const PieceSource& source) { return name == source.name; });
}

const ArtPiece& GameArt::piece(std::string_view name) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const ArtPiece kNone;
    const auto it = pieces_.find(name);
    return it == pieces_.end() ? kNone : it->second;
}

} // namespace Kyrron
