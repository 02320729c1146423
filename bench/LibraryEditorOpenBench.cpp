// Opening the library editor on a large option store: the store of N presets
// of ten records each goes through the edit archive into the attribute editor
// dialog, as the library editor does, until the dialog is shown and painted
// on the off-screen platform. Beside it, in the same run, the peer a Qt
// developer would pick for the same rows: a QTreeView over a
// QStandardItemModel holding the same parameter and value texts, its first
// level open as the editor's is.
//
// Every measurement runs in a child process of its own, so that resident
// sizes are those of one open: the table gives the time until the window is
// shown, the resident size over the empty store's, and that per node of the
// edit tree. Then it opens the presets branch, whose rows the editor makes.
//
//   library_editor_open_bench [--sizes 500,5000,50000] [--repeats 3]

#include "AttribEditor/AttribEditorDlg.h"
#include "Platform/Window/Qt/Application.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/System/CodePage1251.h"
#include "Platform/System/TextCodec.h"
#include "UserInterface/UI_GameOptions.h"
#include "Util/Serialization/Dictionary.h"
#include "Util/Serialization/EditArchive.h"

#include <QApplication>
#include <QDialog>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The process's resident size in bytes.
long residentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6) * 1024;
    return 0;
}

// The resident size once the heap gave back what it holds free: what the
// process keeps, not what it once used on the way.
long trimmedResidentBytes()
{
    malloc_trim(0);
    return residentBytes();
}

// What the heap holds in use.
long heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

// N presets of ten records, every kind of record among them, with values
// inside their lists.
void fillStore(GameOptions& store, int presets)
{
    const std::vector<GameOptionPrm>& prms = store.gameOptionPrms();
    std::vector<UI_GameOptionTypes> types;
    for (int type = 0; type < OPTION_PRESET_LIST; ++type)
        types.push_back(static_cast<UI_GameOptionTypes>(type));
    store.presets.reserve(static_cast<std::size_t>(presets));
    for (int p = 0; p < presets; ++p) {
        GameOptions::GameOptionsPreset preset;
        preset.name = "preset " + std::to_string(p);
        for (int r = 0; r < 10; ++r) {
            const UI_GameOptionTypes type = types[static_cast<std::size_t>(p + r * 3) % types.size()];
            const GameOptionPrm& prm = prms[type];
            int value = 0;
            if (prm.kind == KIND_REAL)
                value = (p * 37 + r * 101) % 1001;
            else if (prm.kind == KIND_FLAG)
                value = (p + r) % 2;
            else
                value = (p + r) % static_cast<int>(std::count(prm.choiceList.begin(), prm.choiceList.end(), '|') + 1);
            preset.preset.emplace_back(type, value);
        }
        store.presets.push_back(std::move(preset));
    }
}

long countNodes(const TreeNode& node)
{
    long count = 1;
    for (const TreeNode::Handle& child : node.children())
        count += countNodes(*child);
    return count;
}

// Runs events until the modal dialog is shown, and once more for its paint.
QWidget* waitForModal()
{
    for (int i = 0; i < 1000 && !(QApplication::activeModalWidget() && QApplication::activeModalWidget()->isVisible());
         ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
    return QApplication::activeModalWidget();
}

// The rows a view shows below parent: those of its open branches.
int shownRows(const QTreeView& view, const QModelIndex& parent)
{
    int rows = 0;
    const QAbstractItemModel& model = *view.model();
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex at = model.index(row, 0, parent);
        ++rows;
        if (view.isExpanded(at))
            rows += shownRows(view, at);
    }
    return rows;
}

// The first row labelled text, searched breadth first.
CTreeListItem* findRow(CTreeListCtrl& tree, const std::string& text)
{
    std::vector<CTreeListItem*> level{tree.rootItem()};
    while (!level.empty()) {
        std::vector<CTreeListItem*> next;
        for (CTreeListItem* parent : level)
            for (CTreeListItem* row = tree.firstChild(parent); row; row = tree.nextSibling(row)) {
                if (tree.itemText(row, 0) == text)
                    return row;
                next.push_back(row);
            }
        level = std::move(next);
    }
    return nullptr;
}

QTreeWidget* treeIn(QWidget* window) { return window ? window->findChild<QTreeWidget*>() : nullptr; }

struct Measured {
    long nodes = 0;
    double shown = 0;      // seconds from the start of the open
    long resident = 0;     // bytes with the window shown
    long heap = 0;         // heap bytes in use over those before the open
    double expanded = 0;   // seconds to open the presets branch and paint it
    long expandedResident = 0;
    int rows = 0;          // rows of the view after that
};

void print(const Measured& m)
{
    std::printf("nodes=%ld shown=%.6f resident=%ld heap=%ld expanded=%.6f expandedResident=%ld rows=%d\n", m.nodes,
                m.shown, m.resident, m.heap, m.expanded, m.expandedResident, m.rows);
}

const std::string presetsLabel = "Пресеты"_cp1251;

