#pragma once
// The toolkit side of ComboBox: hands the list's opening and closing, its
// keys and clicks and the field's text to the object.

#include "Platform/Window/Qt/QtBridge.h"

#include <QComboBox>

namespace platform {

class ComboBox;

class ComboBoxWidget : public QComboBox, public TextSource {
public:
    ComboBoxWidget(ComboBox& owner, QWidget* parent);

    std::string windowText() const override;
    void setWindowText(std::string_view text) override;

    void showPopup() override;
    void hidePopup() override;
    bool isOpen() const { return open_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A list laid over the field (the style's way of showing the current
    // entry in its place) hides all of it: a list shorter than the field, or
    // one whose current entry is its last, would leave the field's lower
    // part and its old text showing under it.
    void coverField();

    ComboBox& owner_;
    bool chosen_ = false;
    bool open_ = false;
};

}  // namespace platform
