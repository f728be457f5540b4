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
#include <QWindow>
#include <QTimer>

#include <optional>
#include <utility>

namespace {

// The Motif hints' bits that the tests compare.
constexpr unsigned long kFunctionsAndDecorations = 3;
constexpr unsigned long kMove = 4;
constexpr unsigned long kMinimizeFunction = 8;
constexpr unsigned long kBorderAndTitle = 2 | 8;
constexpr unsigned long kMinimizeButton = 32;

// How long a dialog may take to be framed and closed by the window manager.
constexpr int kCloseLimitMs = 10000;

// How long the window manager and the program may take to settle a window's frame.
constexpr int kSettleLimitMs = 10000;

// Whether the window manager has put `window` in its frame.
bool framed(const QWidget* window)
{
    return window->isVisible() && window->frameGeometry() != window->geometry();
}

// A settings file with the main window's frame at `main` and the templates window's at
// `templates`, shown.
QByteArray frameSettings(const QRect& main, const QRect& templates)
{
    const auto number = [](int value) { return QByteArray::number(value); };
    return "XPos=" + number(main.x()) + "\r\nYPos=" + number(main.y()) + "\r\nWidth=" + number(main.width())
        + "\r\nHeight=" + number(main.height())
        + "\r\nCol1=85\r\nCol2=90\r\nCol3=90\r\nCol4=90\r\nCol5=90\r\nCol6=90\r\nCol7=90\r\nCol8=90\r\n"
          "Col9=90\r\nCol10=90\r\ntempltop="
        + number(templates.y()) + "\r\ntemplleft=" + number(templates.x()) + "\r\ntemplwidth="
        + number(templates.width()) + "\r\ntemplheight=" + number(templates.height()) + "\r\ntemplvis=TRUE\r\n";
}

QByteArray placeSettings(int left, int top)
{
    return frameSettings({left, top, 600, 400}, {500, 60, 300, 400});
}

// The number that the settings file stores for `key`; none when it has no line for the key.
std::optional<int> settingValue(const QString& file, const char* key)
{
    const QRegularExpression line(QStringLiteral("(?m)^%1=(-?\\d+)\r$").arg(QLatin1String(key)));
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(readFile(file)));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

// How the settings file differs from the frames `main` and `templates`: a line for each key that
// it lacks or that holds another number; empty when it stores them.
QString storedFramesDiffer(const QString& file, const QRect& main, const QRect& templates)
{
    const std::pair<const char*, int> expected[] = {
        {"XPos", main.x()},         {"YPos", main.y()},        {"Width", main.width()},
        {"Height", main.height()},  {"templleft", templates.x()}, {"templtop", templates.y()},
        {"templwidth", templates.width()}, {"templheight", templates.height()}};
    QStringList differences;
    for (const auto& [key, value] : expected) {
        const std::optional<int> stored = settingValue(file, key);
        if (!stored)
            differences << QStringLiteral("no line for %1 (expected %2)").arg(QLatin1String(key)).arg(value);
        else if (*stored != value)
            differences << QStringLiteral("%1=%2, expected %3").arg(QLatin1String(key)).arg(*stored).arg(value);
    }
    return differences.join(QStringLiteral("; "));
}

QString describe(const QRect& rect)
{
    return QStringLiteral("%1, %2, %3 x %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// How the frame of `window` differs from `expected` as the X server has it and as the program
// has learnt it; empty when both have `expected`. The program learns a frame a moment after the
// X server has it, and a user's close comes later still.
QString frameDiffers(const QWidget* window, const QRect& expected)
{
    const QRect server = WindowManagerSession::frame(window);
    const QRect learnt = window->windowHandle()->frameGeometry();
    if (server == expected && learnt == expected)
        return {};
    return QStringLiteral("frame %1 on the X server, %2 in the program, expected %3")
        .arg(describe(server), describe(learnt), describe(expected));
}

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// How far the centre of `window`'s frame lies from the centre of the screen, as the X server has
// the frame. The program's own record passes through other places for a moment while the window
// manager takes the window into its frame.
QPoint offCentre(const QWidget* window)
{
    return WindowManagerSession::frame(window).center() - available().center();
}

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT

private slots:
    // Started and closed without being moved or resized, the windows' frames come back where they
    // were left and of the sizes they had, start after start: the settings hold the frames' places
    // and sizes. Without a settings file the frames have the layouts' places and sizes. A title
    // bar that would lie above the screen comes onto it.
    void windowsComeBackWhereTheyWereLeft_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QRect>("templates");
        const QRect templates(500, 60, 300, 400);
        QTest::newRow("inside the screen") << placeSettings(202, 192) << QRect(202, 192, 600, 400) << templates;
        QTest::newRow("at the screen's corner") << placeSettings(0, 0) << QRect(0, 0, 600, 400) << templates;
        QTest::newRow("partly left of the screen") << placeSettings(-40, 50) << QRect(-40, 50, 600, 400) << templates;
        QTest::newRow("title bar above the screen")
            << placeSettings(300, -15) << QRect(available().topLeft(), QSize(600, 400)) << templates;
        const QRect main(102, 142, 553, 430);
        const QRect tall(654, 137, 237, 543);
        QTest::newRow("other sizes") << frameSettings(main, tall) << main << tall;
        QTest::newRow("without a settings file")
            << QByteArray() << DesignScale::rect(128, 178, 691, 537) << DesignScale::rect(817, 171, 237, 543);
    }

    void windowsComeBackWhereTheyWereLeft()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QRect, main);
        QFETCH(QRect, templates);
        MainWindowKit kit;
        if (!settings.isEmpty())
            writeFile(kit.settingsFile(), settings);
        for (int start = 1; start <= 3; ++start) {
            if (start > 1)
                kit.window = std::make_unique<MainWindow>();
            MainWindow& w = *kit.window;
            w.show();
            // Without a settings file the templates window is hidden at first.
            if (!w.templatesWindow()->isVisible())
                w.showTemplates();
            QTRY_VERIFY(framed(&w));
            QTRY_VERIFY(framed(w.templatesWindow()));
            QTRY_VERIFY2_WITH_TIMEOUT(frameDiffers(&w, main).isEmpty(), qPrintable(frameDiffers(&w, main)),
                                      kSettleLimitMs);
            QTRY_VERIFY2_WITH_TIMEOUT(frameDiffers(w.templatesWindow(), templates).isEmpty(),
                                      qPrintable(frameDiffers(w.templatesWindow(), templates)), kSettleLimitMs);
            w.close();
            const QString differences = storedFramesDiffer(kit.settingsFile(), main, templates);
            QVERIFY2(differences.isEmpty(), qPrintable(QStringLiteral("start %1: %2").arg(start).arg(differences)));
        }
    }

    // A window closed maximised stores its maximised frame, and comes back unmaximised in that
    // place and size, wholly on the screen, start after start.
    void maximisedWindowComesBackWhole()
    {
        MainWindowKit kit;
        writeFile(kit.settingsFile(), placeSettings(202, 192));
        kit.window->show();
        QTRY_VERIFY(framed(kit.window.get()));
        kit.window->showMaximized();
        QTRY_VERIFY(kit.window->isMaximized());
        QTRY_VERIFY_WITH_TIMEOUT(WindowManagerSession::frame(kit.window.get()).width() >= available().width(),
                                 kSettleLimitMs);
        const QRect maximised = WindowManagerSession::frame(kit.window.get());
        const QRect templates(500, 60, 300, 400);
        QTRY_VERIFY2_WITH_TIMEOUT(frameDiffers(kit.window.get(), maximised).isEmpty(),
                                  qPrintable(frameDiffers(kit.window.get(), maximised)), kSettleLimitMs);
        kit.window->close();
        QString differences = storedFramesDiffer(kit.settingsFile(), maximised, templates);
        QVERIFY2(differences.isEmpty(), qPrintable(differences));

        for (int start = 2; start <= 3; ++start) {
            kit.window = std::make_unique<MainWindow>();
            MainWindow& w = *kit.window;
            w.show();
            QTRY_VERIFY(framed(&w));
            QVERIFY(!w.isMaximized());
            QTRY_VERIFY2_WITH_TIMEOUT(frameDiffers(&w, maximised).isEmpty(), qPrintable(frameDiffers(&w, maximised)),
                                      kSettleLimitMs);
            QVERIFY(available().contains(WindowManagerSession::frame(&w)));
            QVERIFY(w.geometry().top() > available().top());
            w.close();
            differences = storedFramesDiffer(kit.settingsFile(), maximised, templates);
            QVERIFY2(differences.isEmpty(), qPrintable(QStringLiteral("start %1: %2").arg(start).arg(differences)));
        }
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

    // The about box's frame stands at its layout's place and ends 12 pixels right of the
    // "Kontakt" box, at every showing.
    void aboutBoxOpensAtItsPlace()
    {
        MainWindowKit kit;
        kit.window->show();
        QTRY_VERIFY(framed(kit.window.get()));
        AboutBox* about = kit.window->aboutBox();
        const auto* contact = about->findChild<QWidget*>(QStringLiteral("contactBox"));
        QVERIFY(contact != nullptr);
        for (int showing = 1; showing <= 2; ++showing) {
            kit.window->aboutAction->trigger();
            QTRY_VERIFY(framed(about));
            QTRY_COMPARE(about->frameGeometry().topLeft(), QPoint(DesignScale::px(353), DesignScale::px(325)));
            QTRY_COMPARE_WITH_TIMEOUT(WindowManagerSession::frame(about).width(), contact->geometry().right() + 1 + 12,
                                      kSettleLimitMs);
            about->hide();
        }
    }

    // The save prompt's frame ends 10 pixels right of the bevel and is centred on the screen, the
    // same at its first showing in a run as later.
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
                QTRY_COMPARE_WITH_TIMEOUT(WindowManagerSession::frame(prompt).width(),
                                          prompt->bevel->geometry().right() + 1 + DesignScale::px(10), kSettleLimitMs);
                frames << WindowManagerSession::frame(prompt);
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
            QTRY_VERIFY2_WITH_TIMEOUT(!window->isVisible(),
                                      qPrintable(QStringLiteral("the box was still shown %1 ms after the close "
                                                                "request: the window manager did not close it")
                                                     .arg(kCloseLimitMs)),
                                      kCloseLimitMs);
            return;
        }
        answerNextModal([&](QWidget*) {
            QTRY_VERIFY(framed(window));
            QCOMPARE(WindowManagerSession::motifHints(window), expected);
            WindowManagerSession::requestClose(window);
        });
        if (dialog == "macroDialog")
            kit.window->macroDialog()->loadMacro(0);
        // A window manager that does not close the dialog would leave exec() waiting for ever.
        bool ended = true;
        QTimer limit;
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, window, [&ended, window] {
            ended = false;
            window->done(QDialog::Rejected);
        });
        limit.start(kCloseLimitMs);
        const int result = window->exec();
        QVERIFY2(ended, qPrintable(QStringLiteral("the dialog did not end within %1 ms of showing: the window "
                                                  "manager did not close it on the close request")
                                       .arg(kCloseLimitMs)));
        QCOMPARE(result, closeResult);
    }
};

HLVN_TEST_MAIN_WITH_WINDOW_MANAGER(TestWindowManager)
#include "tst_windowmanager.moc"
