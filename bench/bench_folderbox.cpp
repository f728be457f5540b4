// Listing a folder of 1,000 and of 10,000 characters into the main window's character box through
// MainWindow::fillCharacters, against its floor: the folder read with opendir and readdir, its
// sub-folders sorted once without regard to letter case, and all entries, each with its folder
// name's bytes as its data as the editor's entries keep them, put into a bare combo box's model
// with one insertion. Both boxes are shown on the offscreen platform.
//
//   bench_folderbox [pairs]
//
// Each character folder has a name of mixed letter case; a few files and hidden folders stand
// among them, as the listing must pass over them.

#include "bench/PairedRuns.h"
#include "editor/MainWindow.h"
#include "platform/FileName.h"
#include "tests/support/UserFolders.h"

#include <QApplication>
#include <QComboBox>
#include <QStandardItemModel>
#include <QSignalBlocker>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

void makeCharacters(const std::string& folder, int count)
{
    std::filesystem::create_directories(folder);
    std::mt19937 random(static_cast<unsigned>(count));
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<int> upperCase(0, 1);
    for (int i = 0; i < count; ++i) {
        std::string name;
        for (int k = 0; k < 10; ++k)
            name += static_cast<char>((upperCase(random) ? 'A' : 'a') + letter(random));
        name += std::to_string(i);
        std::filesystem::create_directory(folder + name);
        if (i % 100 == 0) {
            std::ofstream(folder + name + ".txt") << "x";
            std::filesystem::create_directory(folder + "." + name);
        }
    }
}

std::string asciiUpper(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

void fillBareBox(QComboBox& box, const std::string& folder)
{
    std::vector<std::pair<std::string, std::string>> names; // the sort key and the name
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            bool isFolder = entry->d_type == DT_DIR;
            if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
                struct stat info {};
                isFolder = ::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
            }
            if (isFolder)
                names.emplace_back(asciiUpper(entry->d_name), entry->d_name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    QList<QStandardItem*> entries;
    entries.reserve(static_cast<qsizetype>(names.size() + 1));
    auto* none = new QStandardItem(QStringLiteral("--None--"));
    none->setData(QByteArrayLiteral("--None--"), Qt::UserRole);
    entries.append(none);
    for (const auto& name : names) {
        auto* entry = new QStandardItem(FileName::readable(name.second));
        entry->setData(QByteArray::fromStdString(name.second), Qt::UserRole);
        entries.append(entry);
    }
    const QSignalBlocker blocker(box);
    box.clear();
    static_cast<QStandardItemModel*>(box.model())->invisibleRootItem()->appendRows(entries);
    box.setCurrentIndex(-1);
}

// Each entry's text and the folder name's bytes it keeps.
QStringList entriesOf(const QComboBox& box)
{
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries << box.itemText(i) << QString::fromLatin1(box.itemData(i).toByteArray());
    return entries;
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
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 41;

    QTemporaryDir client;
    MainWindow::setSplashAutoStart(false);
    const std::string shards = client.path().toStdString() + "/desktop/account/";
    makeCharacters(shards + "shard1000/", 1000);
    makeCharacters(shards + "shard10000/", 10000);

    MainWindow window;
    window.clientFolder = client.path().toStdString() + "/";
    window.show();
    QComboBox bare;
    bare.resize(window.characterBox->size());
    bare.show();
    QApplication::processEvents();

    struct Measure {
        const char* name;
        const char* shard;
        int pairs;
    };
    const Measure measures[] = {
        {"folder box, 1,000 / readdir, sort, one insert", "shard1000", pairs * 3},
        {"folder box, 10,000 / readdir, sort, one insert", "shard10000", pairs},
    };
    for (const Measure& measure : measures) {
        const std::string folder = shards + measure.shard + "/";
        const PairedResult result = runPairs(
            measure.pairs, 3, [&] { window.fillCharacters("account", measure.shard); },
            [&] { fillBareBox(bare, folder); });
        if (entriesOf(*window.characterBox) != entriesOf(bare)) {
            std::fprintf(stderr, "bench_folderbox: the boxes list different entries\n");
            return 1;
        }
        printPaired(measure.name, result, 1.3, measure.pairs);
    }
    return 0;
}
