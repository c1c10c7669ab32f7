#pragma once
// What one rendered frame cost the renderer: the figures a run with --stats writes per frame.
namespace plat {

struct RenderCounts {
    // Vertices and geometry calls handed to SDL.
    long long vertices = 0;
    int draws = 0;
    // Text textures rendered this frame, and all that the text cache holds.
    int texturesMade = 0;
    int texturesLive = 0;
    // Wall time of the present call, which on a window includes the copy to the screen.
    double presentMs = 0.0;
};

} // namespace plat
