// Icons loaded from the program's embedded images.
#include "Platform/Icon.h"

#include "Platform/QtBridge.h"

namespace platform {

Icon::Icon() = default;

Icon Icon::load(int resourceId)
{
    Icon icon;
    QPixmap pixmap = resourcePixmap(ResourceType::icon, resourceId);
    if (!pixmap.isNull()) {
        auto data = std::make_shared<IconData>();
        data->pixmap = std::move(pixmap);
        icon.data_ = std::move(data);
    }
    return icon;
}

Size Icon::size() const
{
    return data_ ? Size{data_->pixmap.width(), data_->pixmap.height()} : Size{};
}

Size systemIconSize() { return {32, 32}; }

QPixmap qtPixmap(const Icon& icon) { return icon.data() ? icon.data()->pixmap : QPixmap(); }

}  // namespace platform
