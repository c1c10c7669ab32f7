#pragma once
// A panel that opens and closes, optionally through a show animation that plays forwards to open
// and backwards to close. The panel is open while its scene object is active: an animated close
// leaves it active until the backwards run reaches 0, when the player's arrived-back event
// deactivates it; an open request in between reverses the run from where it stands. Wire
// localTweenShow before the panel comes to life: that is when it registers on the animation.
#include "framework/ui/IBackBehaviour.h"
#include "platform/engine/Component.h"
#include "platform/tween/TrackPlayer.h"

#include <cstdint>

namespace ZelvoEngine::UI {

class UIElement : public plat::Clonable<UIElement>, public IBackBehaviour {
public:
    plat::Ref<plat::TrackPlayer> localTweenShow;
    bool RegisterOnBack = false;
    std::int32_t indexLayer = 0;

    void show();
    void showRelative();
    void show(bool imediately);
    void close();
    // With true the panel closes at once, with its animation posed closed; false does nothing.
    void close(bool imediately);
    void hideRelative() {}
    void ShowBool(bool active);
    void Toogle();

    // Open, with its show animation running back towards closed.
    bool isClosing() const;

    void OnBack() override;
    std::int32_t GetIndex() const override { return indexLayer; }
    bool BlockHere() const override { return RegisterOnBack; }

    void visitRefs(plat::RefVisitor& visit) override { visit(localTweenShow); }

protected:
    // The panel's stored data is in place once it is created (also as a clone): from then on the
    // animation's arrival at 0 closes it.
    void onCreated() override;
    void onDestroyed() override;

private:
    void playTowards(plat::TrackPlayer& player, plat::TrackPlayer::Direction direction);
    void deactivate();
};

} // namespace ZelvoEngine::UI
