#pragma once
// The archives of the edit tree. EditOArchive turns any serializable object
// into a tree of TreeNodes; EditIArchive reads an edited tree back into the
// object with the same serialize:
//
//   EditOArchive out;
//   out.serialize(options, "options", "Настройки"_cp1251);
//   TreeNode::Handle tree = out.rootNode();
//   ... the person edits the tree ...
//   EditIArchive in(tree);
//   in.serialize(options, "options", "Настройки"_cp1251);
//
// A node is labelled with the item's nameAlt, or its name when it has none,
// less one leading '_'. Items whose node is missing keep their values.

#include "Util/Serialization/Serialization.h"
#include "Util/Serialization/TreeInterface.h"

#include <string>
#include <vector>

class EditOArchive : public NumberArchive<EditOArchive> {
public:
    using NumberArchive::processValue;
    EditOArchive();

    // The tree built so far (reported when an open item is not closed yet).
    const TreeNode::Handle& rootNode() const;
    // Set (the default): items without a label, or with one starting with
    // '_', are hidden.
    void setHideUnlabelled(bool hide) { hideUnlabelled_ = hide; }
    bool hideUnlabelled() const { return hideUnlabelled_; }

    bool close() override { return true; }
    void setVersion(int) override {}
    void openGroup(const char* name, const char* nameAlt) override;
    void closeGroup() override;
    bool isText() const override { return false; }
    bool isOutput() const override { return true; }
    bool isEdit() const override { return true; }
    void skipValue(int) override {}
    bool openBlock(const char* name, const char* nameAlt, const char* typeName) override;
    void closeBlock(const char* name) override;
    bool hasBaseClass(const char* typeName) const override;
    bool useEnumLabels() const override { return true; }

    bool processValue(ComboListString& value, const char* name, const char* nameAlt) override;
    bool processValue(PrmString& value, const char* name, const char* nameAlt) override;
    bool processValue(std::string& value, const char* name, const char* nameAlt) override;
    bool processValue(bool& value, const char* name, const char* nameAlt) override;
    bool processRangedValue(float& value, float min, float max, const char* name, const char* nameAlt) override;

    int processEnum(const ComboListString& value, const char* name, const char* nameAlt) override;
    std::vector<int> processBitFlags(const std::vector<int>& indices, const std::vector<std::string>& names,
                                     const std::vector<std::string>& labels, const char* name,
                                     const char* nameAlt) override;
    // Raw bytes have no place in the tree.
    bool processBinary(XBuffer&, const char*, const char*) override { return false; }

    bool openContainer(const char* name, const char* nameAlt, const char* typeName, int& size,
                       bool fixedSize) override;
    void closeContainer(const char* name) override;
    bool lacksBaseClass(const char* typeName) const override { return !hasBaseClass(typeName); }
    bool needDefaultArchive() const override { return true; }

    int openPointer(const char* name, const char* nameAlt, const char* baseTypeName, const char* fourthText,
                    const char* classText, const char* classLabel) override;
    void closePointer(const char* name, int readerMarker, int writerMarker) override;

    ShareHandle<Archive> openDefaultArchive() override;
    void closeDefaultArchive(ShareHandle<Archive> archive, const char* pointerTypeName,
                             const char* pointerLabel) override;
    void setTypeKey(const char*) override {}

private:
    void openNode(const char* name, const char* nameAlt, const char* typeName);
    void closeNode(const char* name);
    // One value: a leaf (or, without a name, the current node) of editType holding text.
    template <class Text>
    void leaf(const char* name, const char* nameAlt, const char* typeName, TreeNodeEditType editType,
              Text&& text);
    friend class NumberArchive<EditOArchive>;
    template <class Number>
    bool processNumber(const Number& value, const char* name, const char* nameAlt);

    TreeNode::Handle rootNode_;
    TreeNode* currentNode_;
    int nesting_ = 0;
    bool hideUnlabelled_ = true;
    const char* pointerBase_ = "";
    // Types whose templates this archive is writing, outermost first.
    std::vector<const char*> templatedTypes_;
};

// Its number overloads are made once, beside processNumber.
extern template class NumberArchive<EditOArchive>;

