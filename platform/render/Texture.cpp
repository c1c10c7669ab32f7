/*
 * Ties an SDL texture to its renderer through a weak pointer, which is checked before the handle
 * is destroyed or given out.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

namespace plat {

Texture::Texture(SDL_Texture* texture, std::weak_ptr<SDL_Renderer> owner, std::string name)
    : texture_(texture), owner_(std::move(owner)), name_(std::move(name)) {
    // The size is read once here, so width() and height() still answer after the renderer is gone.
    SDL_QueryTexture(texture_, nullptr, nullptr, &width_, &height_);
}

Texture::~Texture() {
    // An expired owner means SDL has already freed the texture, and destroying it again would
    // touch freed memory.
    if (!owner_.expired()) {
        SDL_DestroyTexture(texture_);
    }
}

std::shared_ptr<Texture> Texture::fromSurface(const std::shared_ptr<SDL_Renderer>& renderer,
                                              SDL_Surface& surface, std::string name) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer.get(), &surface);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<Texture>(texture, renderer, std::move(name));
}

SDL_Texture* Texture::sdlTexture() const {
    return owner_.expired() ? nullptr : texture_;
}

} // namespace plat
