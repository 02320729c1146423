#pragma once
// Points, sizes and rectangles in pixels. A rectangle runs from left/top
// inclusive to right/bottom exclusive, as the window services count.

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

// 0xRRGGBB, the way colours are written in the code.
constexpr Color rgb(unsigned value)
{
    return Color{static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8),
                 static_cast<unsigned char>(value)};
}

}  // namespace platform
