#pragma once

// A main window and its save prompt as the program creates them, with the user's folders for the
// program in a temporary folder, the save prompt answered by a chosen button, and the file dialogs
// answered from a script. Shared by the main window's tests.

#include "components/HotTrackButton.h"
#include "components/KeyCaptureBox.h"
#include "editor/MainWindow.h"
#include "editor/SavePrompt.h"
#include "platform/FileDialogs.h"
#include "platform/FileName.h"
#include "platform/AppFolders.h"
#include "platform/FileSizeSignal.h"
#include "support/ModalAnswerer.h"
#include "support/TemporaryFolder.h"
#include "support/UserFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>
#include <optional>

// The client folder of the fixtures, ending in "/".
inline QString fixtureClient()
{
    return QStringLiteral(HLVN_FIXTURES_DIR "/client/");
}

// A path the window keeps as bytes, as text to compare: for paths that are UTF-8.
inline QString text(const std::string& path)
{
    return QString::fromStdString(path);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the file, making its folder first when needed.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

inline QStringList entries(const QComboBox* box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

inline QStringList rowCaptions(const QTreeWidget* list)
{
    QStringList captions;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        captions << list->topLevelItem(i)->text(0);
    return captions;
}

// Answers the next showing of the hotkey dialog with a key and its ticks and presses OK; when OK
// refuses the hotkey (its message goes into `refusal`), presses Cancel.
inline void answerHotkeyDialog(HotkeyDialog* dialog, const QString& key, bool ctrl, bool alt, bool shift,
                               MessageBoxSeen* refusal = nullptr)
{
    answerNextModal([=](QWidget*) {
        dialog->keyBox->keyName = key;
        dialog->ctrlCheck->setChecked(ctrl);
        dialog->altCheck->setChecked(alt);
        dialog->shiftCheck->setChecked(shift);
        if (refusal)
            answerNextMessageBox(refusal);
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
        if (dialog->isVisible())
            QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
    });
}

// One file dialog as the program set it up when it ran.
struct DialogSeen {
    FileDialog::Kind kind;
    QString title;
    QString initialDir;
    QString fileName; // the name offered
};

// The file that a dialog set up as `dialog` gives when the user confirms what it offers: the name
// offered, in the folder where Qt's dialog opens (above the first name that is not UTF-8, the
// working folder in place of a folder that is not there); nothing without a name.
inline std::optional<QString> offeredFile(const FileDialog& dialog)
{
    if (dialog.fileName.isEmpty())
        return std::nullopt;
    const QString folder = FileName::reachableByQt(dialog.initialDir);
    return (QFileInfo(folder).isDir() ? folder : QDir::currentPath() + "/") + dialog.fileName;
}

class MainWindowKit : public QObject {
public:
    MainWindowKit()
    {
        // What the program's main block sets for its process before the windows. Set again for
        // each kit, so that it holds after a test that changed it.
        catchFileSizeSignal();
        QApplication::setApplicationName("HalvornWizard");
        QApplication::setQuitOnLastWindowClosed(false);
        MainWindow::setSplashAutoStart(false);
        window = std::make_unique<MainWindow>();
        window->savePrompt()->installEventFilter(this);
        setFileDialogAnswer([this](const FileDialog& dialog) -> std::optional<QString> {
            dialogs.push_back({dialog.kind(), dialog.title(), text(dialog.initialDir), dialog.fileName});
            if (fileAnswers.empty())
                return std::nullopt;
            const QString answer = fileAnswers.takeFirst();
            if (answer.isEmpty())
                return std::nullopt;
            if (answer == asOffered)
                return offeredFile(dialog);
            return answer;
        });
        // A message box that no answerer took within a moment was not expected: it is noted and
        // closed, so that the test fails instead of waiting for ever.
        watchdog.setInterval(100);
        connect(&watchdog, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && box == lastBox) {
                unexpectedMessages << box->text();
                box->done(QMessageBox::Ok);
                box = nullptr;
            }
            lastBox = box;
        });
        watchdog.start();
    }

    // Fails the running test when a prompt or a message box showed that it did not expect.
    ~MainWindowKit() override
    {
        QCOMPARE(unexpectedPrompts, 0);
        QVERIFY2(unexpectedMessages.isEmpty(), qPrintable(unexpectedMessages.join(" | ")));
        setFileDialogAnswer({});
        window.reset();
    }

    // A file in a temporary folder of the test's own, for macro files opened and saved.
    QString file(const QString& name) const { return workDir.path() + "/" + name; }

    // The settings file and the templates folder (without its trailing "/") where the program
    // keeps them, below the temporary user folders.
    static QString settingsFile() { return settingsFilePath(); }
    static QString templatesPath() { return templatesFolder().chopped(1); }

    // Shows the window, then points it at the client folder of the fixtures as the preferences'
    // OK does.
    void showWithClient(bool multiAccounts = true)
    {
        window->show();
        window->clientFolder = fixtureClient().toStdString();
        window->multipleAccounts = multiAccounts;
        window->fillAccounts();
    }

    // The user selects the macro list's row with this caption.
    void select(const QString& caption)
    {
        const QList<QTreeWidgetItem*> rows = window->macroList->findItems(caption, Qt::MatchExactly, 0);
        QCOMPARE(rows.size(), 1);
        window->macroList->setCurrentItem(rows.first());
    }

    // The user picks entry `index` of a box.
    static void choose(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    TemporaryUserFolders userFolders;
    TemporaryFolder workDir;
    std::unique_ptr<MainWindow> window;

    // The button the next save prompts are answered with: 1 Yes, 2 No, 3 Cancel. A prompt that
    // shows while this is 0 was not expected: it is counted and answered with Cancel.
    int promptAnswer = 0;
    int promptsShown = 0;
    int unexpectedPrompts = 0;

    // Answers of the next file dialogs, in order: a file name, asOffered for what the dialog offers
    // (offeredFile), or an empty text for Cancel. A dialog run when none is left is cancelled.
    QStringList fileAnswers;
    static inline const QString asOffered = QStringLiteral("<as offered>");
    QList<DialogSeen> dialogs;

    QStringList unexpectedMessages;

private:
    QTimer watchdog;
    QPointer<QMessageBox> lastBox;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == window->savePrompt()) {
            ++promptsShown;
            int button = promptAnswer;
            if (button == 0) {
                ++unexpectedPrompts;
                button = 3;
            }
            QPointer<SavePrompt> prompt = window->savePrompt();
            QTimer::singleShot(0, prompt, [prompt, button] {
                const char* names[] = {"yesButton", "noButton", "cancelButton"};
                auto* target = prompt->findChild<HotTrackButton*>(names[button - 1]);
                QTest::mouseClick(target, Qt::LeftButton);
            });
        }
        return QObject::eventFilter(watched, event);
    }
};