class EditIArchive : public NumberArchive<EditIArchive> {
public:
    using NumberArchive::processValue;
    // Reads from the tree under root, which must outlive the archive.
    explicit EditIArchive(TreeNode* root);
    explicit EditIArchive(const TreeNode::Handle& root) : EditIArchive(root.get()) {}

    bool close() override { return true; }
    void setVersion(int) override {}
    void openGroup(const char* name, const char* nameAlt) override;
    void closeGroup() override;
    bool isText() const override { return false; }
    bool isOutput() const override { return false; }
    bool isEdit() const override { return true; }
    void skipValue(int) override {}
    bool openBlock(const char* name, const char* nameAlt, const char* typeName) override;
    void closeBlock(const char* name) override;
    bool hasBaseClass(const char*) const override { return false; }
    bool useEnumLabels() const override { return true; }

    bool processValue(ComboListString& value, const char* name, const char* nameAlt) override;
    bool processValue(PrmString& value, const char* name, const char* nameAlt) override;
    bool processValue(std::string& value, const char* name, const char* nameAlt) override;
    bool processValue(bool& value, const char* name, const char* nameAlt) override;

    int processEnum(const ComboListString& value, const char* name, const char* nameAlt) override;
    std::vector<int> processBitFlags(const std::vector<int>& indices, const std::vector<std::string>& names,
                                     const std::vector<std::string>& labels, const char* name,
                                     const char* nameAlt) override;
    bool processBinary(XBuffer&, const char*, const char*) override { return false; }

    bool openContainer(const char* name, const char* nameAlt, const char* typeName, int& size,
                       bool fixedSize) override;
    void closeContainer(const char* name) override;
    bool lacksBaseClass(const char*) const override { return false; }
    bool needDefaultArchive() const override { return false; }

    int openPointer(const char* name, const char* nameAlt, const char* baseTypeName, const char* fourthText,
                    const char* classText, const char* classLabel) override;
    void closePointer(const char* name, int readerMarker, int writerMarker) override;
    void setTypeKey(const char*) override {}

protected:
    // Starts on an empty tree of its own, until setRoot.
    EditIArchive();
    // Reads from the tree under root from now on, from the top.
    void setRoot(TreeNode* root);

private:
    struct ParserState {
        bool isContainer = false;
        bool found = false;
        // For a container: the position of the element taken last.
        std::size_t lastElement = 0;
    };

    void openNode(const char* name, const char* nameAlt, bool isContainer);
    void closeNode(const char* name);
    // The node a value reads: found by openNode, or the current node for a nameless one.
    bool foundAfterOpen(const char* name) const;
    TreeNode* nextElement();
    // Opens, hands the found node's value text to read, closes; the result is found.
    template <class Read>
    bool readValue(const char* name, const char* nameAlt, Read&& read);
    friend class NumberArchive<EditIArchive>;
    template <class Number>
    bool processNumber(Number& value, const char* name, const char* nameAlt);

    TreeNode* currentNode_;
    std::vector<ParserState> parserStack_;
    TreeNode* lastNode_ = nullptr;
    TreeNode::Handle emptyRoot_;
};

// Its number overloads are made once, beside processNumber.
extern template class NumberArchive<EditIArchive>;

// One edit of an object in the attribute editor dialog: the writing half
// makes the tree, the dialog edits a copy, the reading half reads the copy
// back. The halves are passed to serialize one at a time:
//
//   EditArchive archive(nullptr, setup);
//   library.serialize(static_cast<EditOArchive&>(archive));
//   if (archive.edit())
//       library.serialize(static_cast<EditIArchive&>(archive));
class EditArchive : public EditOArchive, public EditIArchive {
public:
    EditArchive(platform::Window* parent, const TreeControlSetup& setup);
    ~EditArchive() override;
    EditArchive(const EditArchive&) = delete;
    EditArchive& operator=(const EditArchive&) = delete;

    void setHideUnlabelled(bool hide) { EditOArchive::setHideUnlabelled(hide); }
    // Runs the dialog on what the writing half holds; true on OK, when the
    // reading half reads the edited tree.
    bool edit();
    // After the edited object was saved: the dialog's state (see
    // AttribEditorInterface::writeDialogState). The archive's end writes it
    // otherwise.
    void writeDialogState();

private:
    TreeNode* outputNode_ = nullptr;  // the editor interface's, until freed
    platform::Window* parent_;
    TreeControlSetup treeControlSetup_;
};
