#pragma once
// What the tests of the macro dialog, the command builder and the spell book share: the windows
// created as the program creates them, and real clicks on their controls.

#include "components/HotTrackButton.h"
#include "editor/MAin.h"
#include "editor/acommand.h"
#include "editor/castspell.h"
#include "editor/customcommand.h"
#include "editor/sMakro.h"
#include "platform/ProgramDir.h"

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

// The main window and the four dialogs, created in the program's order with their globals set;
// the description files come from `programDir` + "desc/".
class MacroDialogs {
public:
    explicit MacroDialogs(const QString& programDir)
    {
        QApplication::setApplicationName("Halvorn Wizard");
        SetProgramDir(programDir);
        HalvornWizardMain = new THalvornWizardMain;
        HLVNCastSpell = new THLVNCastSpell;
        HLVNShowMakro = new THLVNShowMakro;
        HLVNAddCommand = new THLVNAddCommand;
        HLVNCustomCommand = new THLVNCustomCommand;
    }
    ~MacroDialogs()
    {
        delete HLVNCustomCommand;
        delete HLVNAddCommand;
        delete HLVNShowMakro;
        delete HLVNCastSpell;
        delete HalvornWizardMain;
        HLVNCustomCommand = nullptr;
        HLVNAddCommand = nullptr;
        HLVNShowMakro = nullptr;
        HLVNCastSpell = nullptr;
        HalvornWizardMain = nullptr;
    }
    MacroDialogs(const MacroDialogs&) = delete;
    MacroDialogs& operator=(const MacroDialogs&) = delete;
};

// A left click on a dialog button, a check box or a radio button (on its indicator).
inline void Click(QWidget* control)
{
    const bool box = qobject_cast<QAbstractButton*>(control) != nullptr;
    QTest::mouseClick(control, Qt::LeftButton, {}, box ? QPoint(5, control->height() / 2) : QPoint());
}

inline void Click(QWidget* form, const char* objectName)
{
    auto* control = form->findChild<QWidget*>(QString::fromLatin1(objectName));
    QVERIFY2(control, objectName);
    Click(control);
}

inline QPoint RowCentre(QListWidget* list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

inline void ClickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, row));
}

// A double-click as the window system delivers it: press, release, double-click, release.
inline void DoubleClickRow(QListWidget* list, int row)
{
    const QPoint at = RowCentre(list, row);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

inline QStringList Lines(QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

// The row of the selected entry, -1 when none is selected.
inline int SelectedRow(QListWidget* list)
{
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// A modal window as a test names it: a message box by its text, any other window by its name.
inline QString Describe(QWidget* window)
{
    if (auto* box = qobject_cast<QMessageBox*>(window))
        return box->text();
    return window->objectName();
}

// The builder's argument box: "hidden", "text:<its text>" or "list <entries>:<selected entry>".
inline QString BoxState(THLVNAddCommand* builder)
{
    QComboBox* box = builder->ComboBox2;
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
inline QStringList ModalsDuring(const std::function<void()>& action,
                                const std::function<QString(QWidget*)>& describe = Describe)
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
