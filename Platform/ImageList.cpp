// Image lists cut from a bitmap strip, with the mask colour made transparent.
#include "Platform/ImageList.h"

#include "Platform/Application.h"
#include "Platform/QtBridge.h"

#include <QImage>

namespace platform {

ImageList::ImageList() = default;
ImageList::~ImageList() = default;
ImageList::ImageList(ImageList&&) noexcept = default;
ImageList& ImageList::operator=(ImageList&&) noexcept = default;

bool ImageList::create(int bitmapId, int imageWidth, int /*growth: capacity only*/, Color mask)
{
    data_.reset();
    const QPixmap bitmap = resourcePixmap(ResourceType::bitmap, bitmapId);
    if (bitmap.isNull() || imageWidth <= 0 || bitmap.width() < imageWidth)
        return false;
    QImage strip = bitmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb maskValue = qRgb(mask.red, mask.green, mask.blue);
    for (int y = 0; y < strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x)
            if ((line[x] | 0xFF000000u) == maskValue)
                line[x] = 0;
    }
    auto data = std::make_unique<ImageListData>();
    data->size = QSize(imageWidth, strip.height());
    for (int left = 0; left + imageWidth <= strip.width(); left += imageWidth)
        data->images.push_back(QPixmap::fromImage(strip.copy(left, 0, imageWidth, strip.height())));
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
    return images.data()->images[index];
}

QPixmap resourcePixmap(ResourceType type, int id)
{
    application();
    const auto bytes = findResource(type, id);
    QPixmap pixmap;
    if (!bytes.empty())
        pixmap.loadFromData(bytes.data(), static_cast<unsigned>(bytes.size()), "PNG");
    return pixmap;
}

}  // namespace platform
