// The attribute editor's commit cycle at two sizes ten times apart: a real
// CAttribEditorCtrl on the off-screen platform shows an object whose container
// holds N blocks of five fields, every branch open (the main dialog's style 3),
// and one value is edited in place (then undone and redone): the edit box opens over the cell, takes a
// new number and is accepted, the control writes the tree into the object,
// rebuilds the tree from the object and re-shows it, and the view then lays
// out and paints what changed. The rows must be reused, so the cost should
// grow linearly with the rows; the last lines give the growth.

#include "AttribEditor/AttribEditorCtrl.h"
#include "Platform/Window/Qt/Application.h"
#include "Platform/Window/TreeListCtrlTestAccess.h"
#include "Platform/Window/WindowClass.h"
#include "Platform/Window/WindowStyles.h"
#include "Util/Serialization/EditArchive.h"
#include "GrowthReporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What the tree-list control counts of its own work: a commit that reuses its
// rows makes and deletes none.
long insertedRows(const CTreeListCtrl& tree) { return platform::TreeListCtrlTestAccess::insertedRowCount(tree); }
long deletedRows(const CTreeListCtrl& tree) { return platform::TreeListCtrlTestAccess::deletedRowCount(tree); }

struct Block {
    int id_ = 0;
    float weight_ = 0.5f;
    bool active_ = true;
    std::string name_ = "block";
    ComboListString mode_{"Hold|Patrol|Attack", "Patrol"};

    void serialize(Archive& ar)
    {
        ar.serialize(id_, "id", "Номер"_cp1251);
        ar.serialize(weight_, "weight", "Вес"_cp1251);
        ar.serialize(active_, "active", "Активен"_cp1251);
        ar.serialize(name_, "name", "Имя"_cp1251);
        ar.serialize(mode_, "mode", "Режим"_cp1251);
    }
};

struct Scene {
    std::string title_ = "scene";
    std::vector<Block> blocks_;

    void serialize(Archive& ar)
    {
        ar.serialize(title_, "title", "Название"_cp1251);
        ar.serialize(blocks_, "blocks", "Блоки"_cp1251);
    }
};

constexpr const char* hostClass = "AttribEditorBenchHost";

void processEvents() { QApplication::processEvents(); }

// The rows in display order: every row, as every branch is open.
int shownRows(CTreeListCtrl& tree) { return tree.visibleCount(); }

CTreeListItem* findChild(CTreeListCtrl& tree, CTreeListItem* parent, const std::string& text)
{
    for (CTreeListItem* row = tree.firstChild(parent); row; row = tree.nextSibling(row))
        if (tree.itemText(row, 0) == text)
            return row;
    return nullptr;
}

Scene makeScene(int count)
{
    Scene scene;
    scene.blocks_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        scene.blocks_[static_cast<std::size_t>(i)].id_ = i;
        scene.blocks_[static_cast<std::size_t>(i)].name_ = "block " + std::to_string(i);
    }
    return scene;
}

// The middle block's number: an edit there lands deep inside the long container.
CTreeListItem* middleBlockNumber(CTreeListCtrl& tree, int count)
{
    CTreeListItem* blocks = findChild(tree, tree.rootItem(), "Блоки"_cp1251);
    CTreeListItem* block = blocks ? tree.childAt(blocks, count / 2) : nullptr;
    return block ? findChild(tree, block, "Номер"_cp1251) : nullptr;
}

// Types text into the field's editor and ends the edit, as a player does.
bool typeInto(benchmark::State& state, CAttribEditorCtrl& editor, CTreeListItem* field, const std::string& text)
{
    editor.beginEdit(field, 1, false);
    if (!editor.editWindow()) {
        state.SkipWithError("no editor opened");
        return false;
    }
    editor.editWindow()->setText(text);
    editor.tree().endEdit();
    processEvents();
    return true;
}

// The control in a host window, every branch open as in the main dialog.
struct Shown {
    platform::Window host;
    CAttribEditorCtrl editor;

    bool create()
    {
        host.create(hostClass, "Host", platform::style::popup | platform::style::visible,
                    platform::Rect{0, 0, 600, 800}, nullptr, 0);
        editor.style_ = CAttribEditorCtrl::EXPAND_ALL | CAttribEditorCtrl::HIDE_ROOT_NODE;
        return editor.create(CAttribEditorCtrl::className, "", platform::style::child | platform::style::visible,
                             platform::Rect{0, 0, 600, 800}, &host, 1000);
    }
    ~Shown()
    {
        editor.destroy();
        host.destroy();
    }
};

