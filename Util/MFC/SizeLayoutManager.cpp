// Moving and stretching anchored controls when their dialog is resized.
#include "Util/MFC/SizeLayoutManager.h"

#include "Diagnostics/Assert.h"
#include "Platform/Window/Window.h"

#include <algorithm>

namespace {

// The control's rectangle in the client coordinates of its dialog.
platform::Rect rectInClient(const platform::Window& control, const platform::Window& dialog)
{
    const platform::Rect screen = control.windowRect();
    const platform::Point topLeft = dialog.screenToClient({screen.left, screen.top});
    return {topLeft.x, topLeft.y, topLeft.x + screen.width(), topLeft.y + screen.height()};
}

// The client extent, along one axis, that a control placed at start with
// that length and that margin to the far edge needs.
int extentNeeded(int start, int length, int margin, bool anchoredStart, bool anchoredEnd)
{
    if (anchoredStart && anchoredEnd)
        return start + margin;
    if (anchoredEnd)
        return length + margin;
    return start + length;
}

}  // namespace

void SizeLayoutManager::initialize(platform::Window* wnd)
{
    controls_.clear();
    wnd_ = wnd;
    // The outer size, so the first size message, which carries the client size, always lays out.
    const platform::Rect outer = wnd ? wnd->windowRect() : platform::Rect{};
    lastWidth_ = outer.width();
    lastHeight_ = outer.height();
    initialized_ = true;
}

void SizeLayoutManager::add(bool left, bool top, bool right, bool bottom, int id)
{
    xassert(initialized_ && wnd_);
    if (!wnd_)
        return;
    platform::Window* control = wnd_->child(id);
    xassertText(control && control->exists(),
                "\"Layout Manager: Unable to register such control\" && control && IsWindow (control->GetSafeHwnd ())");
    if (!control || !control->exists())
        return;
    const platform::Rect rect = rectInClient(*control, *wnd_);
    const platform::Rect client = wnd_->clientRect();
    LayoutControl record;
    record.window = control;
    record.id = id;
    record.left = left;
    record.top = top;
    record.right = right;
    record.bottom = bottom;
    record.savedLeft = rect.left;
    record.savedTop = rect.top;
    record.savedWidth = rect.width();
    record.savedHeight = rect.height();
    record.savedRightMargin = client.right - rect.right - client.left;
    record.savedBottomMargin = client.bottom - client.top - rect.bottom;
    controls_.push_back(record);
}

void SizeLayoutManager::layOut(LayoutControl& control) const
{
    // Looked up again: the dialog may have made the control anew.
    control.window = wnd_ ? wnd_->child(control.id) : nullptr;
    if (!control.window || !control.window->exists())
        return;
    const platform::Rect r = rectInClient(*control.window, *wnd_);
    const platform::Rect c = wnd_->clientRect();
    int rightMargin = c.right - r.right - c.left;
    int bottomMargin = c.bottom - c.top - r.bottom;
    int x = r.left;
    int y = r.top;
    if (control.right) {
        x += rightMargin - control.savedRightMargin;
        rightMargin = control.savedRightMargin;
    }
    if (control.bottom) {
        y += bottomMargin - control.savedBottomMargin;
        bottomMargin = control.savedBottomMargin;
    }
    if (control.left)
        x = control.savedLeft;
    if (control.top)
        y = control.savedTop;
    const int rightEdge = c.right - (rightMargin + c.left);
    const int bottomEdge = c.bottom - c.top - bottomMargin;
    // No minimum: a dialog smaller than its controls gets what the arithmetic gives.
    control.window->move({x, y, rightEdge, bottomEdge}, false);
}

void SizeLayoutManager::onSize(int width, int height)
{
    if (width == lastWidth_ && height == lastHeight_)
        return;
    for (LayoutControl& control : controls_)
        layOut(control);
    lastWidth_ = width;
    lastHeight_ = height;
    if (wnd_ && wnd_->exists()) {
        wnd_->invalidate();
        wnd_->update();
    }
}

platform::Size SizeLayoutManager::minimumClientSize() const
{
    platform::Size needed;
    for (const LayoutControl& control : controls_) {
        needed.width = std::max(needed.width, extentNeeded(control.savedLeft, control.savedWidth,
                                                           control.savedRightMargin, control.left, control.right));
        needed.height = std::max(needed.height, extentNeeded(control.savedTop, control.savedHeight,
                                                             control.savedBottomMargin, control.top, control.bottom));
    }
    return needed;
}
