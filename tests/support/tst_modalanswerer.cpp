// The modal answerer: a check that fails inside an answer fails that test, closes the window that
// the answer left open, and the test program goes on to its next test; an answer never reaches a
// later test's window. The faulty tests run in a child process of this program, whose output and
// end are read here.

#include "support/ModalAnswerer.h"

#include <QApplication>
#include <QDialog>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr char FaultyAnswersArgument[] = "--faulty-answers";

} // namespace

// Tests as a faulty test is written, run in the child process.
class FaultyAnswers : public QObject {
    Q_OBJECT

private slots:
    // The check returns from the answer and leaves the dialog open.
    void aCheckFailsInsideTheAnswer()
    {
        QDialog dialog;
        answerNextModal([](QWidget* modal) { QVERIFY(modal == nullptr); });
        dialog.exec();
    }

    // The test ends before its dialog opens; its answer refers to a local of the test.
    void theTestFailsBeforeItsDialogOpens()
    {
        bool answered = false;
        answerNextModal([&answered](QWidget* modal) {
            answered = true;
            qobject_cast<QDialog*>(modal)->accept();
        });
        QFAIL("the test fails before its dialog opens");
    }

    void theNextTestAnswersItsOwnDialog()
    {
        QDialog dialog;
        bool answered = false;
        answerNextModal([&answered](QWidget* modal) {
            answered = true;
            qobject_cast<QDialog*>(modal)->reject();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(answered);
    }
};

class TestModalAnswerer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A test that waits for ever ends after 20 seconds.
        environment.insert("QTEST_FUNCTION_TIMEOUT", "20000");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(FaultyAnswersArgument)});
        QVERIFY(child.waitForStarted());
        if (!child.waitForFinished(60000)) {
            child.kill();
            child.waitForFinished();
        }
        output_ = QString::fromLocal8Bit(child.readAllStandardOutput());
        crashed_ = child.exitStatus() != QProcess::NormalExit;
        exitCode_ = child.exitCode();
        static const QRegularExpression verdict(QStringLiteral("^(PASS|FAIL!) +: FaultyAnswers::(\\w+)\\(\\)"),
                                                QRegularExpression::MultilineOption);
        for (auto match = verdict.globalMatch(output_); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            verdicts_[found.captured(2)] = found.captured(1);
        }
    }

    void theFaultyTestsRunToTheEnd()
    {
        QVERIFY2(!crashed_, qPrintable(output_));
        QCOMPARE(exitCode_, 2);
    }

    void eachTestHasItsOwnVerdict_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("a check fails inside the answer") << "aCheckFailsInsideTheAnswer" << "FAIL!";
        QTest::newRow("the test fails before its dialog opens") << "theTestFailsBeforeItsDialogOpens" << "FAIL!";
        QTest::newRow("the next test answers its own dialog") << "theNextTestAnswersItsOwnDialog" << "PASS";
    }

    void eachTestHasItsOwnVerdict()
    {
        QFETCH(QString, function);
        QFETCH(QString, verdict);
        QVERIFY2(verdicts_.value(function) == verdict, qPrintable(output_));
    }

private:
    QString output_;
    bool crashed_ = true;
    int exitCode_ = -1;
    QMap<QString, QString> verdicts_;
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], FaultyAnswersArgument) == 0) {
        FaultyAnswers faulty;
        return QTest::qExec(&faulty, 1, argv);
    }
    TestModalAnswerer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_modalanswerer.moc"
