#pragma once
// Owns the drawing target (a window, or an off-screen picture for headless runs) and draws each
// rendered frame: background, the world's Renderables through the main camera, then the
// screen-space layer (UI), then presents. It also keeps the last frame for screenshots.
#include "platform/engine/FrameHook.h"
#include "platform/engine/WorldService.h"
#include "platform/render/Color.h"
#include "platform/render/DesignResolution.h"
#include "platform/render/FontCache.h"
#include "platform/render/RenderCounts.h"
#include "platform/render/SdlCanvas.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WindowBackend.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace plat {

class World;

enum class RenderTarget {
    // A picture drawn by the software rasteriser: no video driver, deterministic.
    Offscreen,
    // A resizable window; drawing and mouse input stay in design pixels whatever its size.
    Window,
};

struct RendererSettings {
    RenderTarget target = RenderTarget::Offscreen;
    std::string windowTitle = "Kyrron";
    glm::ivec2 windowSize{450, 800};
    // The off-screen picture's size: the design screen scaled to it, as a window of that size
    // shows it.
    glm::ivec2 pictureSize{kDesignResolution};
    // Software pins SDL's software rasteriser in a window too (its pictures then match the
    // off-screen ones); Auto picks it where OpenGL would only be a software rasteriser anyway.
    WindowBackend backend = WindowBackend::Auto;
    // Fonts and relative texture paths are read below it.
    std::filesystem::path contentDir = KYRRON_SOURCE_CONTENT_DIR;
    // The pictures the build renders from the art sources (content/art/*.svg), whatever the
    // content folder is.
    std::filesystem::path artDir = KYRRON_BUILT_ART_DIR;
    Color background{0.12f, 0.12f, 0.16f, 1.0f};
};

class Renderer : public WorldService {
public:
    static constexpr std::string_view kInstalledBy =
        "app::GameApp (a window's renderer, or an off-screen one for a headless run)";

    // Throws std::runtime_error when the window or its renderer cannot be made.
    explicit Renderer(World& world, const RendererSettings& settings = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // What the Render frame hook runs; an app may call it to redraw outside the loop.
    void renderFrame();

    // Writes the last rendered frame as a PNG. False (and a log line saying why) when no frame
    // has been kept yet or the file cannot be written. Headless: requestRender(), run a frame,
    // then save. In a window frames are kept only after setKeepFrames(true); the picture then has
    // the window's pixel size.
    bool saveScreenshot(const std::filesystem::path& file);
    void setKeepFrames(bool keep) { keepFrames_ = keep; }
    bool keepsFrames() const { return keepFrames_; }

    TextureCache& textures() { return textures_; }
    Color background() const { return background_; }
    void setBackground(Color color) { background_ = color; }

    // The last rendered frame's figures, and how many frames have been presented.
    const RenderCounts& lastFrame() const { return lastCounts_; }
    long long presentedFrames() const { return presented_; }
    // What draws the window (Software off-screen).
    WindowBackend backend() const { return backend_; }

    bool hasWindow() const { return window_ != nullptr; }
    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* sdlRenderer() const { return sdl_.get(); }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    const std::filesystem::path& artDir() const { return artDir_; }

private:
    // Quits SDL's video subsystem if this renderer started it.
    struct VideoSubsystem {
        bool started = false;
        ~VideoSubsystem();
    };
    struct SurfaceFree {
        void operator()(SDL_Surface* surface) const;
    };
    struct WindowClose {
        void operator()(SDL_Window* window) const;
    };
    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

    std::shared_ptr<SDL_Renderer> openTarget(const RendererSettings& settings);
    SDL_Renderer* openWindow(const RendererSettings& settings);
    SDL_Renderer* createWindowRenderer();
    SDL_Renderer* openOffscreen(glm::ivec2 size);
    void drawWorld();
    void drawScreenLayer();
    void keepFrame();
    void leaveWindowToProcessEnd();

    // Declared in the order they must be made; torn down in reverse (renderer before window).
    World& world_;
    std::filesystem::path contentDir_;
    std::filesystem::path artDir_;
    Color background_;
    WindowBackend backend_ = WindowBackend::Software;
    VideoSubsystem video_;
    std::unique_ptr<SDL_Window, WindowClose> window_;
    SurfacePtr target_;
    std::shared_ptr<SDL_Renderer> sdl_;
    SurfacePtr lastFrame_;
    bool keepFrames_;
    FontCache fonts_;
    TextureCache textures_;
    SdlCanvas canvas_;
    RenderCounts lastCounts_;
    long long presented_ = 0;
    FrameHook hook_;
};

} // namespace plat
