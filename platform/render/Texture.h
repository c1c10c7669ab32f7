#pragma once
// A picture held by one SDL renderer. SDL frees a renderer's textures with the renderer, so a
// texture that outlives its renderer (kept by a cache, say) reads empty instead of dangling.
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace plat {

class Texture {
public:
    Texture(SDL_Texture* texture, std::weak_ptr<SDL_Renderer> owner, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Blended texture of the surface's pixels; nullptr (and SDL_GetError says why) on failure.
    static std::shared_ptr<Texture> fromSurface(const std::shared_ptr<SDL_Renderer>& renderer,
                                                SDL_Surface& surface, std::string name);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // nullptr once the renderer that made it is gone.
    SDL_Texture* sdlTexture() const;

private:
    SDL_Texture* texture_;
    std::weak_ptr<SDL_Renderer> owner_;
    std::string name_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace plat
