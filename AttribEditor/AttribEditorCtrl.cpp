// The attribute editor control's core: building and showing the rows from the
// edit tree, the commit cycle that writes the tree into the object and rebuilds
// it, and the row reuse that keeps expansion and selection across it.
#include "AttribEditor/AttribEditorCtrl.h"
#include "AttribEditor/AttribEditorDrawing.h"
#include "AttribEditor/AttribEditorTreeEdit.h"
#include "AttribEditor/CellEditor.h"

#include "Diagnostics/Assert.h"
#include "Platform/System/CodePage1251.h"
#include "Platform/Window/WindowClass.h"
#include "Platform/Window/WindowStyles.h"
#include "Platform/Window/WindowSystem.h"
#include "Util/MFC/PopupMenu.h"
#include "Util/Serialization/Dictionary.h"
#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/Factory.h"

#include <algorithm>

using platform::TreeListNotification;

namespace {

constexpr unsigned treeStyleWord = 0x7677E79;
constexpr unsigned treeStyleWithoutLines = 0x7607E79;
constexpr unsigned treeStyleButtons = 0x100;
constexpr int bitmapItemImages = 146;

bool hidesContent(const TreeNode* node) { return node->editor() && node->editor()->hideContent(); }

// Value editors for the nodes of a collapsed branch, so that their texts and
// the summaries above them are right before the branch is opened.
void bindEditors(TreeNode* node)
{
    for (const TreeNode::Handle& child : node->children()) {
        if (!child->empty() && !child->editor())
            child->setEditor(TreeEditorFactory::instance().create(child->typeName_, true));
        bindEditors(child.get());
    }
}

// The rows a rebuild may reuse, in reverse order: rows are mostly taken in
// order, and the next one is then the last, taken without moving the others.
std::vector<CTreeListItem*> childRows(const CTreeListCtrl& tree, CTreeListItem* parent)
{
    std::vector<CTreeListItem*> rows;
    for (int index = tree.childCount(parent) - 1; index >= 0; --index)
        rows.push_back(tree.childAt(parent, index));
    return rows;
}

void takeRow(std::vector<CTreeListItem*>& rows, CTreeListItem* row)
{
    if (const auto found = std::find(rows.rbegin(), rows.rend(), row); found != rows.rend())
        rows.erase(std::next(found).base());
}

}  // namespace

// --- construction

CAttribEditorCtrl::CAttribEditorCtrl()
    : popupMenu_(std::make_unique<PopupMenu>(200)),
      drawListener_(std::make_unique<AttribEditorDrawNotifyListener>(*this)),
      treeList_(std::make_unique<CTreeListCtrl>())
{
    if (!platform::isWindowClassRegistered(className))
        platform::registerWindowClass({className, platform::WindowBackground::window});
}

CAttribEditorCtrl::~CAttribEditorCtrl()
{
    // The rows and the editor go first: their last notifications must not
    // find the trees half gone.
    if (treeList_->exists())
        treeList_->cancelEdit();
    openEditor_.reset();
    treeList_.reset();
    attachedObjects_.clear();
}

int CAttribEditorCtrl::onCreate() { return createContents(); }

int CAttribEditorCtrl::createContents()
{
    const platform::Rect client = clientRect();
    font_ = platform::Font(platform::FontDescription{13, platform::fontWeightNormal, platform::charSetCyrillic, "Tahoma"});
    if (!font_.valid())
        return -1;
    if (!treeList_->exists() &&
        !treeList_->create(platform::style::child | platform::style::visible | platform::style::border, client, this, 0))
        return -1;
    if (!imageList_.create(bitmapItemImages, 16, 3, platform::rgb(0xFF00FF)))
        return -1;
    treeList_->setImageList(&imageList_);
    treeList_->setFont(font_, true);

    // The tree-list control keeps this word for callers that read style();
    // it changes nothing the tree draws or does.
    unsigned word = style_ & TREE_WITHOUT_LINES ? treeStyleWithoutLines : treeStyleWord;
    if (!(style_ & TREE_WITHOUT_BUTTONS))
        word |= treeStyleButtons;
    treeList_->setStyle(word);

    const int width = client.width() - platform::scrollBarArrowWidth() - 2;
    treeList_->insertColumn(0, translated("Параметр"_cp1251), platform::ColumnFormat::left, width / 2);
    treeList_->insertColumn(1, translated("Значение"_cp1251), platform::ColumnFormat::left, width - width / 2);
    treeList_->setColumnEditMode(1, platform::ColumnEditMode::askParent);
    treeList_->setCustomDrawNotifyListener(drawListener_.get());
    return 0;
}

