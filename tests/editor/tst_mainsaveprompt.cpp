// The save prompt: its layout, its three answers, and its width that follows its first line.

#include "components/HotTrackButton.h"
#include "editor/SavePrompt.h"
#include "platform/DesignScale.h"
#include "platform/TextCodec.h"
#include "support/ModalAnswerer.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace {

// Button 1 (Yes), 2 (No) or 3 (Cancel) of the prompt.
HotTrackButton* promptButton(const SavePrompt& prompt, int number)
{
    // Number 1 gives names[0], "yesButton", and 3 gives "cancelButton"; the match is by object
    // name among the prompt's children.
    const char* names[] = {"yesButton", "noButton", "cancelButton"};
    return prompt.findChild<HotTrackButton*>(names[number - 1]);
}

} // namespace

class TestMainSavePrompt : public QObject {
    Q_OBJECT

private slots:
    // layout() expects this name as the prompt's title, so it is set before any prompt is built.
    void initTestCase() { QApplication::setApplicationName("Halvorn Wizard"); }

    void layout()
    {
        SavePrompt prompt;
        QCOMPARE(prompt.windowTitle(), QString("Halvorn Wizard"));
        QVERIFY(!(prompt.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(prompt.windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(prompt.size(), DesignScale::size(379, 96));
        // Equal minimum and maximum sizes mean the prompt cannot be resized.
        QCOMPARE(prompt.minimumSize(), prompt.maximumSize());
        QCOMPARE(prompt.bevel->geometry(), DesignScale::rect(8, 8, 361, 51));
        QCOMPARE(prompt.changedLabel->pos(), QPoint(DesignScale::px(16), DesignScale::px(16)));
        QCOMPARE(prompt.questionLabel->pos(), QPoint(DesignScale::px(16), DesignScale::px(32)));
        QCOMPARE(prompt.changedLabel->text(), QString::fromUtf8("Your Macros.txt has changed and isn\u00b4t saved yet!"));
        // The acute accent must come out of TextCodec as the single byte 0xB4; "n´t" starts at
        // index 34, after "Your Macros.txt has changed and is".
        QCOMPARE(TextCodec::toBytes(prompt.changedLabel->text()).substr(34, 3), std::string("n\xb4t"));
        QCOMPARE(prompt.questionLabel->text(), QString("Would you like to Save it now?"));
        const QStringList captions{"Yes", "No", "Cancel"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(promptButton(prompt, i + 1)->caption(), captions[i]);
            // Buttons are 75 wide and start 80 apart, so they sit at 8, 88 and 168 design units
            // with a gap of 5.
            QCOMPARE(promptButton(prompt, i + 1)->geometry(), DesignScale::rect(8 + 80 * i, 64, 75, 27));
        }
    }

    void buttonsAnswer_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("result");
        // Each button's number is also the value exec() must return: Yes gives 1.
        QTest::newRow("Yes") << 1 << 1;
        QTest::newRow("No") << 2 << 2;
        QTest::newRow("Cancel") << 3 << 3;
    }

    void buttonsAnswer()
    {
        QFETCH(int, button);
        QFETCH(int, result);
        SavePrompt prompt;
        bool stillOpenAfterEscape = false;
        // The lambda gets the open modal, presses Escape, notes whether it is still shown, then
        // clicks the chosen button to end exec().
        answerNextModal([&](QWidget* modal) {
            // Escape ends nothing; only the buttons answer.
            QTest::keyClick(modal, Qt::Key_Escape);
            stillOpenAfterEscape = modal->isVisible();
            QTest::mouseClick(promptButton(prompt, button), Qt::LeftButton);
        });
        QCOMPARE(prompt.exec(), result);
        // The flag is set only inside the lambda, so it is checked after exec() has returned.
        QVERIFY(stillOpenAfterEscape);
    }

    // The frame ends 10 pixels right of the first line, the window 10 pixels right of the frame,
    // each time the prompt is shown; the height stays, and the prompt is centred on the screen.
    void widthFollowsTheFirstLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("layout text") << QString();
        QTest::newRow("short") << QString("Changed!");
        QTest::newRow("long") << QString("Your Macros.txt has changed and has not been saved yet, not even once today!");
    }

    void widthFollowsTheFirstLine()
    {
        QFETCH(QString, text);
        SavePrompt prompt;
        if (!text.isEmpty())
            prompt.changedLabel->setText(text);
        prompt.show();
        QCOMPARE(prompt.changedLabel->width(), prompt.changedLabel->sizeHint().width());
        // At scale 1, a label at x 16 and 200 wide gives a bevel 16 + 200 + 10 = 226 wide and a
        // frame 8 + 226 + 10 = 244 wide.
        QCOMPARE(prompt.bevel->width(), prompt.changedLabel->x() + prompt.changedLabel->width() + DesignScale::px(10));
        QCOMPARE(prompt.frameGeometry().width(), prompt.bevel->x() + prompt.bevel->width() + DesignScale::px(10));
        QCOMPARE(prompt.height(), DesignScale::px(96));
        QCOMPARE(prompt.bevel->height(), DesignScale::px(51));
        const QPoint offCentre = prompt.frameGeometry().center() - prompt.screen()->availableGeometry().center();
        // A tolerance of 1 allows for the half pixel lost when a size is odd.
        QVERIFY2(offCentre.manhattanLength() <= 1, qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }
};

// This generates main(), which creates the QApplication and runs initTestCase before the other
// slots.
QTEST_MAIN(TestMainSavePrompt)
#include "tst_mainsaveprompt.moc"
