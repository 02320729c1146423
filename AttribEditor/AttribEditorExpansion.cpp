// The record of which rows are open that the editor dialog keeps between
// runs: the count of shown rows, then one byte a row.
#include "AttribEditor/AttribEditorCtrl.h"

#include "Xbuffer/FileStream.h"

#include <cstdint>

void CAttribEditorCtrl::saveExpansion(FileStream& stream) const
{
    const std::string record = expansionRecord();
    stream.write(record.data(), static_cast<int>(record.size()));
}

std::string CAttribEditorCtrl::expansionRecord() const
{
    const std::int32_t count = treeList_->visibleCount();
    std::string record;
    for (int i = 0; i < 4; ++i)
        record += static_cast<char>(static_cast<std::uint32_t>(count) >> (8 * i));
    for (CTreeListItem* item = treeList_->firstVisible(); item; item = treeList_->nextVisible(item))
        record += static_cast<char>(treeList_->itemState(item, platform::TLIS_EXPANDED) ? 2 : 0);
    return record;
}

void CAttribEditorCtrl::loadExpansion(FileStream& stream)
{
    unsigned char countBytes[4];
    if (stream.read(countBytes, 4) != 4)
        return;
    const std::int32_t count = static_cast<std::int32_t>(countBytes[0] | countBytes[1] << 8 | countBytes[2] << 16 |
                                                         static_cast<std::uint32_t>(countBytes[3]) << 24);
    CTreeListItem* item = treeList_->firstVisible();
    for (std::int32_t i = 0; i < count && item; ++i) {
        unsigned char expanded = 0;
        if (stream.read(&expanded, 1) != 1)
            return;
        treeList_->expand(item, expanded ? platform::TLE_EXPAND : platform::TLE_COLLAPSE);
        item = treeList_->nextVisible(item);
    }
}