void CAttribEditorCtrl::onSize(int width, int height)
{
    if (!treeList_->exists())
        return;
    treeList_->move(platform::Rect{0, 0, width, height}, false);
    if (style_ & EQUAL_COLUMNS) {
        const int arrow = platform::scrollBarArrowWidth();
        const int column = (width - arrow - 2) / 2;
        treeList_->setColumnWidth(0, column);
        treeList_->setColumnWidth(1, width - arrow - column - 2);
    }
    if (style_ & FIT_NAME_COLUMN)
        fitNameColumn();
}

void CAttribEditorCtrl::fitNameColumn()
{
    const int columns = clientRect().width() - platform::scrollBarArrowWidth() - 2;
    const int half = columns / 2;
    // Any value may turn bold once it differs from its default.
    const int values = treeList_->widthForTexts(1, true) + valueIconWidth;
    const int names = std::clamp(treeList_->widthForTexts(0), half, std::max(half, columns - values));
    treeList_->setColumnWidth(0, names);
    treeList_->setColumnWidth(1, columns - names);
}

void CAttribEditorCtrl::onDestroy() { detachData(); }

void CAttribEditorCtrl::onCommand(int id, int code)
{
    const auto command = static_cast<unsigned>(id);
    if (command >= popupMenu_->idRangeStart() && command < popupMenu_->idRangeEnd()) {
        if (popupMenu_->onCommand(command))
            return;
    }
    Window::onCommand(id, code);
}

// --- attaching

void CAttribEditorCtrl::attachData(const Serializeable& serializeable)
{
    detachData();
    attachedObjects_.push_back(serializeable);
    rebuildFromObject();
    defaultTree_ = defaultTree();
    history_.start(rootNode_.get());
}

void CAttribEditorCtrl::rebuildFromObject()
{
    if (attachedObjects_.empty())
        return;
    const Serializeable& object = attachedObjects_.front();
    EditOArchive archive;
    object.serialize(archive, object.name(), object.nameAlt());
    // The archive's tree goes with the archive, so the control takes it as
    // its private copy rather than copying it once more (attachTree).
    previousRoot_ = rootNode_;
    rootNode_ = archive.rootNode();
    populate();
}

void CAttribEditorCtrl::attachTree(const TreeNode* node)
{
    previousRoot_ = rootNode_;
    rootNode_ = TreeNode::Handle(new TreeNode);
    if (node)
        rootNode_->assign(*node);
    populate();
    defaultTree_ = TreeNode::Handle();
    history_.start(rootNode_.get());
}

void CAttribEditorCtrl::attachTree(const TreeNode::ConstHandle& given)
{
    if (!given) {
        attachTree(static_cast<const TreeNode*>(nullptr));
        return;
    }
    previousRoot_ = rootNode_;
    rootNode_ = attrib_editor::copyOf(*given);
    populate();
    defaultTree_ = TreeNode::Handle();
    history_.start(rootNode_.get(), given);
}

void CAttribEditorCtrl::detachData()
{
    if (treeList_->exists()) {
        treeList_->cancelEdit();
        treeList_->deleteAllItems();
    }
    attachedObjects_.clear();
}

bool CAttribEditorCtrl::isDataAttached() const { return treeList_->exists() && rootNode_; }

