#pragma once
// What a screen reader sees of the layer's drop-down list: a combo box
// named, as on this desktop, by the text its field shows (the checked
// entries of a list of flags, not the highlighted one), labelled by the row
// it edits when it is open over a tree-list control's cell, and holding
// the list of its entries.

class QAccessibleInterface;
class QObject;

namespace platform {

// The interface for widget when it is the layer's drop-down list, else none;
// for the accessibility factory (Platform/Window/Qt/AccessibleFactory.h).
QAccessibleInterface* makeComboBoxAccessible(QObject* widget);

}  // namespace platform
