#pragma once
// The main dialog's option editor: after every edit it has written into the
// options, the interface language is applied again and the dialog re-translated.
// An option's default is the catalogue's.

#include "AttribEditor/AttribEditorCtrl.h"

class CConfiguratorAttribEditor : public CAttribEditorCtrl {
protected:
    void onChanged() override;
    TreeNode::Handle defaultTree() const override;
};
