#pragma once
// The world's runner of active TrackPlayers (world.require<plat::TrackPlayers>()): advances each
// once per frame by the frame's scaled delta. A player deactivated by another's arrival handler
// within the same pass is not advanced again.
#include "platform/engine/FrameAdvancer.h"

namespace plat {

class TrackPlayer;

class TrackPlayers : public FrameAdvancer<TrackPlayer> {
public:
    using FrameAdvancer::FrameAdvancer;
};

} // namespace plat
