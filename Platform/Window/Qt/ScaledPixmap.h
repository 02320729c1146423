#pragma once
// One picture drawn for several screen scales, and the choice among them for
// the screen it is shown on. Only Platform/ sources and the window tests
// include this.

#include <QIcon>
#include <QPixmap>

#include <vector>

namespace platform {

class ScaledPixmap {
public:
    // pixmap was drawn for a screen of that scale (1 for the picture's own
    // size); scales are added smallest first, 1 first of all.
    void add(qreal scale, QPixmap pixmap);
    bool isNull() const { return drawn_.empty(); }
    // The picture drawn for 1x. Its size is the picture's size on any screen.
    QPixmap base() const;
    // For a painter of that device pixel ratio: the picture drawn for it, else
    // the one drawn for the next larger scale (the largest when none is)
    // smoothly resized. It carries the ratio, so it paints at the base size.
    QPixmap forRatio(qreal devicePixelRatio) const;
    // Every drawn picture by its size in pixels, for the window system to
    // choose from.
    QIcon icon() const;

private:
    std::vector<QPixmap> drawn_;  // each with its scale as its device pixel ratio
};

}  // namespace platform
