#pragma once
// What a paint handler draws with. Valid only during the handler.

#include "Platform/Window/Geometry.h"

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

    // One line, vertically centred, cut with an ellipsis when too long.
    void drawTextEllipsis(const Rect& rect, std::string_view text, Color color);
    // The style's check box, of its own size, in the middle of rect.
    void drawCheckBox(const Rect& rect, bool checked);
    void drawFocusRect(const Rect& rect);

    // The colours of windows and of highlighted (selected) entries.
    enum class SystemColor { window, windowText, highlight, highlightText };
    Color systemColor(SystemColor which) const;

    PaintContextData& data() { return data_; }

private:
    PaintContextData& data_;
};

}  // namespace platform
