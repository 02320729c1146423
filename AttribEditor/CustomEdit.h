#pragma once
// The edit box of the value column: multi-line, as high as its lines;
// Control+Enter adds a line, Enter alone ends the edit.

#include "Platform/Window/EditBox.h"

#include <string_view>

class CCustomEdit : public platform::EditBox {
public:
    bool create(unsigned style, const platform::Rect& rect, platform::Window* parent, int id) override;
    // Resizes for the text, then shows it.
    void setText(std::string_view text);

protected:
    void onChange() override;
    void onControlEnter() override;
    void onKillFocus(platform::Window* next) override;

private:
    void resizeFor(std::string_view text);
    void setHeight(int height, bool repaint);

    platform::Window* parent_ = nullptr;
    int lineHeight_ = 0;
    int rowHeight_ = 0;
};
