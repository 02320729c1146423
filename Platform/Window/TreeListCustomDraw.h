#pragma once
// The tree-list control's drawing hook. Each stage gets the control and a
// record of what is about to be drawn (pre) or was drawn (post); a pre stage
// that answers skipDefaultDrawing draws that part itself.

#include "Platform/Window/Geometry.h"

namespace platform {

class CTreeListCtrl;
class CTreeListItem;
class PaintContext;

inline constexpr int skipDefaultDrawing = 4;

enum class ColumnFormat { left, right, center };

struct CustomDrawRecord {
    PaintContext* context = nullptr;  // valid during the call only
    Rect cell;                        // the part being drawn, in the context's coordinates
    Rect text;                        // where the default drawing puts the text
    Color textColor;
    Color backgroundColor;
    ColumnFormat format = ColumnFormat::left;
    CTreeListItem* item = nullptr;    // none for the whole control
    int column = -1;                  // -1 unless a cell is drawn
    bool bold = false;                // a cell's pre stage asks the default drawing for bold text
};

class ICustomDrawNotifyListener {
public:
    virtual ~ICustomDrawNotifyListener() = default;
    virtual int onPreDrawControl(CTreeListCtrl& control, CustomDrawRecord* record) = 0;
    virtual int onPostDrawControl(CTreeListCtrl& control, CustomDrawRecord* record) = 0;
    // The header has no stage of its own; kept so that listeners keep their shape.
    virtual int onPreDrawHeader(CTreeListCtrl& control, CustomDrawRecord* record) = 0;
    virtual int onPostDrawHeader(CTreeListCtrl& control, CustomDrawRecord* record) = 0;
    virtual int onPreDrawRow(CTreeListCtrl& control, CustomDrawRecord* record) = 0;
    virtual int onPostDrawRow(CTreeListCtrl& control, CustomDrawRecord* record) = 0;
    // Nor has a column as a whole.
    virtual int onPreDrawColumn(CTreeListCtrl& control, CustomDrawRecord* record) = 0;
    virtual int onPostDrawColumn(CTreeListCtrl& control, CustomDrawRecord* record) = 0;
    virtual int onPreDrawCell(CTreeListCtrl& control, CustomDrawRecord* record) = 0;
    virtual int onPostDrawCell(CTreeListCtrl& control, CustomDrawRecord* record) = 0;
};

class NullCustomDrawNotifyListener : public ICustomDrawNotifyListener {
public:
    int onPreDrawControl(CTreeListCtrl&, CustomDrawRecord*) override { return 0; }
    int onPostDrawControl(CTreeListCtrl&, CustomDrawRecord*) override { return 0; }
    int onPreDrawHeader(CTreeListCtrl&, CustomDrawRecord*) override { return 0; }
    int onPostDrawHeader(CTreeListCtrl&, CustomDrawRecord*) override { return 0; }
    int onPreDrawRow(CTreeListCtrl&, CustomDrawRecord*) override { return 0; }
    int onPostDrawRow(CTreeListCtrl&, CustomDrawRecord*) override { return 0; }
    int onPreDrawColumn(CTreeListCtrl&, CustomDrawRecord*) override { return 0; }
    int onPostDrawColumn(CTreeListCtrl&, CustomDrawRecord*) override { return 0; }
    int onPreDrawCell(CTreeListCtrl&, CustomDrawRecord*) override { return 0; }
    int onPostDrawCell(CTreeListCtrl&, CustomDrawRecord*) override { return 0; }
};

}  // namespace platform
