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