// The library editor: the store through the edit archive into the dialog.
Measured openEditor(GameOptions& store)
{
    Measured m;
    const long heapBefore = heapBytes();
    const Clock::time_point start = Clock::now();
    const TreeControlSetup setup(0, 0, 640, 720, "Scripts\\TreeControlSetups\\LibraryEditorOpenBench");
    EditArchive archive(nullptr, setup);
    archive.setHideUnlabelled(false);
    store.serializeLibrary(static_cast<EditOArchive&>(archive));
    QTimer::singleShot(0, [&] {
        QWidget* dialog = waitForModal();
        m.shown = secondsSince(start);
        m.resident = trimmedResidentBytes();
        m.heap = heapBytes() - heapBefore;
        m.nodes = countNodes(*static_cast<EditOArchive&>(archive).rootNode());
        auto* editorDialog = dynamic_cast<CAttribEditorDlg*>(platform::windowOf(dialog));
        if (CTreeListItem* presets = editorDialog ? findRow(editorDialog->editor().tree(), presetsLabel) : nullptr) {
            CTreeListCtrl& tree = editorDialog->editor().tree();
            const Clock::time_point opening = Clock::now();
            tree.expand(presets, platform::TLE_EXPAND);
            QApplication::processEvents();
            if (QTreeWidget* view = treeIn(dialog))
                view->viewport()->repaint();
            m.expanded = secondsSince(opening);
            m.expandedResident = trimmedResidentBytes();
            m.rows = tree.visibleCount();
        }
        if (auto* modal = qobject_cast<QDialog*>(dialog))
            modal->reject();
    });
    archive.edit();
    return m;
}

// The peer: the same parameter and value texts in a QStandardItemModel.
QString shownText(const std::string& bytes) { return QString::fromUtf8(platform::decodeToUtf8(bytes, 1251)); }

void addRows(QStandardItem& parent, const TreeNode& node)
{
    int position = 0;
    for (const TreeNode::Handle& child : node.children()) {
        std::string name = Dictionary::instance().translate(child->name_.c_str());
        if (node.editType_ == NODE_CONTAINER && name == "@") {
            name = "[";
            name += std::to_string(position);
            name += ']';
        }
        ++position;
        QList<QStandardItem*> row{new QStandardItem(shownText(name)), new QStandardItem(shownText(child->value_))};
        addRows(*row.front(), *child);
        parent.appendRow(row);
    }
}

Measured openPeer(GameOptions& store)
{
    Measured m;
    const long heapBefore = heapBytes();
    const Clock::time_point start = Clock::now();
    auto* model = new QStandardItemModel(0, 2);
    model->setHorizontalHeaderLabels({shownText("Параметр"_cp1251), shownText("Значение"_cp1251)});
    {
        EditOArchive archive;
        archive.setHideUnlabelled(false);
        store.serializeLibrary(archive);
        m.nodes = countNodes(*archive.rootNode());
        addRows(*model->invisibleRootItem(), *archive.rootNode());
    }
    QTreeView view;
    view.setModel(model);
    view.resize(640, 720);
    view.expand(model->index(0, 0));
    view.show();
    QApplication::processEvents();
    view.viewport()->repaint();
    m.shown = secondsSince(start);
    m.resident = trimmedResidentBytes();
    m.heap = heapBytes() - heapBefore;
    const QModelIndexList found =
        model->match(model->index(0, 0, model->index(0, 0)), Qt::DisplayRole, shownText(presetsLabel), 1, Qt::MatchExactly);
    if (!found.isEmpty()) {
        const Clock::time_point opening = Clock::now();
        view.expand(found.front());
        QApplication::processEvents();
        view.viewport()->repaint();
        m.expanded = secondsSince(opening);
        m.expandedResident = trimmedResidentBytes();
        m.rows = shownRows(view, QModelIndex());
    }
    delete model;
    return m;
}

int runChild(const std::string& subject, int presets)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::application();
    // As the program does: the editor layer hands its dialog in.
    AttribEditorInterfaceImpl::setEditDialog(&runAttribEditorDlg);
    GameOptions store;
    fillStore(store, presets);
    print(subject == "editor" ? openEditor(store) : openPeer(store));
    std::fflush(stdout);
    // What the process holds goes with it.
    std::_Exit(0);
}

std::string selfPath()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string("library_editor_open_bench");
}

bool runMeasured(const std::string& subject, int presets, Measured& m)
{
    std::string command = "'";
    command += selfPath();
    command += "' --child ";
    command += subject;
    command += ' ';
    command += std::to_string(presets);
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return false;
    char line[512] = {};
    bool read = false;
    while (std::fgets(line, sizeof line, child))
        if (std::sscanf(line, "nodes=%ld shown=%lf resident=%ld heap=%ld expanded=%lf expandedResident=%ld rows=%d",
                        &m.nodes, &m.shown, &m.resident, &m.heap, &m.expanded, &m.expandedResident, &m.rows) == 7)
            read = true;
    return pclose(child) == 0 && read;
}

