// Icons loaded from the program's embedded images.
#include "Platform/Window/Icon.h"

#include "Platform/Window/Qt/QtBridge.h"

namespace platform {

Icon::Icon() = default;

Icon Icon::load(int resourceId)
{
    Icon icon;
    ScaledPixmap picture = resourcePicture(ResourceType::icon, resourceId);
    if (!picture.isNull()) {
        auto data = std::make_shared<IconData>();
        data->picture = std::move(picture);
        icon.data_ = std::move(data);
    }
    return icon;
}

Size Icon::size() const
{
    if (!data_)
        return {};
    const QPixmap base = data_->picture.base();
    return {base.width(), base.height()};
}

Size systemIconSize() { return {32, 32}; }

QPixmap qtPixmap(const Icon& icon) { return icon.data() ? icon.data()->picture.base() : QPixmap(); }

QPixmap qtPixmap(const Icon& icon, qreal devicePixelRatio)
{
    return icon.data() ? icon.data()->picture.forRatio(devicePixelRatio) : QPixmap();
}

QIcon qtIcon(const Icon& icon) { return icon.data() ? icon.data()->picture.icon() : QIcon(); }

}  // namespace platform
