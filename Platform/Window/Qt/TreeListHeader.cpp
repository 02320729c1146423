// The tree-list control's header, drawn to the view's right edge.
#include "Platform/Window/Qt/TreeListHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace platform {

TreeListHeader::TreeListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setStretchLastSection(false);
    setSectionsMovable(false);
}

void TreeListHeader::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    const int sectionsEnd = length() - offset();
    const int width = viewport()->width();
    if (count() == 0 || sectionsEnd >= width)
        return;
    QPainter painter(viewport());
    QStyleOptionHeader filler;
    initStyleOption(&filler);
    filler.rect = QRect(sectionsEnd, 0, width - sectionsEnd, viewport()->height());
    filler.section = count();
    filler.position = QStyleOptionHeader::End;
    filler.state |= QStyle::State_Raised;
    style()->drawControl(QStyle::CE_HeaderSection, &filler, &painter, this);
}

}  // namespace platform