void CAttribEditorCtrl::populate()
{
    xassert(rootNode_);
    if (!rootNode_ || !treeList_->exists())
        return;
    if (!previousRoot_)
        treeList_->deleteAllItems();
    CTreeListItem* root = treeList_->rootItem();
    if (style_ & HIDE_ROOT_NODE) {
        // Rows of all the root's children share the top level: reuse across them.
        std::vector<CTreeListItem*> reusable = childRows(*treeList_, root);
        CTreeListItem* previous = nullptr;
        for (const TreeNode::Handle& child : rootNode_->children())
            if (!child->hidden_ && !hidesContent(child.get()))
                previous = addVisibleChildren(child.get(), root, previous, false, reusable);
        for (CTreeListItem* row : reusable)
            treeList_->deleteItem(row);
    } else {
        addChildItems(rootNode_.get(), root, false);
    }
    if (style_ & FIT_NAME_COLUMN)
        fitNameColumn();
}

// --- rows

CTreeListItem* CAttribEditorCtrl::addItem(TreeNode* node, CTreeListItem* parent, CTreeListItem* after,
                                          bool expandAll, std::vector<CTreeListItem*>* reusable)
{
    xassertText(node && parent, "node && parentItem");
    if (!node || !parent)
        return nullptr;
    if (!node->editor())
        node->setEditor(TreeEditorFactory::instance().create(node->typeName_, true));
    if (TreeEditor* editor = node->editor())
        editor->load(node);

    const std::string name = nameText(node);
    CTreeListItem* item = nullptr;
    if (reusable) {
        for (auto next = reusable->rbegin(); next != reusable->rend(); ++next) {
            CTreeListItem* candidate = *next;
            const TreeNode* old = static_cast<const TreeNode*>(treeList_->itemData(candidate));
            xassertText(old, "0");
            if (!old)
                continue;
            if (old->typeName_ == node->typeName_ && nameText(old) == name) {
                item = candidate;
                break;
            }
        }
    }
    const bool created = !item;
    if (!item) {
        CTreeListItem* position = after ? after : (reusable && !reusable->empty() ? platform::TLI_FIRST : platform::TLI_LAST);
        item = treeList_->insertItem(name, parent, position);
        xassertText(item, "new_item");
        if (!item)
            return nullptr;
    }
    treeList_->setItemData(item, node);

    // A reused row keeps the state the person left it in; a new one takes the
    // state its node's row had before a structure command, else the style's.
    bool expanded = treeList_->itemState(item, platform::TLIS_EXPANDED) != 0;
    bool expand = false;
    if (created) {
        const auto kept = keptRowStates_.find(node);
        const bool topLevel = parent == treeList_->rootItem() && !(style_ & HIDE_ROOT_NODE);
        if (expandAll)
            expand = true;
        else if (kept != keptRowStates_.end())
            expand = kept->second.expanded;
        else
            expand = topLevel || ((style_ & EXPAND_ALL) && !node->editor());
    }
    if (!expanded && expand) {
        treeList_->expand(item, platform::TLE_EXPAND);
        treeList_->setItemState(item, platform::TLIS_EXPANDED, platform::TLIS_EXPANDED);
        expanded = true;
    }

    treeList_->showItemImage(item, true);
    setItemImages(item, node);

    if (!node->empty() && !hidesContent(node)) {
        if (expanded) {
            addChildItems(node, item, expandAll);
        } else {
            // A reused collapsed row keeps one placeholder, not two.
            treeList_->deleteChildItems(item);
            addEmptyPlaceholder(item);
            bindEditors(node);
        }
    } else {
        // Children the node no longer has (or hides) leave no rows behind.
        treeList_->deleteChildItems(item);
    }
    updateItemTexts(item);
    return item;
}

void CAttribEditorCtrl::addEmptyPlaceholder(CTreeListItem* item)
{
    CTreeListItem* empty = treeList_->insertItem("[ Empty ]", item, platform::TLI_LAST);
    xassertText(empty, "empty_item");
    if (empty)
        treeList_->setItemData(empty, nullptr);
}

