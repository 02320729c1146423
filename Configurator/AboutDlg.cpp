// The About box, built from its dialog template.
#include "Configurator/AboutDlg.h"

#include "Configurator/DialogTemplates.h"

CAboutDlg::CAboutDlg(platform::Window* parent) : Dialog(aboutDialogTemplate(), parent) {}
