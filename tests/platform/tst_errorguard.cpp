// The guard around every event handler and the plain message box.

#include "core/IoError.h"
#include "platform/Dialogs.h"
#include "platform/ErrorGuard.h"
#include "support/ModalAnswerer.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

// Runs a handler through the error guard and checks that an IoError thrown inside it stops the
// handler at the throw and shows one message box. That box has the application's name as its
// caption and a single button. answerNextMessageBox records and answers the next message box into
// a MessageBoxSeen, so it is set up before the code that shows the box. connectGuarded gives a
// signal's member slot the same guard, and showMessage shows a plain box with no icon.
class TestErrorGuard : public QObject {
    Q_OBJECT

private slots:
    // Every box takes its caption from the application name, so the name is set once before all
    // cases.
    void initTestCase() { QApplication::setApplicationName("Halvorn Wizard"); }

    void anErrorEndsTheHandlerAndShowsTheErrorBox()
    {
        MessageBoxSeen seen;
        answerNextMessageBox(&seen);
        QStringList steps;
        runGuarded([&] {
            steps << "before";
            throwIoError("Cannot open file", "/x/macros.txt", ENOENT);
            steps << "after";
        });
        QCOMPARE(steps, QStringList{"before"});
        QVERIFY(seen.shown);
        QCOMPARE(seen.caption, QString("Halvorn Wizard"));
        // The text is the message, then the path in quotes, then the system's description of the
        // errno value (ENOENT here).
        QCOMPARE(seen.text, QString("Cannot open file \"/x/macros.txt\": No such file or directory"));
        QCOMPARE(seen.buttonCount, 1);
    }

    void aHandlerWithoutErrorShowsNothing()
    {
        bool ran = false;
        runGuarded([&] { ran = true; });
        QVERIFY(ran);
        // A handler that ends normally leaves no modal widget behind.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void connectGuardedRunsTheHandlerGuarded()
    {
        struct Receiver : QObject {
            int calls = 0;
            void click()
            {
                ++calls;
                // An IoError made without a path shows its message alone as the box's text.
                throw IoError("broken");
            }
        } receiver;
        QPushButton button;
        connectGuarded(&button, &QPushButton::clicked, &receiver, &Receiver::click);
        MessageBoxSeen seen;
        answerNextMessageBox(&seen);
        button.click();
        QCOMPARE(receiver.calls, 1);
        QCOMPARE(seen.text, QString("broken"));
    }

    void plainMessageHasTitleTextNoIconOneButton()
    {
        MessageBoxSeen seen;
        answerNextMessageBox(&seen);
        showMessage("Only 10 commands per Macro allowed!");
        QCOMPARE(seen.caption, QString("Halvorn Wizard"));
        QCOMPARE(seen.text, QString("Only 10 commands per Macro allowed!"));
        QVERIFY(!seen.hasIcon);
        QCOMPARE(seen.buttonCount, 1);
    }
};

QTEST_MAIN(TestErrorGuard)
#include "tst_errorguard.moc"