// The fastest of repeats runs; the sizes of the first.
bool measure(const std::string& subject, int presets, int repeats, Measured& best)
{
    for (int i = 0; i < repeats; ++i) {
        Measured m;
        if (!runMeasured(subject, presets, m))
            return false;
        if (i == 0)
            best = m;
        best.shown = std::min(best.shown, m.shown);
        best.expanded = std::min(best.expanded, m.expanded);
    }
    return true;
}

double megabytes(long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

std::vector<int> parseSizes(const char* text)
{
    std::vector<int> sizes;
    std::stringstream list(text);
    std::string size;
    while (std::getline(list, size, ','))
        sizes.push_back(std::atoi(size.c_str()));
    return sizes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argv[2], std::atoi(argv[3]));

    std::vector<int> sizes{500, 5'000, 50'000};
    int repeats = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--sizes") == 0)
            sizes = parseSizes(argv[i + 1]);
        else if (std::strcmp(argv[i], "--repeats") == 0)
            repeats = std::max(1, std::atoi(argv[i + 1]));
    }

    std::map<std::string, std::map<int, Measured>> results;
    for (const std::string subject : {"editor", "peer"})
        for (const int presets : [&] {
                 std::vector<int> all{0};
                 all.insert(all.end(), sizes.begin(), sizes.end());
                 return all;
             }()) {
            Measured m;
            if (!measure(subject, presets, repeats, m)) {
                std::fprintf(stderr, "The %s on %d presets did not run.\n", subject.c_str(), presets);
                return 1;
            }
            results[subject][presets] = m;
        }

    const Measured& editorEmpty = results["editor"][0];
    const Measured& peerEmpty = results["peer"][0];
    std::printf("Opening the library editor (attribute editor dialog) against a QTreeView over a QStandardItemModel\n");
    std::printf("with the same texts; resident sizes over the empty store's, times until the window is shown.\n\n");
    std::printf("| presets | nodes | editor shown | editor memory | per node | peer shown | peer memory | per node | "
                "memory editor/peer |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const int presets : sizes) {
        const Measured& e = results["editor"][presets];
        const Measured& q = results["peer"][presets];
        const long editorOver = e.resident - editorEmpty.resident;
        const long peerOver = q.resident - peerEmpty.resident;
        std::printf("| %d | %ld | %.3f s | %.1f MB | %.0f B | %.3f s | %.1f MB | %.0f B | %.2f |\n", presets, e.nodes,
                    e.shown, megabytes(editorOver), static_cast<double>(editorOver) / static_cast<double>(e.nodes),
                    q.shown, megabytes(peerOver), static_cast<double>(peerOver) / static_cast<double>(q.nodes),
                    static_cast<double>(editorOver) / static_cast<double>(std::max(peerOver, 1L)));
    }
    std::printf("\nThe empty store: editor %.3f s, %.1f MB resident; peer %.3f s, %.1f MB resident.\n",
                editorEmpty.shown, megabytes(editorEmpty.resident), peerEmpty.shown, megabytes(peerEmpty.resident));

    std::printf("\nOpening the presets branch (one row per preset) and painting it:\n\n");
    std::printf("| presets | rows | editor | editor memory added | peer | peer memory added |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|\n");
    for (const int presets : sizes) {
        const Measured& e = results["editor"][presets];
        const Measured& q = results["peer"][presets];
        std::printf("| %d | %d | %.3f s | %.1f MB | %.3f s | %.1f MB |\n", presets, e.rows, e.expanded,
                    megabytes(e.expandedResident - e.resident), q.expanded, megabytes(q.expandedResident - q.resident));
    }

    if (std::find(sizes.begin(), sizes.end(), 5'000) != sizes.end()) {
        const Measured& e = results["editor"][5'000];
        const Measured& q = results["peer"][5'000];
        std::printf("\nAt 5000 presets: %.1f MB over the empty store (target: at most 80), shown %.3f s after the empty "
                    "store (target: at most 0.15), %.2f of the peer's memory (target: below 1).\n",
                    megabytes(e.resident - editorEmpty.resident), e.shown - editorEmpty.shown,
                    static_cast<double>(e.resident - editorEmpty.resident) /
                        static_cast<double>(std::max(q.resident - peerEmpty.resident, 1L)));
    }
    if (std::find(sizes.begin(), sizes.end(), 500) != sizes.end() &&
        std::find(sizes.begin(), sizes.end(), 50'000) != sizes.end()) {
        const Measured& small = results["editor"][500];
        const Measured& large = results["editor"][50'000];
        std::printf("Growth from 500 to 50000 presets (linear: 100, target: at most 110): time %.1f, memory %.1f.\n",
                    (large.shown - editorEmpty.shown) / std::max(small.shown - editorEmpty.shown, 1e-9),
                    static_cast<double>(large.resident - editorEmpty.resident) /
                        static_cast<double>(std::max(small.resident - editorEmpty.resident, 1L)));
    }
    return 0;
}
