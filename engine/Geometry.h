#pragma once

namespace engine {

// A point or a vector in some node's space. Units are window points unless a caller says otherwise.
struct Point {
    float x = 0.0f;
    float y = 0.0f;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, float k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Point a, Point b) = default;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(Size a, Size b) = default;
};

// An axis-aligned rectangle: origin is the lower-left corner (y grows upwards).
struct Rect {
    Point origin;
    Size size;

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    Point centre() const { return {origin.x + size.width / 2.0f, origin.y + size.height / 2.0f}; }

    // Edges count as inside. A NaN point is inside nothing.
    bool contains(Point p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
};

// Row-major 2x3 affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    static Affine translation(double x, double y) { return {1.0, 0.0, 0.0, 1.0, x, y}; }
    static Affine scaling(double sx, double sy) { return {sx, 0.0, 0.0, sy, 0.0, 0.0}; }
    // Counter-clockwise for positive degrees, as in y-up mathematics.
    static Affine rotation(double degrees);

    Point apply(Point p) const {
        return {static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty)};
    }
    // this after other: (this * other)(p) == this(other(p)).
    Affine operator*(const Affine& other) const;
    // The inverse map; a singular map (a zero scale) has none, and every point it is asked to map
    // comes back as NaN, which no rectangle contains.
    Affine inverse() const;
    bool invertible() const { return a * d - b * c != 0.0; }
};

// The axis-aligned box of a rectangle after an affine map.
Rect boundsOf(const Affine& map, Rect r);

}  // namespace engine
