#pragma once
// A test world drawing into the off-screen target through a main camera at the origin, with a
// helper that renders one frame and reads its screenshot back. World point (x, y) lands on pixel
// (360 + 128 x, 640 - 128 y).
#include "platform/render/Camera.h"
#include "platform/render/Renderable.h"
#include "platform/render/Renderer.h"
#include "tests/platform/render/Picture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <memory>
#include <string>

namespace kyrtest {

// A world drawable that paints whatever the test gives it.
class Sketch : public plat::Clonable<Sketch, plat::Renderable> {
public:
    explicit Sketch(std::function<void(plat::Canvas&)> paint) : paint_(std::move(paint)) {}
    void draw(plat::Canvas& canvas) const override { paint_(canvas); }

private:
    std::function<void(plat::Canvas&)> paint_;
};

class RenderFixture : public TestWorld {
protected:
    explicit RenderFixture(const plat::RendererSettings& settings = {})
        : renderer(world.installService(std::make_unique<plat::Renderer>(world, settings))) {
        world.setRenderEveryFrame(false);
        renderer.setBackground(plat::Color::black());
        camera = &world.createObject("Camera").addComponent<plat::Camera>();
        camera->main = true;
    }

    Sketch& sketch(std::function<void(plat::Canvas&)> paint, int sortingOrder = 0,
                   const std::string& name = "Sketch") {
        auto& s = world.createObject(name).addComponent<Sketch>(std::move(paint));
        s.sortingOrder = sortingOrder;
        return s;
    }

    Picture shoot() {
        world.requestRender();
        world.frame();
        const auto file = dir.path() / "shot.png";
        EXPECT_TRUE(renderer.saveScreenshot(file));
        return Picture(file);
    }

    TempDir dir;
    plat::Renderer& renderer;
    plat::Camera* camera = nullptr;
};

} // namespace kyrtest
