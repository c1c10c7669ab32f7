#pragma once
// A test world whose renderer reads its content from a temporary folder, with writers of the
// pictures and sprite-sheet descriptions the sheet tests put there.
#include "platform/render/Renderer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kyrtest {

class SheetFixture : public TestWorld {
protected:
    static constexpr int kCell = 16;

    SheetFixture()
        : renderer(world.installService(std::make_unique<plat::Renderer>(
              world, plat::RendererSettings{.contentDir = dir.path() / "content"}))) {}

    std::filesystem::path content(const std::string& path) const { return dir.path() / "content" / path; }

    // An opaque grey picture.
    void writePicture(const std::filesystem::path& file, int width, int height) {
        std::filesystem::create_directories(file.parent_path());
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface);
        ASSERT_TRUE(surface) << SDL_GetError();
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 128, 128, 128, 255));
        ASSERT_EQ(IMG_SavePNG(surface.get(), file.c_str()), 0) << SDL_GetError();
    }

    void writeText(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // A sheet at the resource path: a picture of four cells in a row, cell i named names[i]
    // (more names than cells reuse them from the left).
    void writeSheet(const std::string& path, const std::vector<std::string>& names) {
        std::string sprites;
        for (std::size_t i = 0; i < names.size(); ++i) {
            sprites += (i == 0 ? "" : ", ") + std::string(R"({"name": ")") + names[i] + R"(", "x": )" +
                       std::to_string(static_cast<int>(i % 4) * kCell) +
                       R"(, "y": 0, "width": 16, "height": 16})";
        }
        writePicture(content(path + ".png"), 4 * kCell, kCell);
        writeText(content(path + ".json"), R"({"sprites": [)" + sprites + "]}");
    }

    TempDir dir;
    plat::Renderer& renderer;
};

} // namespace kyrtest
