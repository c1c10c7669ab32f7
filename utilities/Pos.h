#pragma once
// A cell of an integer grid: column x, row y. Every position hashes to 0, so a hashed container
// keeps all positions in one bucket.
#include <glm/vec2.hpp>

#include <cstddef>
#include <functional>

struct Pos {
    int x = 0;
    int y = 0;

    static const Pos Zero;
    static const Pos None;

    glm::vec2 vec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    friend constexpr Pos operator+(Pos a, Pos b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Pos operator-(Pos a, Pos b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Pos operator*(Pos a, int k) { return {a.x * k, a.y * k}; }
    friend constexpr Pos operator*(int k, Pos a) { return a * k; }
    friend constexpr bool operator==(const Pos&, const Pos&) = default;
};

inline constexpr Pos Pos::Zero{0, 0};
inline constexpr Pos Pos::None{-1, -1};

template <> struct std::hash<Pos> {
    std::size_t operator()(const Pos&) const noexcept { return 0; }
};
