// The edit tree's writer: a node per named item, labelled and hidden by its
// label, values as texts with their choice lists, and the templates of new
// container elements and of the classes a pointer may hold.
#include "Diagnostics/Assert.h"
#include "Util/Serialization/ClassRegistry.h"
#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/EditNumberText.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// The node label of an item: its label, else its key, less one leading '_'.
const char* nodeLabel(const char* name, const char* nameAlt)
{
    const char* label = nameAlt ? nameAlt : name;
    return *label == '_' ? label + 1 : label;
}

template <class Number>
std::string numberText(Number value)
{
    if constexpr (std::is_floating_point_v<Number>)
        return editNumberText(value);
    else if constexpr (std::is_signed_v<Number>)
        return editNumberText(static_cast<long long>(value));
    else
        return editNumberText(static_cast<unsigned long long>(value));
}

}  // namespace

EditOArchive::EditOArchive() : rootNode_(new TreeNode("")), currentNode_(rootNode_.get()) {}

const TreeNode::Handle& EditOArchive::rootNode() const
{
    xassert(!nesting_);
    return rootNode_;
}

void EditOArchive::openNode(const char* name, const char* nameAlt, const char* typeName)
{
    ++nesting_;
    // A nameless item has no node: what it stores lands in the current node.
    if (!name)
        return;
    const char* label = nodeLabel(name, nameAlt);
    TreeNode::Handle node(new TreeNode(label));
    if (hideUnlabelled_ && (!nameAlt || *nameAlt == '_'))
        node->hidden_ = true;
    if (std::string_view(label) != "@" && currentNode_->find(label)) {
        xassertText(false, std::string("0\n") + "Элемент с именем \""_cp1251 + label +
                               "\" повторяется дважды на одном уровне дерева редактора."_cp1251);
    }
    if (typeName)
        node->typeName_ = typeName;
    TreeNode* opened = node.get();
    currentNode_->addChild(std::move(node));
    currentNode_ = opened;
}

void EditOArchive::closeNode(const char* name)
{
    --nesting_;
    if (name && currentNode_->parent())
        currentNode_ = currentNode_->parent();
}

template <class Text>
void EditOArchive::leaf(const char* name, const char* nameAlt, const char* typeName, TreeNodeEditType editType,
                        Text&& text)
{
    openNode(name, nameAlt, typeName);
    currentNode_->editType_ = editType;
    currentNode_->value_ = std::forward<Text>(text);
    closeNode(name);
}

template <class Number>
bool EditOArchive::processNumber(const Number& value, const char* name, const char* nameAlt)
{
    leaf(name, nameAlt, typeName<Number>(), NODE_EDIT, numberText(value));
    return true;
}

void EditOArchive::openGroup(const char* name, const char* nameAlt) { openNode(name, nameAlt, nullptr); }

void EditOArchive::closeGroup() { closeNode(""); }

bool EditOArchive::openBlock(const char* name, const char* nameAlt, const char* typeName)
{
    openNode(name, nameAlt, typeName);
    return true;
}

void EditOArchive::closeBlock(const char* name) { closeNode(name); }

bool EditOArchive::hasBaseClass(const char* typeName) const { return classRegistry().isRegistered(typeName); }

bool EditOArchive::processValue(ComboListString& value, const char* name, const char* nameAlt)
{
    openNode(name, nameAlt, typeName<ComboListString>());
    currentNode_->editType_ = NODE_COMBO;
    currentNode_->value_ = value.value();
    currentNode_->comboList_ = value.comboList();
    if (value.index() < 0 && value.unlisted())
        currentNode_->origin_ = std::make_shared<const TreeNodeOrigin>(
            TreeNodeOrigin{value.value(), std::to_string(*value.unlisted())});
    closeNode(name);
    return true;
}

bool EditOArchive::processValue(PrmString& value, const char* name, const char* nameAlt)
{
    // A null string is told from an empty one by the text "\0".
    leaf(name, nameAlt, typeName<PrmString>(), NODE_EDIT, value.c_str() ? value.value() : std::string("\\0"));
    return true;
}

bool EditOArchive::processValue(std::string& value, const char* name, const char* nameAlt)
{
    leaf(name, nameAlt, typeName<std::string>(), NODE_EDIT, value);
    return true;
}


bool EditOArchive::processRangedValue(float& value, float min, float max, const char* name, const char* nameAlt)
{
    openNode(name, nameAlt, typeName<float>());
    currentNode_->editType_ = NODE_EDIT;
    currentNode_->value_ = numberText(value);
    currentNode_->range_ = TreeNodeRange{min, max};
    closeNode(name);
    return true;
}

bool EditOArchive::processValue(bool& value, const char* name, const char* nameAlt)
{
    openNode(name, nameAlt, typeName<bool>());
    currentNode_->editType_ = NODE_COMBO;
    currentNode_->value_ = value ? "Yes" : "No";
    currentNode_->comboList_ = "Yes|No";
    closeNode(name);
    return true;
}

