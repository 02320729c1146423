#pragma once
// The value editor of file names (GenericFileSelector): shows the file's
// base name and extension, lists the files of the initial directory in place
// when only those may be chosen, and otherwise picks any file in the
// file-open dialog. The file dialog's options come from the node.

#include "Util/GenericFileSelector.h"
#include "Util/Serialization/TreeEditorImpl.h"

#include <memory>
#include <string>

class TreeFileSelector : public TreeEditorImpl<TreeFileSelector, GenericFileSelector> {
public:
    // The dialog's "three dots" in the editor's images.
    static constexpr int fileSelectorImage = 10;
    // How far the in-place list drops below the value cell.
    static constexpr int droppedListHeight = 200;

    TreeFileSelector();
    // The held value points at this editor's own options.
    TreeFileSelector(const TreeFileSelector&) = delete;
    TreeFileSelector& operator=(const TreeFileSelector&) = delete;

    std::unique_ptr<platform::Window> createControl(platform::Window* parent, const platform::Rect& cell) override;
    bool hideContent() const override { return true; }
    int iconIndex() const override { return fileSelectorImage; }
    std::string valueText() const override;
    bool canBeCleared() const override { return true; }

    bool invokeValue(GenericFileSelector& value, platform::Window* parent) override;
    void clearValue(GenericFileSelector& value) override;
    void applyControlToValue(GenericFileSelector& value, platform::Window* control) override;

private:
    // The options read from the node land here, not in the shared default
    // record that every new selector starts from.
    GenericFileSelector::Options options_;
};
