// The value column's multi-line edit box, which grows with its lines and tells
// Control+Enter (a new line) from Enter (the end of the edit).
#include "AttribEditor/CustomEdit.h"

#include "Platform/Window/TreeListCtrl.h"

#include <algorithm>
#include <cmath>

bool CCustomEdit::create(unsigned style, const platform::Rect& rect, platform::Window* parent, int id)
{
    if (!EditBox::create(style, rect, parent, id))
        return false;
    parent_ = parent;
    rowHeight_ = rect.height();
    // Measured before a font is set. Where the default font is smaller than
    // a row, a line still takes a whole row, so the box grows row by row.
    lineHeight_ = std::max(lineHeight(), rowHeight_);
    return true;
}

void CCustomEdit::setText(std::string_view text)
{
    resizeFor(text);
    Window::setText(text);
}

void CCustomEdit::resizeFor(std::string_view text)
{
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const int row = rowHeight_ + 1;
    setHeight(static_cast<int>(std::lround(double(lineHeight_) * lines / row)) * row - 1, true);
}

void CCustomEdit::setHeight(int height, bool repaint)
{
    if (!exists())
        return;
    const platform::Rect frame = windowRect();
    platform::Point topLeft{frame.left, frame.top};
    if (platform::Window* owner = parent())
        topLeft = owner->screenToClient(topLeft);
    move(platform::Rect{topLeft.x, topLeft.y, topLeft.x + frame.width(), topLeft.y + std::max(height, 1)}, false);
    if (repaint && parent_)
        parent_->invalidate();
}

void CCustomEdit::onChange() { resizeFor(text()); }

void CCustomEdit::onControlEnter()
{
    const int row = rowHeight_ + 1;
    const int current = windowRect().height();
    setHeight(static_cast<int>(std::lround(double(lineHeight_ + current) / row)) * row, false);
}

void CCustomEdit::onKillFocus(platform::Window* next)
{
    EditBox::onKillFocus(next);
    if (auto* tree = dynamic_cast<platform::CTreeListCtrl*>(parent_))
        tree->checkFocusLoss(next);
}