void CAttribEditorCtrl::addChildItems(TreeNode* node, CTreeListItem* parent, bool expandAll)
{
    xassert(node && parent);
    if (!node || !parent)
        return;
    std::vector<CTreeListItem*> reusable = childRows(*treeList_, parent);
    if (!hidesContent(node))
        addVisibleChildren(node, parent, nullptr, expandAll, reusable);
    for (CTreeListItem* row : reusable)
        treeList_->deleteItem(row);
}

CTreeListItem* CAttribEditorCtrl::addVisibleChildren(TreeNode* node, CTreeListItem* parent, CTreeListItem* previous,
                                                     bool expandAll, std::vector<CTreeListItem*>& reusable)
{
    for (const TreeNode::Handle& child : node->children()) {
        if (child->hidden_)
            continue;
        CTreeListItem* item = addItem(child.get(), parent, previous, expandAll, &reusable);
        xassertText(item, "new_item");
        if (!item)
            continue;
        takeRow(reusable, item);
        previous = item;
    }
    return previous;
}

void CAttribEditorCtrl::setItemImages(CTreeListItem* item, const TreeNode* node)
{
    const auto [collapsed, expanded] = attrib_editor::cellEditorFor(*node).rowImages(*node);
    treeList_->setItemImages(item, collapsed, expanded, collapsed, expanded);
}

long CAttribEditorCtrl::onItemExpanding(TreeListNotification& notification)
{
    CTreeListItem* item = notification.item;
    if (!item)
        return 1;
    TreeNode* node = itemNode(item);
    treeList_->deleteChildItems(item);
    if (!node)
        return 0;
    if (notification.action == platform::TLE_COLLAPSE) {
        addEmptyPlaceholder(item);
        return 0;
    }
    bool all = (style_ & EXPAND_SUBTREE) && !node->editor();
    if (platform::keyHeld(platform::Key::shift))
        all = true;
    else if (platform::keyHeld(platform::Key::control))
        all = false;
    addChildItems(node, item, all);
    return 0;
}

// --- texts

std::string CAttribEditorCtrl::nameText(const TreeNode* node) const
{
    std::string text = translated(node->name_);
    if (const TreeNode* parent = node->parent(); parent && parent->editType_ == NODE_CONTAINER && text == "@")
        text = "[" + std::to_string(siblingPositions_.positionOf(*node, *parent)) + "]";
    return text;
}

std::string CAttribEditorCtrl::valueText(const TreeNode* node) const
{
    return attrib_editor::cellEditorFor(*node).valueText(*node);
}

void CAttribEditorCtrl::updateItemTexts(CTreeListItem* item)
{
    TreeNode* node = itemNode(item);
    if (!node)
        return;
    std::string name = nameText(node);
    if (!name.empty() && name.front() == '&')
        name.erase(0, 1);
    if (TreeEditor* editor = node->editor())
        editor->load(node);
    const std::string value = valueText(node);

    if (!(style_ & NO_SUMMARY)) {
        bool first = true;
        for (const TreeNode::Handle& child : node->children()) {
            if (child->name_.empty() || child->name_.front() != '&')
                continue;
            name += first ? ": {" : ", ";
            first = false;
            if (TreeEditor* editor = child->editor()) {
                editor->load(child.get());
                name += editor->valueText();
            } else {
                name += child->value_;
            }
        }
        if (!first)
            name += "}";
    }
    treeList_->setItemText(item, 0, name);
    treeList_->setItemText(item, 1, value);
    describeItem(item, node);
}

// --- queries

TreeNode* CAttribEditorCtrl::itemNode(CTreeListItem* item) const
{
    if (!item)
        return nullptr;
    xassertText(isDataAttached(), "Дерево сейчас грохнется!\nisDataAttached()"_cp1251);
    if (item == treeList_->rootItem())
        return nullptr;
    return static_cast<TreeNode*>(treeList_->itemData(item));
}

bool CAttribEditorCtrl::isEditableContainer(CTreeListItem* item) const
{
    if (!item || item == treeList_->rootItem())
        return false;
    const TreeNode* node = itemNode(item);
    return node && node->defaultNode_ && node->editType_ == NODE_CONTAINER;
}

