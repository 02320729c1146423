#pragma once
// A multi-line edit box: Enter inserts a line break, the text scrolls
// sideways rather than wrapping. Texts are bytes of the current code page,
// lines separated by "\n".

#include "Platform/Window/Window.h"

#include <string_view>

namespace platform {

class EditBox : public Window {
public:
    EditBox();
    ~EditBox() override;

    virtual bool create(unsigned style, const Rect& rect, Window* parent, int id);

    void selectAll();
    void scrollCaret();
    // The height of a line of text in the box's font.
    int lineHeight() const;

protected:
    friend class EditBoxWidget;
    // The text changed, by a person or by setText.
    virtual void onChange() {}
    // Control+Enter, before the line break goes in.
    virtual void onControlEnter() {}
};

}  // namespace platform
