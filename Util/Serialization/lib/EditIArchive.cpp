// The edit tree's reader: items found by their labels, a container's elements
// by their position, and values read from the nodes' texts. An item whose node
// is missing keeps its value.
#include "Diagnostics/Assert.h"
#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/EditNumberText.h"

#include <cstdlib>

namespace {

const char* nodeLabel(const char* name, const char* nameAlt)
{
    const char* label = nameAlt ? nameAlt : name;
    return *label == '_' ? label + 1 : label;
}

}  // namespace

EditIArchive::EditIArchive(TreeNode* root) : currentNode_(root)
{
    xassert(root);
    if (!root) {
        emptyRoot_ = TreeNode::Handle(new TreeNode);
        currentNode_ = emptyRoot_.get();
    }
}

EditIArchive::EditIArchive() : emptyRoot_(new TreeNode) { currentNode_ = emptyRoot_.get(); }

void EditIArchive::setRoot(TreeNode* root)
{
    xassert(root);
    if (!root && !emptyRoot_)
        emptyRoot_ = TreeNode::Handle(new TreeNode);
    currentNode_ = root ? root : emptyRoot_.get();
    lastNode_ = nullptr;
    parserStack_.clear();
}

TreeNode* EditIArchive::nextElement()
{
    TreeNode* container = currentNode_;
    ParserState& state = parserStack_.back();
    const TreeNode::Children& elements = container->children();
    if (lastNode_ == container) {
        xassert(!currentNode_->empty());
        state.lastElement = 0;
        return elements.empty() ? nullptr : elements.front().get();
    }
    // The element read last is the ancestor of the node found last that sits in the container.
    const TreeNode* previous = lastNode_;
    while (previous && previous->parent() != container)
        previous = previous->parent();
    std::size_t position = state.lastElement;
    if (!previous || position >= elements.size() || elements[position].get() != previous) {
        position = 0;
        while (position < elements.size() && elements[position].get() != previous)
            ++position;
        if (position == elements.size()) {
            xassert(0);
            return nullptr;
        }
    }
    if (position + 1 >= elements.size())
        return nullptr;
    state.lastElement = position + 1;
    return elements[position + 1].get();
}

void EditIArchive::openNode(const char* name, const char* nameAlt, bool isContainer)
{
    if (!name)
        return;
    TreeNode* node = nullptr;
    if (!parserStack_.empty() && !parserStack_.back().found)
        node = nullptr;  // nothing below a missing node can be found
    else if (currentNode_->empty())
        node = nullptr;
    else if (!parserStack_.empty() && parserStack_.back().isContainer)
        node = nextElement();  // elements go by position, whatever their labels
    else
        node = currentNode_->find(nodeLabel(name, nameAlt));
    if (node)
        currentNode_ = lastNode_ = node;
    parserStack_.push_back({isContainer, node != nullptr, 0});
}

void EditIArchive::closeNode(const char* name)
{
    if (!name)
        return;
    // A missing item never moved down, so it does not move up.
    if (parserStack_.empty() || parserStack_.back().found) {
        xassert(currentNode_->parent());
        if (currentNode_->parent())
            currentNode_ = currentNode_->parent();
    }
    xassert(!parserStack_.empty());
    if (!parserStack_.empty())
        parserStack_.pop_back();
}

bool EditIArchive::foundAfterOpen(const char* name) const
{
    // A nameless item pushed nothing: it is there when its enclosing item is.
    if (!name)
        return parserStack_.empty() || parserStack_.back().found;
    return parserStack_.back().found;
}

template <class Read>
bool EditIArchive::readValue(const char* name, const char* nameAlt, Read&& read)
{
    openNode(name, nameAlt, false);
    const bool found = foundAfterOpen(name);
    if (found)
        read(currentNode_->value_);
    closeNode(name);
    return found;
}

template <class Number>
bool EditIArchive::processNumber(Number& value, const char* name, const char* nameAlt)
{
    // A text without a number ("abc") leaves the value as it was.
    return readValue(name, nameAlt, [&value](const std::string& text) { readEditNumber(text, value); });
}

void EditIArchive::openGroup(const char* name, const char* nameAlt) { openNode(name, nameAlt, false); }

void EditIArchive::closeGroup() { closeNode(""); }

bool EditIArchive::openBlock(const char* name, const char* nameAlt, const char*)
{
    openNode(name, nameAlt, false);
    return foundAfterOpen(name);
}

void EditIArchive::closeBlock(const char* name) { closeNode(name); }

bool EditIArchive::processValue(ComboListString& value, const char* name, const char* nameAlt)
{
    return readValue(name, nameAlt, [this, &value](const std::string& text) {
        value.setValue(text);
        const std::string* unlisted = currentNode_->originValue();
        value.setUnlisted(unlisted ? std::optional<int>(std::atoi(unlisted->c_str())) : std::nullopt);
    });
}

bool EditIArchive::processValue(PrmString& value, const char* name, const char* nameAlt)
{
    return readValue(name, nameAlt, [&value](const std::string& text) {
        value.set(text == "\\0" ? nullptr : text.c_str());
    });
}

bool EditIArchive::processValue(std::string& value, const char* name, const char* nameAlt)
{
    return readValue(name, nameAlt, [&value](const std::string& text) { value = text; });
}


bool EditIArchive::processValue(bool& value, const char* name, const char* nameAlt)
{
    return readValue(name, nameAlt, [&value](const std::string& text) { value = text == "Yes"; });
}

int EditIArchive::processEnum(const ComboListString& value, const char* name, const char* nameAlt)
{
    int index = -1;
    readValue(name, nameAlt, [&](const std::string& text) {
        index = comboListIndex(value.comboList().c_str(), text.c_str());
    });
    return index;
}

std::vector<int> EditIArchive::processBitFlags(const std::vector<int>&, const std::vector<std::string>&,
                                               const std::vector<std::string>& labels, const char* name,
                                               const char* nameAlt)
{
    std::vector<int> indices;
    const bool found = readValue(name, nameAlt, [&](const std::string& text) {
        for (const std::string& piece : splitComboList(text.c_str(), '|')) {
            std::size_t index = 0;
            while (index < labels.size() && labels[index] != piece)
                ++index;
            indices.push_back(static_cast<int>(index));
        }
    });
    return found ? indices : std::vector<int>{-1};
}

bool EditIArchive::openContainer(const char* name, const char* nameAlt, const char*, int& size, bool)
{
    openNode(name, nameAlt, true);
    const bool found = foundAfterOpen(name);
    size = found ? static_cast<int>(currentNode_->children().size()) : -1;
    return found;
}

void EditIArchive::closeContainer(const char* name) { closeNode(name); }

int EditIArchive::openPointer(const char* name, const char* nameAlt, const char*, const char*, const char*,
                              const char* classLabel)
{
    // The same stand-ins as the writer, or a pointer without a label is never found again.
    name = name ? name : "[?]";
    openNode(name, nameAlt ? nameAlt : "[?]", false);
    if (!foundAfterOpen(name))
        return -1;
    const std::string& value = currentNode_->value_;
    if (value.empty())
        return -1;
    const int index = comboListIndex(classLabel, value.c_str());
    if (index == -1) {
        xassertText(false, "0\nError: No such class registered: " + value);
        return -2;
    }
    return index;
}

void EditIArchive::closePointer(const char* name, int, int) { closeNode(name ? name : "[?]"); }

template class NumberArchive<EditIArchive>;