bool CAttribEditorCtrl::isContainerElement(CTreeListItem* item) const
{
    xassert(item);
    if (!item || item == treeList_->rootItem() || !itemNode(item))
        return false;
    CTreeListItem* parent = treeList_->parentItem(item);
    return parent && isEditableContainer(parent);
}

bool CAttribEditorCtrl::isPointer(CTreeListItem* item) const
{
    xassertText(item, "item");
    if (!item || item == treeList_->rootItem())
        return false;
    const TreeNode* node = itemNode(item);
    return node && node->editType_ == NODE_POINTER;
}

// --- hooks

bool CAttribEditorCtrl::canEditItem(CTreeListItem*, bool) { return true; }

void CAttribEditorCtrl::extendContextMenu(CTreeListItem*, PopupMenu&) {}

void CAttribEditorCtrl::onItemChanged(CTreeListItem* item)
{
    recordStep();
    for (const Serializeable& object : attachedObjects_) {
        EditIArchive archive(rootNode_);
        object.serialize(archive, object.name(), object.nameAlt());
    }
    if (TreeNode* node = itemNode(item)) {
        treeList_->setItemText(item, 1, valueText(node));
        describeItem(item, node);
    }
    if (CTreeListItem* parent = item ? treeList_->parentItem(item) : nullptr)
        updateItemTexts(parent);
    if (statusWnd_)
        statusWnd_->setText("");
    onChanged();
    if (attachedObjects_.size() == 1)
        rebuildFromObject();
    history_.committed(rootNode_.get());
}

// --- notifications

long CAttribEditorCtrl::onNotify(platform::Notification& notification)
{
    if (notification.from != treeList_.get())
        return Window::onNotify(notification);
    auto& n = static_cast<TreeListNotification&>(notification);
    switch (n.code) {
    case platform::TLN_ITEMEXPANDING: return onItemExpanding(n);
    case platform::TLN_SELCHANGED:
        if (n.selected)
            onItemSelected(n);
        return 0;
    case platform::TLN_BEGINLABELEDIT: return n.column == 1 ? 0 : 1;
    case platform::TLN_REQUESTEDITOR: return n.column == 1 ? platform::TLE_FROM_PARENT : 0;
    case platform::TLN_CREATEEDITOR:
        if (n.column != 1)
            return 0;
        editItem_ = n.item;
        if (itemNode(n.item)) {
            openEditor_ = createEditor(n.item);
            n.editControl = openEditor_.get();
        }
        return n.editControl ? 1 : 0;
    case platform::TLN_EDITORFINISHED: onEditorFinished(n); return 0;
    case platform::TLN_ITEMTEXTCHANGED: commitText(n.item); return 0;
    case platform::TLN_LCLICK: return beginEdit(n.item, n.column, false) ? 1 : 0;
    case platform::TLN_MCLICK: return beginEdit(n.item, n.column, true) ? 1 : 0;
    case platform::TLN_KEYDOWN: return onKeyDown(n);
    case platform::TLN_RCLICK: return onRightClick(n);
    case platform::TLN_BEGINDRAG: return onBeginDrag(n);
    case platform::TLN_DRAGOVER: return onDragOver(n);
    case platform::TLN_DROP: onDrop(n); return 0;
    case platform::TLN_DRAGENTER:
    case platform::TLN_DRAGLEAVE:
    default: return 0;
    }
}

void CAttribEditorCtrl::onItemSelected(TreeListNotification& notification)
{
    CTreeListItem* item = notification.item;
    const TreeNode* node = itemNode(item);
    if (treeList_->selectedCount() > 1) {
        for (CTreeListItem* other : treeList_->selectedItems()) {
            const TreeNode* otherNode = itemNode(other);
            if (other == item)
                continue;
            const TreeNode* parent = node ? node->parent() : nullptr;
            const TreeNode* otherParent = otherNode ? otherNode->parent() : nullptr;
            if (parent != otherParent) {
                treeList_->deselectItem(item);
                return;
            }
        }
    }
    treeList_->ensureVisible(item, std::max(notification.column, 0));
    onSelectionChanged();
}
