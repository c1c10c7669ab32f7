#pragma once
// The world's runner of active TrackPlayers (world.require<plat::TrackPlayers>()): advances each
// once per frame in FramePhase::Animate by the frame's scaled delta. A player deactivated by
// another's arrival handler within the same pass is not advanced again.
#include "platform/engine/FrameHook.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/WorldService.h"

namespace plat {

class TrackPlayer;
class World;

class TrackPlayers : public OnDemandService {
public:
    explicit TrackPlayers(World& world);

    void add(TrackPlayer& player);
    void remove(TrackPlayer& player);
    std::size_t activeCount() const { return players_.size(); }

private:
    World& world_;
    ListenerList<float> players_;
    FrameHook hook_;
};

} // namespace plat
