#pragma once
// The main dialog: the option editor, Save, Close and the About box.

#include "Platform/Dialog.h"
#include "Platform/Icon.h"

#include <memory>

class CConfiguratorAttribEditor;

class CConfiguratorDlg : public platform::Dialog {
public:
    explicit CConfiguratorDlg(platform::Window* parent = nullptr);
    ~CConfiguratorDlg() override;

    // Sets the texts that follow the interface language.
    void retranslate();
    CConfiguratorAttribEditor& editor() const { return *editor_; }
    // What the window system shows while a person drags the minimised window.
    const platform::Icon& queryDragIcon() const { return icon_; }

protected:
    bool onInitDialog() override;
    void onCommand(int id, int code) override;
    void onSystemCommand(unsigned command) override;
    void onPaint(platform::PaintContext& context) override;

private:
    void attachEditor();

    platform::Icon icon_;
    std::unique_ptr<CConfiguratorAttribEditor> editor_;
};
