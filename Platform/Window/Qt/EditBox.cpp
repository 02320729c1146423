// The multi-line edit box control and its toolkit widget.
#include "Platform/Window/EditBox.h"

#include "Platform/Window/Qt/Application.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/WindowStyles.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace platform {

class EditBoxWidget : public QPlainTextEdit, public TextSource {
public:
    EditBoxWidget(EditBox& owner, QWidget* parent) : QPlainTextEdit(parent), owner_(owner)
    {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameShape(QFrame::NoFrame);
        document()->setDocumentMargin(1);
        connect(this, &QPlainTextEdit::textChanged, this, [this] { owner_.onChange(); });
    }

    std::string windowText() const override { return typedText(toPlainText()); }
    void setWindowText(std::string_view text) override { setPlainText(shownText(text)); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & Qt::ControlModifier)) {
            owner_.onControlEnter();
            insertPlainText("\n");
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    // The box holds plain text, so a paste or a drop takes the text alone.
    // The toolkit's own insertion looks at the first of the data's formats
    // without asking whether there is one, and faults on an empty clipboard
    // or one whose owner is gone.
    bool canInsertFromMimeData(const QMimeData* source) const override { return source && source->hasText(); }
    void insertFromMimeData(const QMimeData* source) override
    {
        if (isReadOnly() || !source || !source->hasText())
            return;
        insertPlainText(source->text());
        ensureCursorVisible();
    }

private:
    EditBox& owner_;
};

EditBox::EditBox() = default;
EditBox::~EditBox() = default;

bool EditBox::create(unsigned style, const Rect& rect, Window* parent, int id)
{
    application();
    if (exists())
        return false;
    auto* widget = new EditBoxWidget(*this, parent ? widgetOf(*parent) : nullptr);
    setControlId(widget, id);
    widget->setGeometry(rect.left, rect.top, rect.width(), rect.height());
    bindWidget(widget, *this, true);
    widget->setVisible(style & style::visible);
    return true;
}

void EditBox::selectAll()
{
    if (auto* widget = static_cast<EditBoxWidget*>(widgetOf(*this)))
        widget->selectAll();
}

void EditBox::scrollCaret()
{
    if (auto* widget = static_cast<EditBoxWidget*>(widgetOf(*this)))
        widget->ensureCursorVisible();
}

int EditBox::lineHeight() const
{
    const QWidget* widget = widgetOf(*this);
    return widget ? widget->fontMetrics().height() : 0;
}

}  // namespace platform
