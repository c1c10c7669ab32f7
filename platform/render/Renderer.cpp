/*
 * Opens an SDL renderer on a window or on an off-screen surface and draws one picture for each
 * Render hook or direct call of renderFrame. Both targets get the same logical size, so the
 * drawing code works in design pixels either way. A frame clears to the background, draws the
 * world in the camera's space, switches the canvas to screen space for the UI, reads the picture
 * back if frames are kept, and only then presents. A target that cannot be opened throws, while a
 * failed read-back or save is only logged.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/DebugLog.h"
#include "platform/engine/ProcessEnd.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DesignResolution.h"
#include "platform/render/Renderable.h"
#include "platform/render/ScreenRenderable.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace plat {

namespace {

// The page sizes the browser's canvas in CSS pixels; it draws at the device's pixel ratio.
#ifdef __EMSCRIPTEN__
constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#else
constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE;
#endif

constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr int kDesignWidth = static_cast<int>(kDesignResolution.x);
constexpr int kDesignHeight = static_cast<int>(kDesignResolution.y);

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(fmt::format("Renderer: {}: {}", what, SDL_GetError()));
}

// Active ones only, ascending sortingOrder, ties in tree order.
template <class Drawable, class Target> void drawInOrder(std::vector<Drawable*> drawables, Target& canvas) {
    std::erase_if(drawables, [](const Drawable* d) { return !d->isActive(); });
    // The sort must be stable: findAll's order is the only record of which of two equal entries
    // comes first.
    std::stable_sort(drawables.begin(), drawables.end(),
                     [](const Drawable* a, const Drawable* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Drawable* d : drawables) {
        d->draw(canvas);
    }
}

} // namespace

Renderer::VideoSubsystem::~VideoSubsystem() {
    // SDL counts starts of a subsystem, so a quit has to match one successful start; an off-screen
    // renderer never sets this flag.
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Renderer::SurfaceFree::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void Renderer::WindowClose::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

// Opening the target happens inside sdl_'s initialiser and writes backend_, video_, window_ and
// target_, so these must be declared before sdl_. The hook comes last, so a frame it starts finds
// everything made.
Renderer::Renderer(World& world, const RendererSettings& settings)
    : world_(world), contentDir_(settings.contentDir), artDir_(settings.artDir),
      background_(settings.background), sdl_(openTarget(settings)),
      keepFrames_(settings.target == RenderTarget::Offscreen),
      fonts_(contentDir_ / "fonts" / "DejaVuSans.ttf"), textures_(sdl_, contentDir_),
      canvas_(sdl_.get(), fonts_), hook_(world, FramePhase::Render, [this] { renderFrame(); }) {
    // SDL starts a renderer with blending off. The canvas expects this mode between shapes and
    // puts it back after each opaque one.
    SDL_SetRenderDrawBlendMode(sdl_.get(), SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    // This body runs before the members are destroyed, so there is still time to take the window
    // and the video subsystem out of their destructors' hands.
    if (ProcessEnd::begun()) {
        leaveWindowToProcessEnd();
    }
}

// The display server destroys the window with the connection as the process ends. SDL keeps its
// windows listed to the end, so a leak checker finds this one still reachable.
void Renderer::leaveWindowToProcessEnd() {
    [[maybe_unused]] SDL_Window* const toTheEnd = window_.release();
    // Quitting video would close the remaining windows too, so letting go of the pointer alone is
    // not enough.
    video_.started = false;
}

std::shared_ptr<SDL_Renderer> Renderer::openTarget(const RendererSettings& settings) {
    SDL_Renderer* made =
        settings.target == RenderTarget::Window ? openWindow(settings) : openOffscreen(settings.pictureSize);
    return std::shared_ptr<SDL_Renderer>(made, &SDL_DestroyRenderer);
}

SDL_Renderer* Renderer::openWindow(const RendererSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail("cannot start video");
    }
    // Set before the steps that can throw: if the window then fails to open, the destructor of
    // this finished member still quits video.
    video_.started = true;
    backend_ = resolve(settings.backend);
    // Hints have to be in place before SDL creates what reads them, hence ahead of the window and
    // its renderer.
    if (backend_ == WindowBackend::Software) {
        // Otherwise the window surface itself is presented through OpenGL, which loads the
        // whole GL stack even for the software renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    window_.reset(SDL_CreateWindow(settings.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, settings.windowSize.x, settings.windowSize.y,
                                   kWindowFlags));
    if (!window_) {
        fail("cannot open the window");
    }
    SDL_Renderer* renderer = createWindowRenderer();
    if (renderer == nullptr) {
        fail("cannot create the window's renderer");
    }
    // SDL scales the 720 by 1280 design screen to the window: at 450 by 800 the scale is 0.625 on
    // both axes.
    SDL_RenderSetLogicalSize(renderer, kDesignWidth, kDesignHeight);
    return renderer;
}

SDL_Renderer* Renderer::createWindowRenderer() {
    if (backend_ == WindowBackend::Software) {
        return SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE);
    }
    // Drivers without acceleration or vsync (the dummy one) refuse those flags.
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return renderer != nullptr ? renderer : SDL_CreateRenderer(window_.get(), -1, 0);
}

SDL_Renderer* Renderer::openOffscreen(glm::ivec2 size) {
    target_.reset(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, kPixelFormat));
    if (!target_) {
        fail("cannot make the off-screen picture");
    }
    // The renderer draws into target_'s pixels without owning them, so the surface must outlive
    // it.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target_.get());
    if (renderer == nullptr) {
        fail("cannot create the off-screen renderer");
    }
    SDL_RenderSetLogicalSize(renderer, kDesignWidth, kDesignHeight);
    return renderer;
}

void Renderer::renderFrame() {
    SDL_Renderer* r = sdl_.get();
    const SDL_Color background = toSdl(background_);
    SDL_SetRenderDrawColor(r, background.r, background.g, background.b, background.a);
    SDL_RenderClear(r);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(r, &scaleX, &scaleY);
    // The logical size keeps the design screen's proportions, so both scales are equal and one is
    // enough. The canvas needs it to measure smooth edges in window pixels.
    canvas_.setWindowScale(scaleX);
    drawWorld();
    drawScreenLayer();
    if (keepFrames_) {
        keepFrame();
    }
    const Uint64 presentStart = SDL_GetPerformanceCounter();
    SDL_RenderPresent(r);
    // This replaces the whole record, so presentMs has to be filled in afterwards.
    lastCounts_ = canvas_.endFrame();
    lastCounts_.presentMs = static_cast<double>(SDL_GetPerformanceCounter() - presentStart) * 1000.0 /
                            static_cast<double>(SDL_GetPerformanceFrequency());
    ++presented_;
}

// A world without a main camera shows only the background.
void Renderer::drawWorld() {
    if (Camera* camera = Camera::mainCamera(world_)) {
        canvas_.setSpace(CanvasSpace::of(*camera));
        drawInOrder(world_.findAll<Renderable>(), canvas_);
    }
}

void Renderer::drawScreenLayer() {
    // Drops the camera's mapping that drawWorld left behind; otherwise the UI would be placed in
    // world units.
    canvas_.setSpace(CanvasSpace{});
    drawInOrder(world_.findAll<ScreenRenderable>(), canvas_);
}

// Read back before presenting: after a present the window's back buffer is undefined.
void Renderer::keepFrame() {
    SDL_Rect viewport;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetViewport(sdl_.get(), &viewport);
    SDL_RenderGetScale(sdl_.get(), &scaleX, &scaleY);
    // SDL reports the viewport in design pixels but reads back real ones, so a width of 720 at
    // scale 0.625 needs a surface 450 wide.
    const int width = static_cast<int>(std::lround(static_cast<float>(viewport.w) * scaleX));
    const int height = static_cast<int>(std::lround(static_cast<float>(viewport.h) * scaleY));
    if (!lastFrame_ || lastFrame_->w != width || lastFrame_->h != height) {
        lastFrame_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat));
    }
    if (!lastFrame_ ||
        SDL_RenderReadPixels(sdl_.get(), nullptr, kPixelFormat, lastFrame_->pixels, lastFrame_->pitch) != 0) {
        logLine(fmt::format("Cannot read back the frame: {}", SDL_GetError()));
        // Dropping the surface makes a later saveScreenshot report that there is no frame instead
        // of writing an older or half-read one.
        lastFrame_.reset();
    }
}

// Draws nothing itself: it writes what keepFrame stored last, which stays available after
// setKeepFrames(false).
bool Renderer::saveScreenshot(const std::filesystem::path& file) {
    if (!lastFrame_) {
        logLine(fmt::format("Cannot write screenshot '{}': no frame has been kept", file.string()));
        return false;
    }
    if (IMG_SavePNG(lastFrame_.get(), file.c_str()) != 0) {
        logLine(fmt::format("Cannot write screenshot '{}': {}", file.string(), SDL_GetError()));
        return false;
    }
    return true;
}

} // namespace plat
