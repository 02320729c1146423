// Pictures drawn for several screen scales: the one a screen gets.
#include "Platform/Window/Qt/ScaledPixmap.h"

#include <cmath>

namespace platform {
namespace {

bool sameScale(qreal a, qreal b) { return std::abs(a - b) < 0.01; }

}  // namespace

void ScaledPixmap::add(qreal scale, QPixmap pixmap)
{
    pixmap.setDevicePixelRatio(scale);
    drawn_.push_back(std::move(pixmap));
}

QPixmap ScaledPixmap::base() const { return drawn_.empty() ? QPixmap() : drawn_.front(); }

QPixmap ScaledPixmap::forRatio(qreal devicePixelRatio) const
{
    if (drawn_.empty())
        return QPixmap();
    const QPixmap* chosen = &drawn_.back();
    for (const QPixmap& pixmap : drawn_)
        if (pixmap.devicePixelRatio() >= devicePixelRatio || sameScale(pixmap.devicePixelRatio(), devicePixelRatio)) {
            chosen = &pixmap;
            break;
        }
    if (sameScale(chosen->devicePixelRatio(), devicePixelRatio))
        return *chosen;
    // Drawn at a larger scale, resized down it stays sharper than a smaller
    // one blown up; the painter would resize it without smoothing.
    const QSize size = drawn_.front().size();
    QPixmap resized = chosen->scaled(qRound(size.width() * devicePixelRatio), qRound(size.height() * devicePixelRatio),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    resized.setDevicePixelRatio(devicePixelRatio);
    return resized;
}

QIcon ScaledPixmap::icon() const
{
    // Window icons are chosen by their size in pixels.
    QIcon icon;
    for (QPixmap pixmap : drawn_) {
        pixmap.setDevicePixelRatio(1);
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace platform
