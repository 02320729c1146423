#pragma once
// What a paint handler draws with. Valid only during the handler.

#include "Platform/Geometry.h"

#include <string_view>

namespace platform {

class Icon;
class ImageList;
class PaintContextData;

class PaintContext {
public:
    explicit PaintContext(PaintContextData& data) : data_(data) {}
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;

    // Fills the area with the window's background, as before an icon is drawn.
    void eraseBackground();
    void fillRect(const Rect& rect, Color color);
    void drawText(const Rect& rect, std::string_view text);  // bytes of the current code page
    void drawIcon(const Icon& icon, Point at);
    // Draws image index of the list, mask colour left out.
    void drawImage(const ImageList& images, int index, Point at);

    PaintContextData& data() { return data_; }

private:
    PaintContextData& data_;
};

}  // namespace platform
