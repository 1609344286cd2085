/*
 * Arithmetic on positions, directions, colours and angles, done by value: the binary operators and
 * helpers return new values, and only the compound assignments change their operand. Lengths build
 * on one another, from sqrMagnitude through magnitude to normalized and distance. Neither colour
 * arithmetic nor the lerps clamp, so callers that need a bounded result apply clamp or clamp01
 * themselves. The angle helpers take and return degrees and convert to radians only around the
 * standard trigonometric calls.
 */
#pragma once
// Small value types shared by every engine capability: 2- and 3-float vectors, colours
// and the few helpers the game needs. Plain aggregates, no hidden state.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison with no tolerance, so two vectors that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    // Saves the square root when only comparing lengths; compare with the squared limit, so (3, 4)
    // gives 25 against 5 * 5.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector, or zero for a vector too short to have a direction.
    Vec2 normalized() const {
        float m = magnitude();
        // The threshold keeps the division away from zero: (3, 4) has length 5 and gives (0.6,
        // 0.8), while a length of 1e-5 or less gives (0, 0).
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }
    static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is expected and lands at z = 0; the way back
    // is the explicit xy(), which drops z.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vec3 normalized() const {
        float m = magnitude();
        // z counts towards the length, so (3, 0, 4) becomes (0.6, 0, 0.8) and its xy() part is no
        // longer a unit vector.
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }
    static float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15.
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Four floats in 0..1: red, green, blue, alpha.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Alpha is scaled too: white times 0.5 is half grey at half opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    static Color lerp(Color x, Color y, float t) { return x + (y - x) * t; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Red, green and blue are zero as well, so a lerp from here to white passes through grey,
    // (0.5, 0.5, 0.5, 0.5) at the midpoint.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace math {
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Expects lo <= hi; lo is tested first.
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Angle in degrees of a direction, counter-clockwise from +x.
inline float angleDeg(Vec2 dir) { return std::atan2(dir.y, dir.x) * Rad2Deg; }
// Unit vector for an angle, undoing angleDeg up to rounding; angleDeg answers within -180..180, so
// 270 comes back as -90.
inline Vec2 fromAngleDeg(float deg) { return {std::cos(deg * Deg2Rad), std::sin(deg * Deg2Rad)}; }
} // namespace math

} // namespace engine
