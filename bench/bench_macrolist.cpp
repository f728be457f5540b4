// Rebuilding the main window's macro list for a full table (400 rows of a hotkey and 10 command
// cells) through MainWindow::refreshMacroList, against its floor: a bare QTreeWidget of the same
// size emptied and filled with the same 4,400 cells, each converted from the file's bytes with the
// editor's codec and all rows added at once, its rows of one height as the editor's. Both windows
// are shown on the offscreen platform.
//
//   bench_macrolist [pairs]
//
// Two measures: the call alone, and the call with the events it leaves (the list's layout and
// painting), handled before the clock stops.

#include "bench/FullTable.h"
#include "bench/PairedRuns.h"
#include "editor/MainWindow.h"
#include "platform/TextCodec.h"
#include "tests/support/UserFolders.h"

#include <QApplication>
#include <QList>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = CommandsPerMacro + 1;

void fillBareList(QTreeWidget& list, const std::vector<std::string>& cells)
{
    list.clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(cells.size() / kColumns));
    for (std::size_t row = 0; row < cells.size(); row += kColumns) {
        auto* item = new QTreeWidgetItem;
        for (int column = 0; column < kColumns; ++column)
            item->setText(column, TextCodec::toText(cells[row + static_cast<std::size_t>(column)]));
        items.append(item);
    }
    list.addTopLevelItems(items);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings and templates that the main window makes go to a temporary folder, not the
    // user's.
    const TemporaryUserFolders userFolders;
    QApplication application(argc, argv);
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 201;

    MainWindow::setSplashAutoStart(false);
    MainWindow window;
    fillFullTable(window.macros);
    window.show();

    // The bare list lays its rows out as cheaply as the editor's: rows of one height, no tree.
    QTreeWidget bare;
    bare.setColumnCount(kColumns);
    bare.setUniformRowHeights(true);
    bare.setRootIsDecorated(false);
    bare.resize(window.macroList->size());
    bare.show();
    QApplication::processEvents();

    std::vector<std::string> cells;
    for (int i = 1; i <= MaxMacros; ++i) {
        const MacroRecord& record = window.macros[i];
        cells.push_back(hotkeyCaption(record.key, record.ctrl, record.alt, record.shift));
        for (const std::string& command : record.commands)
            cells.push_back(command);
    }

    const PairedResult call = runPairs(pairs, 10, [&] { window.refreshMacroList(); }, [&] { fillBareList(bare, cells); });
    const PairedResult withEvents = runPairs(
        pairs, 10,
        [&] {
            window.refreshMacroList();
            QApplication::processEvents();
        },
        [&] {
            fillBareList(bare, cells);
            QApplication::processEvents();
        });

    // Both lists must show the same cells.
    if (window.macroList->topLevelItemCount() != MaxMacros || bare.topLevelItemCount() != MaxMacros) {
        std::fprintf(stderr, "bench_macrolist: the lists hold %d and %d rows\n", window.macroList->topLevelItemCount(),
                     bare.topLevelItemCount());
        return 1;
    }
    for (int row = 0; row < MaxMacros; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (window.macroList->topLevelItem(row)->text(column) != bare.topLevelItem(row)->text(column)) {
                std::fprintf(stderr, "bench_macrolist: row %d, column %d differs\n", row, column);
                return 1;
            }
        }
    }
    printPaired("macro list refresh / bare list fill", call, 1.1, pairs);
    printPaired("  the same with the events they leave", withEvents, 1.1, pairs);
    return 0;
}
