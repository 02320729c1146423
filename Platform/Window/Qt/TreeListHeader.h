#pragma once
// The tree-list control's column header. Only Platform/ sources and the
// window tests include this.

#include <QHeaderView>

namespace platform {

// The columns may end before the view does (room is kept for a vertical
// scroll bar that a short list never shows); the header then goes on to the
// view's edge as one more, empty section, so it never stops short.
class TreeListHeader : public QHeaderView {
public:
    explicit TreeListHeader(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