int EditOArchive::processEnum(const ComboListString& value, const char* name, const char* nameAlt)
{
    openNode(name, nameAlt, nullptr);
    currentNode_->typeName_ = "ENUM";
    currentNode_->value_ = value.value();
    currentNode_->comboList_ = value.comboList();
    // A value this program does not know (a newer file's) is shown as it is:
    // no entry of the list may take its place unasked.
    const bool known = value.value().empty() || value.index() >= 0;
    currentNode_->editType_ = known ? NODE_COMBO : NODE_STRUCT;
    closeNode(name);
    return -1;
}

std::vector<int> EditOArchive::processBitFlags(const std::vector<int>& indices, const std::vector<std::string>&,
                                               const std::vector<std::string>& labels, const char* name,
                                               const char* nameAlt)
{
    std::vector<std::string> chosen;
    for (int index : indices)
        if (index >= 0 && index < static_cast<int>(labels.size()))
            chosen.push_back(labels[static_cast<std::size_t>(index)]);
    openNode(name, nameAlt, nullptr);
    currentNode_->value_ = joinComboList(chosen);
    currentNode_->setComboList(NODE_CHECK_COMBO, labels);
    closeNode(name);
    return {};
}

bool EditOArchive::openContainer(const char* name, const char* nameAlt, const char* typeName, int&, bool)
{
    openNode(name, nameAlt, typeName);
    currentNode_->editType_ = NODE_CONTAINER;
    return true;
}

void EditOArchive::closeContainer(const char* name) { closeNode(name); }

int EditOArchive::openPointer(const char* name, const char* nameAlt, const char* baseTypeName, const char*,
                              const char* classText, const char* classLabel)
{
    openNode(name ? name : "[?]", nameAlt ? nameAlt : "[?]", baseTypeName);
    currentNode_->editType_ = NODE_POINTER;
    if (!baseTypeName) {
        pointerBase_ = "";
        currentNode_->value_.clear();
        return -1;
    }
    pointerBase_ = baseTypeName;
    if (!hasBaseClass(baseTypeName))
        classRegistry().registerBase(baseTypeName);
    currentNode_->value_ = classLabel ? classLabel : classText ? classText : "";
    return -1;
}

void EditOArchive::closePointer(const char* name, int, int)
{
    currentNode_->comboList_ = classRegistry().comboList(currentNode_->typeName_);
    currentNode_->editType_ = NODE_POINTER;
    closeNode(name ? name : "[?]");
}

ShareHandle<Archive> EditOArchive::openDefaultArchive()
{
    // The container or pointer being written. A type that holds itself would
    // make templates inside templates without end: inside the template of a
    // type, that type gets none (its real nodes still get theirs).
    const char* type = currentNode_->typeName_ ? currentNode_->typeName_ : "";
    const auto same = [type](const char* templated) { return std::strcmp(templated, type) == 0; };
    if (std::any_of(templatedTypes_.begin(), templatedTypes_.end(), same))
        return {};
    // New elements start from the template: it hides what the elements hide.
    auto* defaultArchive = new EditOArchive;
    defaultArchive->hideUnlabelled_ = hideUnlabelled_;
    defaultArchive->templatedTypes_ = templatedTypes_;
    defaultArchive->templatedTypes_.push_back(type);
    return ShareHandle<Archive>(defaultArchive);
}

void EditOArchive::closeDefaultArchive(ShareHandle<Archive> archive, const char* pointerTypeName,
                                       const char* pointerLabel)
{
    const auto* defaultArchive = dynamic_cast<const EditOArchive*>(archive.get());
    if (!defaultArchive)
        return;
    const TreeNode::Handle& root = defaultArchive->rootNode();
    const TreeNode::Handle* first = root->empty() ? nullptr : &root->children().front();
    if (!pointerTypeName) {
        // The element template of the container being written.
        if (first) {
            currentNode_->value_.clear();
            currentNode_->setDefaultNode(**first);
        } else {
            currentNode_->setDefaultNode(*root);
        }
        return;
    }
    // A class the pointer being written may hold, with its default object.
    TreeNode& node = first ? **first : *root;
    if (first)
        node.name_.clear();
    node.typeName_ = pointerBase_;
    node.value_ = pointerLabel ? pointerLabel : "";
    node.editType_ = NODE_POINTER;
    TreeNode* registered = classRegistry().addClass(pointerBase_, pointerTypeName, pointerLabel, node);
    currentNode_->typeName_ = pointerBase_;
    currentNode_->editType_ = NODE_POINTER;
    if (first)
        registered->comboList_ = classRegistry().comboList(pointerBase_);
}

template class NumberArchive<EditOArchive>;
