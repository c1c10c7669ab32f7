#pragma once
// The world's runner of active TrackPlayers (world.require<plat::TrackPlayers>()): advances each
// once per frame in FramePhase::Animate by the frame's scaled delta. A player deactivated by
// another's arrival handler within the same pass is not advanced again.
#include "platform/engine/ListenerList.h"
#include "platform/engine/WorldService.h"

namespace plat {

class TrackPlayer;
class World;

class TrackPlayers : public OnDemandService {
public:
    explicit TrackPlayers(World& world);
    ~TrackPlayers() override;
    TrackPlayers(const TrackPlayers&) = delete;
    TrackPlayers& operator=(const TrackPlayers&) = delete;

    void add(TrackPlayer& player);
    void remove(TrackPlayer& player);
    std::size_t activeCount() const { return players_.size(); }

private:
    World& world_;
    int hook_ = 0;
    ListenerList<float> players_;
};

} // namespace plat
