#pragma once
// Interfaces for screen readers of the layer's widgets where the toolkit's
// own ones do not say enough: the tree-list control, which shows its open
// editor, and the drop-down list, which tells its field text and its label.

class QWidget;

namespace platform {

// The interfaces made by the layer derive from this too.
class LayerAccessible {
public:
    virtual ~LayerAccessible() = default;
};

// Called last in the constructor of each widget the layer has an interface
// for: from then on a screen reader sees the widget through it.
void useLayerAccessible(QWidget* widget);

}  // namespace platform
