#pragma once
// A PNG read back for pixel checks at known places (the render and UI tests share it).
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>

namespace kyrtest {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Rgba&, const Rgba&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Rgba& c) {
        return out << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
    }
};

inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};

class Picture {
public:
    explicit Picture(const std::filesystem::path& png) {
        // The decoded surface has whatever layout the file led to; it is freed when the
        // constructor ends, since the conversion makes a surface of its own.
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(png.c_str()), &SDL_FreeSurface);
        if (raw) {
            pixels_.reset(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
        }
    }

    bool loaded() const { return pixels_ != nullptr; }
    int width() const { return pixels_->w; }
    int height() const { return pixels_->h; }

    Rgba at(int x, int y) const {
        const auto* row =
            static_cast<const std::uint8_t*>(pixels_->pixels) + std::ptrdiff_t{y} * pixels_->pitch;
        const std::uint8_t* p = row + std::ptrdiff_t{x} * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // Pixels of the area (x0 <= x < x1, y0 <= y < y1) whose colour is not `colour`.
    int countOther(int x0, int y0, int x1, int y1, Rgba colour) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += at(x, y) == colour ? 0 : 1;
            }
        }
        return count;
    }

    // The mean luminance (Rec. 709 weights, 0 to 255) of the area (x0 <= x < x1, y0 <= y < y1).
    double meanLuminance(int x0, int y0, int x1, int y1) const {
        double sum = 0.0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgba c = at(x, y);
                sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
            }
        }
        const int count = (x1 - x0) * (y1 - y0);
        return count > 0 ? sum / count : 0.0;
    }

private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> pixels_;
};

} // namespace kyrtest
