// The folder listing of the account, shard and character boxes, and finding names without regard
// to letter case as the client's Windows file system does.

#include "core/FolderListing.h"
#include "core/NameCase.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace {

// Every fixture row is appended to this prefix, which ends in a separator. Rows can then name
// paths relative to the client folder, and comparisons add the same prefix back to the expected
// value.
const std::string kClient = std::string(HLVN_FIXTURES_DIR) + "/client/";

// Names are copied in the order the listing returned them, so a comparison with a QStringList also
// checks that order.
QStringList toStringList(const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& name : names)
        list << QString::fromStdString(name);
    return list;
}

// Creates folders ("a/b/") and files ("a/f.txt") below `root`.
void makeTree(const QTemporaryDir& root, const QStringList& entries)
{
    for (const QString& entry : entries) {
        const std::filesystem::path path = root.path().toStdString() + "/" + entry.toStdString();
        if (entry.endsWith('/')) {
            std::filesystem::create_directories(path);
        } else {
            // The parent folders are made first, so an entry like "a/f.txt" works even when "a/"
            // is not listed before it. Each file holds one byte.
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << "x";
        }
    }
}

} // namespace

class TestFolderListing : public QObject {
    Q_OBJECT

private slots:
    // Each row names a folder below the fixture client folder and the sub-folder names expected,
    // in order. Across the rows, hidden folders and files are left out, the asked path is matched
    // without regard to case, and a missing folder, a file or a wrong name yields an empty list
    // rather than an error.
    void listsVisibleSubFoldersOnly_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("accounts: hidden folder and file left out") << "Desktop/" << QStringList{"acct1", "acct2"};
        QTest::newRow("characters: sorted without regard to case") << "Desktop/acct1/ShardA/"
                                                                   << QStringList{"alice", "Bob", "Eve"};
        QTest::newRow("folder named in another letter case") << "desktop/ACCT1/" << QStringList{"ShardA", "ShardB"};
        QTest::newRow("a folder without sub-folders") << "Desktop/acct1/ShardA/Eve/" << QStringList{};
        QTest::newRow("missing folder") << "desktop/nobody/" << QStringList{};
        QTest::newRow("a file named as folder") << "Desktop/notes.txt/" << QStringList{};
        // The asked name only joins two spellings of an existing folder's name. It must not match
        // that folder, so the list is empty.
        QTest::newRow("no separator after the client folder") << "Desktopdesktop/" << QStringList{};
    }

    void listsVisibleSubFoldersOnly()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, names);
        QCOMPARE(toStringList(listSubFolders(kClient + folder.toStdString())), names);
    }

    // Letters are compared ignoring case, so "Alpha" comes before "alpha2" (a prefix first) and
    // "gamma" before "Zeta". The two names that start with a non-ASCII letter in different cases
    // follow every ASCII name and are ordered by their following letters.
    void ordersLikeAWindowsFileSystem()
    {
        QTemporaryDir root;
        makeTree(root, {"beta/", "Alpha/", "alpha2/", "Zeta/", "gamma/", "\xc3\xa4rger/", "\xc3\x84pfel/"});
        QCOMPARE(toStringList(listSubFolders(root.path().toStdString() + "/")),
                 (QStringList{"Alpha", "alpha2", "beta", "gamma", "Zeta", "\xc3\x84pfel", "\xc3\xa4rger"}));
    }

    // A link to a folder is listed under its link name beside the real folder. A link to a file
    // and a link whose target "gone" does not exist are both left out, so links are followed
    // before deciding whether an entry is a folder.
    void listsLinksToFolders()
    {
        QTemporaryDir root;
        makeTree(root, {"real/", "file.txt"});
        const std::string base = root.path().toStdString() + "/";
        std::filesystem::create_directory_symlink(base + "real", base + "linked");
        std::filesystem::create_symlink(base + "file.txt", base + "filelink");
        std::filesystem::create_directory_symlink(base + "gone", base + "dangling");
        QCOMPARE(toStringList(listSubFolders(base)), (QStringList{"linked", "real"}));
    }

    void emptyFolderMeansTheWorkingFolder()
    {
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QString::fromStdString(kClient)));
        // A relative path is read against the working folder, and "desktop" still finds the folder
        // on disk whatever its case.
        const auto names = listSubFolders("desktop/");
        // The working folder is restored before comparing, because a failing QCOMPARE returns at
        // once and would otherwise leave later tests running in the fixture folder.
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(toStringList(names), (QStringList{"acct1", "acct2"}));
    }

    // Each row gives a path as asked and the spelling expected back. Every existing part takes its
    // on-disk case, "." and ".." and a trailing separator are kept, and once a part is missing or
    // is a file, every later part is returned as written.
    void resolvesNamesAsWindowsWould_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact name") << "Desktop/acct1/ShardA/Bob/macros.txt" << "Desktop/acct1/ShardA/Bob/macros.txt";
        QTest::newRow("every part in another case") << "desktop/ACCT1/sharda/ALICE/macros.txt"
                                                     << "Desktop/acct1/ShardA/alice/Macros.txt";
        QTest::newRow("missing part stays as written") << "desktop/acct1/ShardA/Eve/macros.txt"
                                                        << "Desktop/acct1/ShardA/Eve/macros.txt";
        QTest::newRow("dots and trailing separator kept") << "desktop/./acct1/../acct2/" << "Desktop/./acct1/../acct2/";
        // ".." is applied to the folder found, not to the asked spelling. "ACCT1" becomes acct1,
        // and "ACCT2" is then looked up in acct1's parent, giving acct2.
        QTest::newRow(".. after a part found in another case") << "desktop/ACCT1/../ACCT2/" << "Desktop/acct1/../acct2/";
        QTest::newRow("below a missing folder the rest stays as written") << "desktop/acct1/Gone/sharda/BOB/"
                                                                           << "Desktop/acct1/Gone/sharda/BOB/";
        // "MACROS.TXT" resolves to the file macros.txt, but "x" below it stays as written because
        // a file has no entries to search.
        QTest::newRow("below a file the rest stays as written") << "desktop/acct1/sharda/bob/MACROS.TXT/x"
                                                                 << "Desktop/acct1/ShardA/Bob/macros.txt/x";
    }

    void resolvesNamesAsWindowsWould()
    {
        QFETCH(QString, asked);
        QFETCH(QString, found);
        QCOMPARE(QString::fromStdString(resolvePathIgnoringCase(kClient + asked.toStdString())),
                 QString::fromStdString(kClient) + found);
    }

    // Having both "ab/" and "AB/" is only possible where the file system itself tells case apart.
    void relativeAndAmbiguousNames()
    {
        QTemporaryDir root;
        makeTree(root, {"ab/", "AB/", "\xc3\x84rger/x.txt"});
        const std::string base = root.path().toStdString() + "/";
        // Two entries differ only in case: an exact name wins, another spelling finds neither.
        QCOMPARE(resolvePathIgnoringCase(base + "AB"), base + "AB");
        // "Ab" matches both entries when case is ignored, so it is returned as asked rather than
        // picking one of them.
        QCOMPARE(resolvePathIgnoringCase(base + "Ab"), base + "Ab");
        // Letters beyond ASCII.
        QCOMPARE(resolvePathIgnoringCase(base + "\xc3\xa4RGER/X.TXT"), base + "\xc3\x84rger/x.txt");

        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(root.path()));
        // A relative name is resolved against the working folder and comes back still relative.
        const std::string relative = resolvePathIgnoringCase("\xc3\xa4rger/");
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(relative, std::string("\xc3\x84rger/"));
    }

    void comparesNamesWithoutRegardToCase_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        // The order column is the sign of the comparison: -1 if a sorts first, 0 if the names are
        // equal ignoring case, and 1 if a sorts after b.
        QTest::addColumn<int>("order");
        QTest::newRow("ASCII") << QByteArray("macros.TXT") << QByteArray("Macros.txt") << 0;
        QTest::newRow("umlaut") << QByteArray("\xc3\xa4") << QByteArray("\xc3\x84") << 0;
        QTest::newRow("prefix first") << QByteArray("ab") << QByteArray("ABC") << -1;
        QTest::newRow("letters before") << QByteArray("b") << QByteArray("A") << 1;
        // In ASCII, '_' lies between 'Z' and 'z'. Sorting it after "z" is consistent with letters
        // being folded to upper case before comparing.
        QTest::newRow("underscore after letters") << QByteArray("_") << QByteArray("z") << 1;
        QTest::newRow("invalid bytes differ") << QByteArray("\xff") << QByteArray("\xfe") << 1;
        // Byte sequences that are no valid UTF-8 compare as their bytes, after every character:
        // an over-long form of a letter never equals the letter.
        QTest::newRow("over-long B") << QByteArray("\xe0\x81\x82ob") << QByteArray("Bob") << 1;
        QTest::newRow("over-long b, four bytes") << QByteArray("\xf0\x80\x81\xa2ob") << QByteArray("BOB") << 1;
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x82\x80") << QByteArray("\x80") << 1;
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("\xee\x80\x80") << 1;
        QTest::newRow("same invalid bytes") << QByteArray("\xe0\x81\x82ob") << QByteArray("\xe0\x81\x82OB") << 0;
        // The highest valid character still sorts before an invalid sequence, in keeping with
        // invalid bytes coming after every character.
        QTest::newRow("highest character") << QByteArray("\xf4\x8f\xbf\xbf") << QByteArray("\xf4\x90") << -1;
    }

    // A name that is no valid UTF-8 finds no folder through an over-long form of its letters.
    void invalidNamesFindNoFolder_data()
    {
        QTest::addColumn<QByteArray>("asked");
        QTest::newRow("over-long B") << QByteArray("Desktop/acct1/ShardA/\xe0\x81\x82ob/macros.txt");
        QTest::newRow("over-long b") << QByteArray("Desktop/acct1/ShardA/\xe0\x81\xa2ob/macros.txt");
        QTest::newRow("four-byte over-long B") << QByteArray("Desktop/acct1/ShardA/\xf0\x80\x81\x82ob/macros.txt");
    }

    void invalidNamesFindNoFolder()
    {
        // QByteArray keeps invalid sequences byte for byte, which a conversion through QString
        // would not. The result must equal the asked path unchanged.
        QFETCH(QByteArray, asked);
        QCOMPARE(QByteArray::fromStdString(resolvePathIgnoringCase(kClient + asked.toStdString())),
                 QByteArray::fromStdString(kClient) + asked);
        // The same path spelled validly finds the folder.
        QCOMPARE(resolvePathIgnoringCase(kClient + "desktop/acct1/sharda/BOB/macros.txt"),
                 kClient + "Desktop/acct1/ShardA/Bob/macros.txt");
    }

    void comparesNamesWithoutRegardToCase()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(int, order);
        const int result = compareNamesIgnoringCase(a.toStdString(), b.toStdString());
        // Reducing the result to its sign lets the comparator return any magnitude. A result of 7,
        // for example, gives 1 - 0 = 1.
        QCOMPARE((result > 0) - (result < 0), order);
        // The sort keys give the same order.
        const int byKeys = nameSortKey(a.toStdString()).compare(nameSortKey(b.toStdString()));
        QCOMPARE((byKeys > 0) - (byKeys < 0), order);
    }
};

// The slots are run without creating an application object, since the tests use only QDir and the
// file system.
QTEST_APPLESS_MAIN(TestFolderListing)
#include "tst_folderlisting.moc"
