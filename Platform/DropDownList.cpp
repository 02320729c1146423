#include "Platform/DropDownList.h"

#include "Platform/Application.h"
#include "Platform/QtBridge.h"
#include "Platform/WindowStyles.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <algorithm>

namespace platform {
namespace {

QComboBox* comboOf(const Window& window) { return qobject_cast<QComboBox*>(widgetOf(window)); }

}  // namespace

bool DropDownList::create(unsigned style, const Rect& rect, Window* parent, int id)
{
    application();
    if (exists())
        return false;
    QWidget* parentWidget = parent ? widgetOf(*parent) : nullptr;
    auto* combo = new QComboBox(parentWidget);
    combo->setEditable(false);
    setControlId(combo, id);
    const int fieldHeight = std::min(rect.height(), combo->sizeHint().height());
    combo->setGeometry(rect.left, rect.top, rect.width(), std::max(fieldHeight, 0));
    const int itemHeight = std::max(combo->fontMetrics().height(), 1);
    combo->setMaxVisibleItems(std::max((rect.height() - fieldHeight) / itemHeight, 1));
    bindWidget(combo, *this, true);
    combo->setVisible(style & style::visible);
    return true;
}

int DropDownList::addString(std::string_view text)
{
    QComboBox* combo = comboOf(*this);
    if (!combo)
        return -1;
    combo->addItem(shownText(text));
    return combo->count() - 1;
}

int DropDownList::count() const
{
    const QComboBox* combo = comboOf(*this);
    return combo ? combo->count() : 0;
}

std::string DropDownList::itemText(int index) const
{
    const QComboBox* combo = comboOf(*this);
    return combo && index >= 0 && index < combo->count() ? typedText(combo->itemText(index)) : std::string();
}

int DropDownList::currentSelection() const
{
    const QComboBox* combo = comboOf(*this);
    return combo ? combo->currentIndex() : -1;
}

void DropDownList::setCurrentSelection(int index)
{
    if (QComboBox* combo = comboOf(*this))
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

int DropDownList::visibleItems() const
{
    const QComboBox* combo = comboOf(*this);
    return combo ? combo->maxVisibleItems() : 0;
}

}  // namespace platform
