#include "Platform/PaintContext.h"

#include "Platform/Icon.h"
#include "Platform/ImageList.h"
#include "Platform/QtBridge.h"

namespace platform {
namespace {

QRect qtRect(const Rect& rect) { return QRect(rect.left, rect.top, rect.width(), rect.height()); }

}  // namespace

void PaintContext::eraseBackground()
{
    data_.painter.fillRect(data_.widget.rect(), data_.widget.palette().brush(data_.widget.backgroundRole()));
}

void PaintContext::fillRect(const Rect& rect, Color color)
{
    data_.painter.fillRect(qtRect(rect), QColor(color.red, color.green, color.blue));
}

void PaintContext::drawText(const Rect& rect, std::string_view text)
{
    data_.painter.setFont(data_.widget.font());
    data_.painter.drawText(qtRect(rect), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText(text));
}

void PaintContext::drawIcon(const Icon& icon, Point at) { data_.painter.drawPixmap(at.x, at.y, qtPixmap(icon)); }

void PaintContext::drawImage(const ImageList& images, int index, Point at)
{
    data_.painter.drawPixmap(at.x, at.y, qtImage(images, index));
}

}  // namespace platform
