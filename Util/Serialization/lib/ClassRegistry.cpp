// The registry of polymorphic bases, kept sorted by base type name, and the
// classes of each with their own deep copies of the template trees.
#include "Util/Serialization/ClassRegistry.h"

#include "Diagnostics/Assert.h"
#include "Util/AttribEditorInterface.h"

#include <algorithm>

namespace {

std::string_view text(const char* value) { return value ? std::string_view(value) : std::string_view(); }

}  // namespace

ClassRegistry& classRegistry() { return attribEditorInterface().classRegistry(); }

const ClassRegistry::Entry* ClassRegistry::entry(const char* baseTypeName) const
{
    const std::string_view key = text(baseTypeName);
    const auto position = std::lower_bound(entries_.begin(), entries_.end(), key,
                                           [](const Entry& e, std::string_view k) { return e.baseTypeName < k; });
    return position != entries_.end() && position->baseTypeName == key ? &*position : nullptr;
}

ClassRegistry::Entry* ClassRegistry::entry(const char* baseTypeName)
{
    return const_cast<Entry*>(static_cast<const ClassRegistry*>(this)->entry(baseTypeName));
}

ClassRegistry::Entry& ClassRegistry::insert(const char* baseTypeName)
{
    if (Entry* found = entry(baseTypeName))
        return *found;
    const std::string_view key = text(baseTypeName);
    const auto position = std::lower_bound(entries_.begin(), entries_.end(), key,
                                           [](const Entry& e, std::string_view k) { return e.baseTypeName < k; });
    return *entries_.insert(position, Entry{std::string(key), {}});
}

bool ClassRegistry::isRegistered(const char* baseTypeName) const { return entry(baseTypeName) != nullptr; }

void ClassRegistry::registerBase(const char* baseTypeName) { insert(baseTypeName).classes.clear(); }

TreeNode* ClassRegistry::addClass(const char* baseTypeName, const char* className, const char* classLabel,
                                  const TreeNode& node)
{
    std::vector<DerivedClass>& classes = insert(baseTypeName).classes;
    TreeNode::Handle copy(new TreeNode);
    copy->assign(node);
    const std::string name(text(className));
    const auto same = std::find_if(classes.begin(), classes.end(), [&](const DerivedClass& c) { return c.name == name; });
    if (same != classes.end()) {
        same->label = text(classLabel);
        same->node = copy;
    } else {
        classes.push_back({name, std::string(text(classLabel)), copy});
    }
    return copy.get();
}

std::string ClassRegistry::comboList(const char* baseTypeName) const
{
    const Entry* found = entry(baseTypeName);
    xassertText(found, std::string("0\nUnregistered base class: ") + std::string(text(baseTypeName)));
    if (!found)
        return {};
    std::vector<std::string> labels;
    labels.reserve(found->classes.size());
    for (const DerivedClass& derived : found->classes)
        labels.push_back(derived.label);
    return joinComboList(labels);
}

TreeNode* ClassRegistry::templateNode(const char* baseTypeName, int index) const
{
    const Entry* found = entry(baseTypeName);
    xassertText(found, "0 && \"No such base registered!\"");
    if (!found || index < 0 || index >= static_cast<int>(found->classes.size()))
        return nullptr;
    return found->classes[static_cast<std::size_t>(index)].node.get();
}

const std::vector<ClassRegistry::DerivedClass>* ClassRegistry::classes(const char* baseTypeName) const
{
    const Entry* found = entry(baseTypeName);
    return found ? &found->classes : nullptr;
}
