// The save prompt: its layout, its three answers, and its width that follows its first line.

#include "components/HotTrackButton.h"
#include "editor/SaveReminder.h"
#include "platform/DesignScale.h"
#include "platform/TextCodec.h"
#include "support/ModalAnswerer.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace {

THotTrackButton* Button(const THLVNSaveReminder& prompt, int number)
{
    return prompt.findChild<THotTrackButton*>(QString("HotTrackButton%1").arg(number));
}

} // namespace

class TestMainSavePrompt : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationName("Halvorn Wizard"); }

    void layout()
    {
        THLVNSaveReminder prompt;
        QCOMPARE(prompt.windowTitle(), QString("Halvorn Wizard"));
        QVERIFY(!(prompt.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(prompt.windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(prompt.size(), DesignScale::Size(379, 96));
        QCOMPARE(prompt.minimumSize(), prompt.maximumSize());
        QCOMPARE(prompt.Bevel1->geometry(), DesignScale::Rect(8, 8, 361, 51));
        QCOMPARE(prompt.Label1->pos(), QPoint(DesignScale::Px(16), DesignScale::Px(16)));
        QCOMPARE(prompt.Label2->pos(), QPoint(DesignScale::Px(16), DesignScale::Px(32)));
        QCOMPARE(prompt.Label1->text(), QString::fromUtf8("Your Macros.txt has changed and isn\u00b4t saved yet!"));
        QCOMPARE(TextCodec::ToBytes(prompt.Label1->text()).substr(34, 3), std::string("n\xb4t"));
        QCOMPARE(prompt.Label2->text(), QString("Would you like to Save it now?"));
        const QStringList captions{"Yes", "No", "Cancel"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(Button(prompt, i + 1)->Caption(), captions[i]);
            QCOMPARE(Button(prompt, i + 1)->geometry(), DesignScale::Rect(8 + 80 * i, 64, 75, 27));
        }
    }

    void buttonsAnswer_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("Yes") << 1 << 1;
        QTest::newRow("No") << 2 << 2;
        QTest::newRow("Cancel") << 3 << 3;
    }

    void buttonsAnswer()
    {
        QFETCH(int, button);
        QFETCH(int, result);
        THLVNSaveReminder prompt;
        bool stillOpenAfterEscape = false;
        AnswerNextModal([&](QWidget* modal) {
            // Escape ends nothing; only the buttons answer.
            QTest::keyClick(modal, Qt::Key_Escape);
            stillOpenAfterEscape = modal->isVisible();
            QTest::mouseClick(Button(prompt, button), Qt::LeftButton);
        });
        QCOMPARE(prompt.exec(), result);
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
        THLVNSaveReminder prompt;
        if (!text.isEmpty())
            prompt.Label1->setText(text);
        prompt.show();
        QCOMPARE(prompt.Label1->width(), prompt.Label1->sizeHint().width());
        QCOMPARE(prompt.Bevel1->width(), prompt.Label1->x() + prompt.Label1->width() + DesignScale::Px(10));
        QCOMPARE(prompt.width(), prompt.Bevel1->x() + prompt.Bevel1->width() + DesignScale::Px(10));
        QCOMPARE(prompt.height(), DesignScale::Px(96));
        QCOMPARE(prompt.Bevel1->height(), DesignScale::Px(51));
        const QPoint offCentre = prompt.frameGeometry().center() - prompt.screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 1, qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }
};

QTEST_MAIN(TestMainSavePrompt)
#include "tst_mainsaveprompt.moc"
