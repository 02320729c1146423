// The main dialog's option editor, which applies the language again and re-
// translates the dialog after every edit it committed, and takes the defaults
// of the options from the catalogue.
#include "Configurator/ConfiguratorAttribEditor.h"

#include "Configurator/ApplyLanguage.h"
#include "Configurator/ConfiguratorApp.h"
#include "Configurator/ConfiguratorDlg.h"
#include "UserInterface/UI_GameOptions.h"
#include "Util/Serialization/EditArchive.h"

namespace {

// The shown options of a store other than the loaded one.
struct EditorOptionsOf {
    GameOptions& options;
    void serialize(Archive& ar) { options.editorSerialize(ar); }
};

}  // namespace

void CConfiguratorAttribEditor::onChanged()
{
    applyLanguage();
    if (CConfiguratorDlg* dialog = theApp.mainDialog())
        dialog->retranslate();
}

TreeNode::Handle CConfiguratorAttribEditor::defaultTree() const
{
    // A store that loaded nothing holds the catalogue's defaults; it is shown
    // under the same key and label as the main dialog's options.
    GameOptions defaults;
    EditorOptionsOf shown{defaults};
    EditOArchive archive;
    Serializeable(shown, "", "").serialize(archive);
    return archive.rootNode();
}
