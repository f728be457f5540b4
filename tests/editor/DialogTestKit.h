#pragma once
// What the tests of the macro dialog, the command builder and the spell book share: the windows
// created as the program creates them, and real clicks on their controls.

#include "components/HotTrackButton.h"
#include "editor/MainWindow.h"
#include "editor/CommandBuilder.h"
#include "editor/SpellBook.h"
#include "editor/CustomCommandDialog.h"
#include "editor/MacroDialog.h"
#include "platform/AppFolders.h"
#include "support/UserFolders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The main window and the windows it creates, made as the program makes them; the description
// files come from `programFolder` + "desc/". One kit lives at a time: the functions after the class
// reach its windows, so that helpers and answerers need not carry the kit around.
class DialogKit {
public:
    explicit DialogKit(const QString& programFolder)
    {
        QApplication::setApplicationName("HalvornWizard");
        setProgramFolder(programFolder);
        MainWindow::setSplashAutoStart(false);
        window = std::make_unique<MainWindow>();
        current() = this;
    }
    ~DialogKit()
    {
        current() = nullptr;
        setProgramFolder(QString());
    }
    DialogKit(const DialogKit&) = delete;
    DialogKit& operator=(const DialogKit&) = delete;

    static DialogKit*& current()
    {
        static DialogKit* kit = nullptr;
        return kit;
    }

    // Whatever the windows write goes below a temporary folder, never into the user's own.
    TemporaryUserFolders userFolders;
    std::unique_ptr<MainWindow> window;
};

inline MainWindow* mainWindow()
{
    return DialogKit::current()->window.get();
}
inline SpellBook* spellBook()
{
    return mainWindow()->spellBook();
}
inline MacroDialog* macroDialog()
{
    return mainWindow()->macroDialog();
}
inline CommandBuilder* commandBuilder()
{
    return mainWindow()->commandBuilder();
}
inline CustomCommandDialog* customCommandDialog()
{
    return mainWindow()->customCommandDialog();
}

// A left click on a dialog button, a check box or a radio button (on its indicator).
inline void click(QWidget* control)
{
    const bool box = qobject_cast<QAbstractButton*>(control) != nullptr;
    QTest::mouseClick(control, Qt::LeftButton, {}, box ? QPoint(5, control->height() / 2) : QPoint());
}

inline void click(QWidget* form, const char* objectName)
{
    auto* control = form->findChild<QWidget*>(QString::fromLatin1(objectName));
    QVERIFY2(control, objectName);
    click(control);
}

inline QPoint rowCentre(QListWidget* list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

inline void clickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, row));
}

// A double-click as the window system delivers it: press, release, double-click, release.
inline void doubleClickRow(QListWidget* list, int row)
{
    const QPoint at = rowCentre(list, row);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

inline QStringList listedLines(QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

// The row of the selected entry, -1 when none is selected.
inline int selectedRow(QListWidget* list)
{
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// A modal window as a test names it: a message box by its text, any other window by its name.
inline QString describe(QWidget* window)
{
    if (auto* box = qobject_cast<QMessageBox*>(window))
        return box->text();
    return window->objectName();
}

// The builder's argument box: "hidden", "text:<its text>" or "list <entries>:<selected entry>".
inline QString boxState(CommandBuilder* builder)
{
    QComboBox* box = builder->argumentBox;
    if (box->isHidden())
        return "hidden";
    if (box->isEditable())
        return "text:" + box->currentText();
    return QString("list %1:%2").arg(box->count()).arg(box->currentText());
}

// Runs `action` and lists the modal windows that opened while it ran, each as `describe` gives
// it when it opens, and closes each at once (a dialog as if cancelled). Steps that must open
// nothing expect an empty list; a wrong step shows up as a failed comparison instead of a test
// that waits for ever.
inline QStringList modalsDuring(const std::function<void()>& action,
                                const std::function<QString(QWidget*)>& describe = describe)
{
    QStringList opened;
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&opened, &describe, before] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before) {
            opened << describe(modal);
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        }
    });
    watcher.start();
    action();
    watcher.stop();
    return opened;
}
