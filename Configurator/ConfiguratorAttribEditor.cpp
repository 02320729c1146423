// The main dialog's option editor, which applies the language again and re-
// translates the dialog after every edit it committed.
#include "Configurator/ConfiguratorAttribEditor.h"

#include "Configurator/ApplyLanguage.h"
#include "Configurator/ConfiguratorApp.h"
#include "Configurator/ConfiguratorDlg.h"

void CConfiguratorAttribEditor::onChanged()
{
    applyLanguage();
    if (CConfiguratorDlg* dialog = theApp.mainDialog())
        dialog->retranslate();
}