void commitCycle(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Scene scene = makeScene(count);
    Shown shown;
    if (!shown.create()) {
        state.SkipWithError("the control was not created");
        return;
    }
    CAttribEditorCtrl& editor = shown.editor;
    editor.attachData(Serializeable(scene, "scene", "Сцена"_cp1251));
    processEvents();
    CTreeListCtrl& tree = editor.tree();
    CTreeListItem* field = middleBlockNumber(tree, count);
    const int rows = shownRows(tree);
    if (!field || rows != 2 + count * 6) {
        state.SkipWithError("the tree is not open as expected");
        return;
    }

    const long insertedBefore = insertedRows(tree);
    const long deletedBefore = deletedRows(tree);
    int value = 0;
    for (auto _ : state) {
        value = value == 1 ? 2 : 1;
        if (!typeInto(state, editor, field, std::to_string(value)))
            return;
    }
    // The rows must have survived every commit, the field's among them.
    if (scene.blocks_[static_cast<std::size_t>(count / 2)].id_ != value || tree.itemText(field, 1) != std::to_string(value) ||
        shownRows(tree) != rows)
        state.SkipWithError("the edit did not reach the object and the rows");
    else if (insertedRows(tree) != insertedBefore || deletedRows(tree) != deletedBefore)
        state.SkipWithError("the commits made or deleted rows");
    const double commits = static_cast<double>(state.iterations());
    state.counters["rows"] = rows;
    state.counters["rows inserted per commit"] = static_cast<double>(insertedRows(tree) - insertedBefore) / commits;
    state.counters["rows deleted per commit"] = static_cast<double>(deletedRows(tree) - deletedBefore) / commits;
    state.counters["rows/s"] = benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate);
}

// An undo and a redo of that edit: each brings the tree of the other step
// back through the commit cycle and re-shows it, keeping the rows.
void undoRedo(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Scene scene = makeScene(count);
    Shown shown;
    if (!shown.create()) {
        state.SkipWithError("the control was not created");
        return;
    }
    CAttribEditorCtrl& editor = shown.editor;
    editor.attachData(Serializeable(scene, "scene", "Сцена"_cp1251));
    processEvents();
    CTreeListCtrl& tree = editor.tree();
    CTreeListItem* field = middleBlockNumber(tree, count);
    if (!field) {
        state.SkipWithError("the tree is not open as expected");
        return;
    }
    const int edited = count / 2;
    if (!typeInto(state, editor, field, "-1"))
        return;
    const int rows = shownRows(tree);
    for (auto _ : state) {
        editor.undo();
        processEvents();
        editor.redo();
        processEvents();
    }
    editor.undo();
    if (scene.blocks_[static_cast<std::size_t>(edited)].id_ != edited || shownRows(tree) != rows)
        state.SkipWithError("the undo did not bring the object and the rows back");
    state.counters["rows"] = rows;
}

// For comparison, what a commit would cost if it made the rows anew: the
// object attached afresh, all rows deleted and inserted again.
void attachAnew(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Scene scene = makeScene(count);
    Shown shown;
    if (!shown.create()) {
        state.SkipWithError("the control was not created");
        return;
    }
    for (auto _ : state) {
        shown.editor.attachData(Serializeable(scene, "scene", "Сцена"_cp1251));
        processEvents();
    }
    const int rows = shownRows(shown.editor.tree());
    if (rows != 2 + count * 6)
        state.SkipWithError("the tree is not open as expected");
    state.counters["rows"] = rows;
    state.counters["rows/s"] = benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate);
}

constexpr int smallBlocks = 1'000;   // 6,002 rows
constexpr int largeBlocks = 10'000;  // 60,002 rows

// Ten blocks show what a commit costs whatever the size: the edit box and the repaint.
BENCHMARK(commitCycle)->Arg(10)->Arg(smallBlocks)->Arg(largeBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(undoRedo)->Arg(smallBlocks)->Arg(largeBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(attachAnew)->Arg(smallBlocks)->Arg(largeBlocks)->Unit(benchmark::kMillisecond);

// The growth of every step, then what a commit costs against making the rows anew.
class CommitReporter : public GrowthReporter {
public:
    CommitReporter() : GrowthReporter(smallBlocks, largeBlocks, "blocks", "target for the commit: at most 11.0") {}
    void Finalize() override
    {
        GrowthReporter::Finalize();
        for (const int size : {smallBlocks, largeBlocks}) {
            const double commit = time("commitCycle", size), anew = time("attachAnew", size);
            if (commit >= 0 && anew > 0)
                std::printf("At %d blocks a commit takes %.2f of the time of making the rows anew\n", size,
                            commit / anew);
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // The figures are the off-screen platform's, whatever display is around.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::application();
    platform::registerWindowClass({hostClass, platform::WindowBackground::dialog});
    benchmark::Initialize(&argc, argv);
    CommitReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
