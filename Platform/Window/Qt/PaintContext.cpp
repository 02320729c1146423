// Drawing for paint handlers: filled rectangles, texts, icons, images and focus
// marks, through the toolkit's painter.
#include "Platform/Window/PaintContext.h"

#include "Platform/Window/Icon.h"
#include "Platform/Window/ImageList.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/Qt/QtGeometry.h"

#include <QPaintEngine>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace platform {
namespace {

}  // namespace

void PaintContext::eraseBackground()
{
    data_.painter.fillRect(data_.widget.rect(), data_.widget.palette().brush(data_.widget.backgroundRole()));
}

void PaintContext::fillRect(const Rect& rect, Color color)
{
    data_.painter.fillRect(qtRect(rect), qtColor(color));
}

void PaintContext::drawText(const Rect& rect, std::string_view text)
{
    data_.painter.setFont(data_.widget.font());
    data_.painter.drawText(qtRect(rect), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText(text));
}

// Pictures come as drawn for the scale of the screen (or image) painted on.
void PaintContext::drawIcon(const Icon& icon, Point at)
{
    data_.painter.drawPixmap(at.x, at.y, qtPixmap(icon, paintRatio(data_.painter)));
}

void PaintContext::drawImage(const ImageList& images, int index, Point at)
{
    data_.painter.drawPixmap(at.x, at.y, qtImage(images, index, paintRatio(data_.painter)));
}

void PaintContext::drawTextEllipsis(const Rect& rect, std::string_view text, Color color)
{
    QPainter& painter = data_.painter;
    painter.setFont(data_.widget.font());
    painter.setPen(qtColor(color));
    const QRect area = qtRect(rect);
    const QString shown = painter.fontMetrics().elidedText(shownText(text), Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void PaintContext::drawCheckBox(const Rect& rect, bool checked)
{
    QStyleOptionButton option;
    option.initFrom(&data_.widget);
    // The style's own size, in the middle: stretched to the square it would
    // not look like a check box, and the square's rest shows the entry's state.
    QStyle* style = data_.widget.style();
    const QRect area = qtRect(rect);
    const QSize size(std::min(area.width(), style->pixelMetric(QStyle::PM_IndicatorWidth, &option, &data_.widget)),
                     std::min(area.height(), style->pixelMetric(QStyle::PM_IndicatorHeight, &option, &data_.widget)));
    option.rect = QRect(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2,
                        size.width(), size.height());
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &data_.painter, &data_.widget);
}

void PaintContext::drawFocusRect(const Rect& rect)
{
    QStyleOptionFocusRect option;
    option.initFrom(&data_.widget);
    option.rect = qtRect(rect);
    data_.widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &data_.painter, &data_.widget);
}

qreal paintRatio(const QPainter& painter)
{
    // A widget rendered into an image paints through the widget's painter:
    // the engine knows the image.
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    return device ? device->devicePixelRatio() : 1.0;
}

Color PaintContext::systemColor(SystemColor which) const
{
    const QPalette& palette = data_.widget.palette();
    QColor color;
    switch (which) {
    case SystemColor::window: color = palette.color(QPalette::Base); break;
    case SystemColor::windowText: color = palette.color(QPalette::Text); break;
    case SystemColor::highlight: color = palette.color(QPalette::Highlight); break;
    case SystemColor::highlightText: color = palette.color(QPalette::HighlightedText); break;
    }
    return Color{static_cast<unsigned char>(color.red()), static_cast<unsigned char>(color.green()),
                 static_cast<unsigned char>(color.blue())};
}

}  // namespace platform
