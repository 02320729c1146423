// Image lists cut from a bitmap strip, with the mask colour made transparent.
#include "Platform/Window/ImageList.h"

#include "Platform/Window/Qt/Application.h"
#include "Platform/Window/Qt/QtBridge.h"

#include <QImage>

namespace platform {

ImageList::ImageList() = default;
ImageList::~ImageList() = default;
ImageList::ImageList(ImageList&&) noexcept = default;
ImageList& ImageList::operator=(ImageList&&) noexcept = default;

namespace {

// The bitmap with its mask colour made transparent.
QImage maskedStrip(const QPixmap& bitmap, Color mask)
{
    QImage strip = bitmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb maskValue = qRgb(mask.red, mask.green, mask.blue);
    for (int y = 0; y < strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x)
            if ((line[x] | 0xFF000000u) == maskValue)
                line[x] = 0;
    }
    return strip;
}

}  // namespace

bool ImageList::create(int bitmapId, int imageWidth, int /*growth: capacity only*/, Color mask)
{
    data_.reset();
    const QPixmap bitmap = resourcePixmap(ResourceType::bitmap, bitmapId);
    if (bitmap.isNull() || imageWidth <= 0 || bitmap.width() < imageWidth)
        return false;
    auto data = std::make_unique<ImageListData>();
    data->size = QSize(imageWidth, bitmap.height());
    const int count = bitmap.width() / imageWidth;
    data->images.resize(count);
    for (const int scale : resourceScales(ResourceType::bitmap, bitmapId)) {
        const QPixmap drawn = scale == 100 ? bitmap : resourcePixmap(ResourceType::bitmap, bitmapId, scale);
        // A strip drawn for another scale holds the same images, each as
        // many times larger; one that does not is left out.
        const int width = imageWidth * scale / 100;
        if (imageWidth * scale % 100 != 0 || drawn.width() < count * width ||
            drawn.height() * 100 != bitmap.height() * scale)
            continue;
        const QImage strip = maskedStrip(drawn, mask);
        for (int i = 0; i < count; ++i)
            data->images[i].add(scale / 100.0, QPixmap::fromImage(strip.copy(i * width, 0, width, strip.height())));
    }
    data_ = std::move(data);
    return true;
}

int ImageList::count() const { return data_ ? static_cast<int>(data_->images.size()) : 0; }

Size ImageList::imageSize() const
{
    return data_ ? Size{data_->size.width(), data_->size.height()} : Size{};
}

QPixmap qtImage(const ImageList& images, int index)
{
    if (!images.data() || index < 0 || index >= images.count())
        return QPixmap();
    return images.data()->images[index].base();
}

QPixmap qtImage(const ImageList& images, int index, qreal devicePixelRatio)
{
    if (!images.data() || index < 0 || index >= images.count())
        return QPixmap();
    return images.data()->images[index].forRatio(devicePixelRatio);
}

QPixmap resourcePixmap(ResourceType type, int id, int scalePercent)
{
    application();
    const auto bytes = findResource(type, id, scalePercent);
    QPixmap pixmap;
    if (!bytes.empty())
        pixmap.loadFromData(bytes.data(), static_cast<unsigned>(bytes.size()), "PNG");
    return pixmap;
}

ScaledPixmap resourcePicture(ResourceType type, int id)
{
    ScaledPixmap picture;
    for (const int scale : resourceScales(type, id)) {
        const QPixmap pixmap = resourcePixmap(type, id, scale);
        // The picture is drawn for 1x first; without it there is none.
        if (pixmap.isNull() || (picture.isNull() && scale != 100))
            return picture;
        picture.add(scale / 100.0, pixmap);
    }
    return picture;
}

}  // namespace platform
