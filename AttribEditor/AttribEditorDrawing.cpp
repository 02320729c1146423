// The value column's cells as the attribute editor draws them.
#include "AttribEditor/AttribEditorDrawing.h"
#include "AttribEditor/AttribEditorCtrl.h"
#include "AttribEditor/CellEditor.h"

#include "Platform/Window/PaintContext.h"

TreeNode* AttribEditorDrawNotifyListener::valueNode(const platform::CustomDrawRecord& record) const
{
    return record.column == 1 && control_.isDataAttached() ? control_.itemNode(record.item) : nullptr;
}

int AttribEditorDrawNotifyListener::onPreDrawCell(platform::CTreeListCtrl&, platform::CustomDrawRecord* record)
{
    TreeNode* node = valueNode(*record);
    if (!node)
        return 0;
    record->bold = control_.differsFromDefault(node);
    const attrib_editor::CellEditor& part = attrib_editor::cellEditorFor(*node);
    if (part.iconIndex(*node) != -1) {
        record->cell.right -= valueIconWidth;
        record->text.right -= valueIconWidth;
    }
    // A record without a paint context only asks for the cell's layout.
    if (!record->context)
        return 0;
    return part.prePaint(*node, *record->context, record->cell) ? platform::skipDefaultDrawing : 0;
}

int AttribEditorDrawNotifyListener::onPostDrawCell(platform::CTreeListCtrl&, platform::CustomDrawRecord* record)
{
    TreeNode* node = valueNode(*record);
    if (!node || !record->context)
        return 0;
    const attrib_editor::CellEditor& part = attrib_editor::cellEditorFor(*node);
    const int icon = part.iconIndex(*node);
    if (part.postPaint(*node, *record->context, record->cell))
        return platform::skipDefaultDrawing;
    if (icon >= 0)
        record->context->drawImage(control_.imageList(), icon, {record->cell.right - 1, record->cell.top + 1});
    return 0;
}
