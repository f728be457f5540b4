// The windows under a window manager (openbox on an X server of the test's own), where a window's
// frame and its inside differ: places kept in the settings are those of the frames, the dialogs
// open where their layouts put their frames, and their title bars are asked for as laid out.

#include "MainWindowTestKit.h"

#include "platform/DesignScale.h"
#include "platform/ModalResult.h"
#include "support/ModalAnswerer.h"
#include "support/WindowManagerSession.h"

#include <QRegularExpression>
#include <QScreen>

namespace {

// The Motif hints' bits that the tests compare.
constexpr unsigned long kFunctionsAndDecorations = 3;
constexpr unsigned long kMove = 4;
constexpr unsigned long kMinimizeFunction = 8;
constexpr unsigned long kBorderAndTitle = 2 | 8;
constexpr unsigned long kMinimizeButton = 32;

// Whether the window manager has put `window` in its frame.
bool framed(const QWidget* window)
{
    return window->isVisible() && window->frameGeometry() != window->geometry();
}

QByteArray placeSettings(int left, int top)
{
    return "XPos=" + QByteArray::number(left) + "\r\nYPos=" + QByteArray::number(top)
        + "\r\nWidth=600\r\nHeight=400\r\nCol1=85\r\nCol2=90\r\nCol3=90\r\nCol4=90\r\nCol5=90\r\nCol6=90\r\n"
          "Col7=90\r\nCol8=90\r\nCol9=90\r\nCol10=90\r\ntempltop=60\r\ntemplleft=500\r\ntemplwidth=300\r\ntemplheight=400\r\n"
          "templvis=TRUE\r\n";
}

int settingValue(const QString& file, const char* key)
{
    const QRegularExpression line(QStringLiteral("(?m)^%1=(-?\\d+)\r$").arg(QLatin1String(key)));
    return line.match(QString::fromLatin1(readFile(file))).captured(1).toInt();
}

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// How far the centre of `window`'s frame lies from the centre of the screen.
QPoint offCentre(const QWidget* window)
{
    return window->frameGeometry().center() - available().center();
}

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT

private slots:
    // Started and closed without being moved, the windows leave their places and sizes as they
    // were, start after start; a title bar that would lie above the screen comes onto it.
    void windowsComeBackWhereTheyWereLeft_data()
    {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QPoint>("shown");
        QTest::newRow("inside the screen") << QPoint(202, 192) << QPoint(202, 192);
        QTest::newRow("at the screen's corner") << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("partly left of the screen") << QPoint(-40, 50) << QPoint(-40, 50);
        QTest::newRow("title bar above the screen") << QPoint(300, -15) << available().topLeft();
    }

    void windowsComeBackWhereTheyWereLeft()
    {
        QFETCH(QPoint, stored);
        QFETCH(QPoint, shown);
        MainWindowKit kit;
        writeFile(kit.settingsFile(), placeSettings(stored.x(), stored.y()));
        for (int start = 1; start <= 3; ++start) {
            if (start > 1)
                kit.window = std::make_unique<MainWindow>();
            MainWindow& w = *kit.window;
            w.show();
            QTRY_VERIFY(framed(&w));
            QTRY_VERIFY(framed(w.templatesWindow()));
            QTRY_COMPARE(w.frameGeometry().topLeft(), shown);
            QCOMPARE(w.size(), QSize(600, 400));
            QTRY_COMPARE(w.templatesWindow()->frameGeometry().topLeft(), QPoint(500, 60));
            QCOMPARE(w.templatesWindow()->size(), QSize(300, 400));
            w.close();
            QCOMPARE(settingValue(kit.settingsFile(), "XPos"), shown.x());
            QCOMPARE(settingValue(kit.settingsFile(), "YPos"), shown.y());
            QCOMPARE(settingValue(kit.settingsFile(), "Width"), 600);
            QCOMPARE(settingValue(kit.settingsFile(), "Height"), 400);
            QCOMPARE(settingValue(kit.settingsFile(), "templleft"), 500);
            QCOMPARE(settingValue(kit.settingsFile(), "templtop"), 60);
        }
    }

    // A window closed maximised comes back unmaximised, its title bar on the screen.
    void maximisedWindowComesBackWithItsTitleBar()
    {
        MainWindowKit kit;
        writeFile(kit.settingsFile(), placeSettings(202, 192));
        kit.window->show();
        QTRY_VERIFY(framed(kit.window.get()));
        kit.window->showMaximized();
        QTRY_VERIFY(kit.window->isMaximized());
        QTRY_VERIFY(kit.window->frameGeometry().width() >= available().width());
        kit.window->close();

        kit.window = std::make_unique<MainWindow>();
        kit.window->show();
        QTRY_VERIFY(framed(kit.window.get()));
        QVERIFY(!kit.window->isMaximized());
        QTRY_VERIFY2(available().contains(kit.window->frameGeometry().topLeft()),
                     qPrintable(QStringLiteral("frame at %1, %2")
                                    .arg(kit.window->frameGeometry().x())
                                    .arg(kit.window->frameGeometry().y())));
        QTRY_VERIFY(kit.window->geometry().top() > available().top());
    }

