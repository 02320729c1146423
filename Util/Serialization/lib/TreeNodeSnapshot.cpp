// Snapshots of edit trees that share what did not change: the history keeps
// one per step, and a step then costs the nodes it changed and the path to
// them, not a copy of the whole tree.
#include "Util/Serialization/TreeInterface.h"

#include <cstring>

namespace {

bool sameTypeName(const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); }

bool sameOrigin(const std::shared_ptr<const TreeNodeOrigin>& a, const std::shared_ptr<const TreeNodeOrigin>& b)
{
    if (a == b)
        return true;
    return a && b && a->shownText == b->shownText && a->value == b->value;
}

bool sameRange(const std::optional<TreeNodeRange>& a, const std::optional<TreeNodeRange>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->min == b->min && a->max == b->max);
}

}  // namespace

bool TreeNode::sameContent(const TreeNode& other) const
{
    // Cheapest and likeliest to differ first: values change, labels rarely.
    // Templates are shared by copies, and written anew by each rebuild from
    // the object: the same one or an equal one.
    const TreeNode* template_ = defaultNode_.get();
    const TreeNode* otherTemplate = other.defaultNode_.get();
    return value_ == other.value_ && name_ == other.name_ && editType_ == other.editType_ &&
           comboList_ == other.comboList_ && hidden_ == other.hidden_ && sameTypeName(typeName_, other.typeName_) &&
           sameRange(range_, other.range_) && sameOrigin(origin_, other.origin_) &&
           (template_ == otherTemplate || (template_ && otherTemplate && template_->sameTree(*otherTemplate)));
}

bool TreeNode::sameTree(const TreeNode& other) const
{
    if (this == &other)
        return true;
    if (!sameContent(other) || childNodes_.size() != other.childNodes_.size())
        return false;
    for (std::size_t i = 0; i < childNodes_.size(); ++i)
        if (!childNodes_[i]->sameTree(*other.childNodes_[i]))
            return false;
    return true;
}

TreeNode::ConstHandle TreeNode::snapshot(const TreeNode& node, const TreeNode* previous)
{
    const Children& live = node.childNodes_;
    const Children* kept = previous ? &previous->childNodes_ : nullptr;
    const std::size_t keptCount = kept ? kept->size() : 0;

    Children children;
    children.reserve(live.size());
    bool allShared = previous && node.sameContent(*previous) && live.size() == keptCount;
    // Children are matched by place. Where an element was inserted or
    // removed the places after it shift: one step of look-ahead finds them
    // again, so that one insertion or deletion does not copy its followers.
    std::size_t k = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        const TreeNode& child = *live[i];
        const TreeNode* partner = k < keptCount ? (*kept)[k].get() : nullptr;
        bool inserted = false;
        if (partner && live.size() != keptCount && !child.sameTree(*partner)) {
            const TreeNode* next = k + 1 < keptCount ? (*kept)[k + 1].get() : nullptr;
            if (live.size() < keptCount && next && child.sameTree(*next)) {
                partner = next;  // the kept one at k was removed
                ++k;
            } else if (live.size() > keptCount && i + 1 < live.size() && live[i + 1]->sameTree(*partner)) {
                partner = nullptr;
                inserted = true;
            }
        }
        if (!inserted)
            ++k;
        ConstHandle shot = snapshot(child, partner);
        allShared = allShared && shot.get() == partner;
        // Snapshots are never changed: the list holds them as a tree's own.
        children.push_back(Handle(const_cast<TreeNode*>(shot.get())));
    }
    if (allShared)
        return ConstHandle(previous);

    Handle copy(new TreeNode);
    copy->name_ = node.name_;
    copy->typeName_ = node.typeName_;
    copy->value_ = node.value_;
    copy->comboList_ = node.comboList_;
    copy->defaultNode_ = node.defaultNode_;
    copy->origin_ = node.origin_;
    copy->range_ = node.range_;
    copy->editType_ = node.editType_;
    copy->hidden_ = node.hidden_;
    // The children keep no parent: a shared one has several, and nothing
    // walks up a snapshot.
    copy->childNodes_ = std::move(children);
    return copy;
}
