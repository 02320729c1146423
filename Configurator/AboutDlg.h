#pragma once
// The About box: the program's name, version and legal notice.

#include "Platform/Window/Dialog.h"

class CAboutDlg : public platform::Dialog {
public:
    explicit CAboutDlg(platform::Window* parent = nullptr);
};