    // View, Templates brings a minimised templates window back and makes it the active window.
    void minimisedTemplatesWindowComesBack()
    {
        MainWindowKit kit;
        kit.window->show();
        QTRY_VERIFY(framed(kit.window.get()));
        TemplatesWindow* templates = kit.window->templatesWindow();
        kit.window->showTemplates();
        QTRY_VERIFY(framed(templates));
        templates->showMinimized();
        QTRY_VERIFY(templates->isMinimized());
        QTRY_VERIFY(!templates->isActiveWindow());

        kit.window->templatesAction->trigger();
        QTRY_VERIFY(!templates->isMinimized());
        QTRY_VERIFY(templates->isActiveWindow());
    }

    // The about box's frame stands at its layout's place, at every showing.
    void aboutBoxOpensAtItsPlace()
    {
        MainWindowKit kit;
        kit.window->show();
        QTRY_VERIFY(framed(kit.window.get()));
        AboutBox* about = kit.window->aboutBox();
        for (int showing = 1; showing <= 2; ++showing) {
            kit.window->aboutAction->trigger();
            QTRY_VERIFY(framed(about));
            QTRY_COMPARE(about->frameGeometry().topLeft(), QPoint(DesignScale::px(353), DesignScale::px(325)));
            about->hide();
        }
    }

    // The save prompt's frame is centred on the screen, the same at its first showing in a run as
    // later.
    void savePromptIsCentredAlikeEachTime()
    {
        MainWindowKit kit;
        SavePrompt* prompt = kit.window->savePrompt();
        prompt->removeEventFilter(&kit);
        kit.window->show();
        QTRY_VERIFY(framed(kit.window.get()));
        QList<QRect> frames;
        for (int showing = 1; showing <= 2; ++showing) {
            answerNextModal([&](QWidget*) {
                QTRY_VERIFY(framed(prompt));
                QTRY_VERIFY2(offCentre(prompt).manhattanLength() <= 2,
                             qPrintable(QStringLiteral("%1, %2 off the centre")
                                            .arg(offCentre(prompt).x())
                                            .arg(offCentre(prompt).y())));
                frames << prompt->frameGeometry();
                QTest::mouseClick(prompt->cancelButton, Qt::LeftButton);
            });
            QCOMPARE(prompt->exec(), ModalResult::PromptCancel);
        }
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames[1], frames[0]);
    }

    // The dialogs' title bars: a border and a caption without buttons, the spell book with a
    // minimise button alone; no dialog asks for closing, resizing or a system menu. The window
    // system's close request (Alt+F4) still ends each as Cancel.
    void dialogTitleBars_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<unsigned long>("functions");
        QTest::addColumn<unsigned long>("decorations");
        QTest::addColumn<int>("closeResult");
        const unsigned long none = kBorderAndTitle;
        QTest::newRow("save prompt") << "savePrompt" << kMove << none << int(ModalResult::PromptCancel);
        QTest::newRow("macro dialog") << "macroDialog" << kMove << none << int(ModalResult::Cancel);
        QTest::newRow("command builder") << "commandBuilder" << kMove << none << int(ModalResult::Cancel);
        QTest::newRow("custom command") << "customCommandDialog" << kMove << none << int(ModalResult::Cancel);
        QTest::newRow("preferences") << "preferencesDialog" << kMove << none << int(ModalResult::Cancel);
        QTest::newRow("spell book") << "spellBook" << (kMove | kMinimizeFunction) << (none | kMinimizeButton)
                                    << int(ModalResult::Cancel);
        QTest::newRow("about box") << "aboutBox" << kMove << none << 0;
    }

    void dialogTitleBars()
    {
        QFETCH(QString, dialog);
        QFETCH(unsigned long, functions);
        QFETCH(unsigned long, decorations);
        QFETCH(int, closeResult);
        MainWindowKit kit;
        kit.window->savePrompt()->removeEventFilter(&kit);
        kit.window->show();
        QTRY_VERIFY(framed(kit.window.get()));
        auto* window = kit.window->findChild<QDialog*>(dialog);
        QVERIFY(window != nullptr);
        const std::vector<unsigned long> expected{kFunctionsAndDecorations, functions, decorations};
        if (closeResult == 0) { // modeless
            kit.window->showAbout();
            QTRY_VERIFY(framed(window));
            QCOMPARE(WindowManagerSession::motifHints(window), expected);
            WindowManagerSession::requestClose(window);
            QTRY_VERIFY(!window->isVisible());
            return;
        }
        answerNextModal([&](QWidget*) {
            QTRY_VERIFY(framed(window));
            QCOMPARE(WindowManagerSession::motifHints(window), expected);
            WindowManagerSession::requestClose(window);
        });
        if (dialog == "macroDialog")
            kit.window->macroDialog()->loadMacro(0);
        QCOMPARE(window->exec(), closeResult);
    }
};

HLVN_TEST_MAIN_WITH_WINDOW_MANAGER(TestWindowManager)
#include "tst_windowmanager.moc"
