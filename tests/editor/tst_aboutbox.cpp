// The about box: its layout as created, the layout steps of each showing, hiding and showing
// again, its links reaching the desktop's opener (caught by the test hook), and its place in the
// main window: created in the window order, shown by Help, About.

#include "MainWindowTestKit.h"

#include "components/HotTrackButton.h"
#include "components/LinkLabel.h"
#include "editor/AboutBox.h"
#include "platform/DesignScale.h"
#include "platform/LinkOpener.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QTest>
#include <QUrl>

namespace {

// Finds a named child of the given type anywhere below the box. A missing name stops the whole run
// with qFatal instead of failing one check, because every caller uses the pointer right away.
template <typename Control = QWidget>
Control* child(const QWidget& box, const char* name)
{
    auto* control = box.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

// Where each control of the box stands.
QMap<QString, QRect> geometries(const QWidget& box)
{
    // Keys on object names, so children without a name are skipped and two layouts compare control
    // by control whatever order findChildren returns them in.
    QMap<QString, QRect> geometries;
    for (const QWidget* control : box.findChildren<QWidget*>())
        if (!control->objectName().isEmpty())
            geometries.insert(control->objectName(), control->geometry());
    return geometries;
}

// Shows the box and waits until it is on the screen.
void showBox(AboutBox& box)
{
    // Waiting for the window to be exposed lets the layout done while showing run before any test
    // reads geometry. A box that never appears ends the run.
    box.showOrRaise();
    if (!QTest::qWaitForWindowExposed(&box))
        qFatal("about box not exposed");
}

// Sends the click to the box's window at the control's centre mapped into box coordinates. The
// press then reaches whatever widget lies at that point, as a real click would, instead of being
// delivered straight to the control.
void click(AboutBox& box, const QWidget* control)
{
    QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, control->mapTo(&box, control->rect().center()));
}

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    // The icon is set once for the whole run because showingLaysTheBoxOut compares the shown image
    // with QApplication::windowIcon(). The opener hook records each URL instead of handing it to
    // the desktop, and returns openerAnswer as the opener's success.
    void initTestCase()
    {
        QApplication::setWindowIcon(QIcon(":/HalvornWizard.png"));
        setLinkOpener([this](const QUrl& url) {
            opened << url;
            return openerAnswer;
        });
    }

    // Each test starts with no URLs recorded and an opener that reports success, unless it sets
    // openerAnswer itself.
    void init()
    {
        opened.clear();
        openerAnswer = true;
    }

    // Hands the opener an empty function after the last test, so the hook no longer reaches into
    // this object.
    void cleanupTestCase() { setLinkOpener({}); }

    // The resource must hold exactly one 32×32 image, opaque at its centre and transparent at its
    // corner, so it has real content inside a transparent margin.
    void theIconIsCompiledIn()
    {
        const QIcon icon(":/HalvornWizard.png");
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
        const QImage image = icon.pixmap(32, 32).toImage();
        QVERIFY(image.pixelColor(16, 16).alpha() == 255);
        QVERIFY(image.pixelColor(0, 0).alpha() == 0);
    }

    // Checks the box as constructed, before any showing: not modal, no title-bar buttons, fixed
    // size (minimum equals maximum), design geometry, and which group box each label sits in.
    void layoutAsCreated()
    {
        AboutBox box;
        QVERIFY(!box.isVisible());
        QVERIFY(!box.isModal());
        QCOMPARE(box.objectName(), QString("aboutBox"));
        QCOMPARE(box.windowTitle(), QString("Halvorn Wizard - About"));
        QVERIFY(!(box.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(box.windowFlags() & Qt::WindowSystemMenuHint));
        QVERIFY(!(box.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(box.size(), DesignScale::size(368, 288));
        QCOMPARE(box.minimumSize(), box.maximumSize());
        QCOMPARE(box.pos(), QPoint(DesignScale::px(353), DesignScale::px(325)));
        QCOMPARE(box.font().families().constFirst(), QString("Verdana"));
        QCOMPARE(box.font().pixelSize(), DesignScale::px(13));

        QCOMPARE(child(box, "iconFrame")->geometry(), DesignScale::rect(11, 11, 44, 44));
        QCOMPARE(child(box, "iconImage")->geometry(), DesignScale::rect(16, 16, 32, 32));
        auto* ok = child<HotTrackButton>(box, "okButton");
        QCOMPARE(ok->caption(), QString("OK"));
        QCOMPARE(ok->geometry(), DesignScale::rect(8, 64, 49, 27));
        QCOMPARE(ok->buttonFont().families().constFirst(), QString("MS Sans Serif"));
        QCOMPARE(ok->buttonFont().pixelSize(), 13);
        QVERIFY(!ok->showHelp());

        auto* info = child<QGroupBox>(box, "infoBox");
        auto* contact = child<QGroupBox>(box, "contactBox");
        QCOMPARE(info->title(), QString("Info"));
        QCOMPARE(info->geometry().topLeft(), QPoint(DesignScale::px(72), DesignScale::px(40)));
        QCOMPARE(info->width(), DesignScale::px(289));
        QCOMPARE(contact->title(), QString("Kontakt"));
        QCOMPARE(contact->geometry().topLeft(), QPoint(DesignScale::px(72), DesignScale::px(176)));
        QCOMPARE(contact->width(), DesignScale::px(289));
        // Both boxes within the window.
        QVERIFY(contact->geometry().bottom() < box.height());
        QVERIFY(info->geometry().bottom() < contact->y());

        // nameLabel and thanksLabel both end in a blank. showingLaysTheBoxOut relies on the thanks
        // label's blank to place the link one blank after its text.
        const QList<QPair<const char*, QString>> texts{
            {"titleLabel", "Halvorn Wizard V1.0.0.0"},
            {"nameLabel", "Halvorn Wizard "},
            {"noticeLabel", AboutBox::notice()},
            {"thanksLabel", "Special danks an "},
            {"homepageLabel", "Homepage:"},
            {"mailLabel", "E-Mail:"},
            {"messengerLabel", "ICQ:"},
        };
        for (const auto& [name, text] : texts)
            QCOMPARE(child<QLabel>(box, name)->text(), text);
        QCOMPARE(child<QLabel>(box, "noticeLabel")->parentWidget(), info);
        QCOMPARE(child<QLabel>(box, "noticeLabel")->pos(), QPoint(DesignScale::px(16), DesignScale::px(40)));
        QCOMPARE(child<QLabel>(box, "thanksLabel")->pos(), QPoint(DesignScale::px(16), DesignScale::px(96)));
        QCOMPARE(child(box, "thanksLink")->y(), DesignScale::px(96));
        QCOMPARE(child(box, "bar")->geometry(), DesignScale::rect(16, 60, 217, 5));
        QCOMPARE(child(box, "bar")->parentWidget(), info);
        QCOMPARE(child(box, "homepageLink")->parentWidget(), contact);
    }

    // The notice must be one short line because its width sets the widths of both group boxes and
    // of the window in theNoticeDecidesTheWidths.
    void noticeLineIsOneShortLine()
    {
        QVERIFY(!AboutBox::notice().isEmpty());
        QVERIFY(!AboutBox::notice().contains('\n'));
        QVERIFY(AboutBox::notice().size() <= 60);
    }

    // Once shown, the frame is 41×41 real pixels, which is the 32-pixel image plus 9, whatever the
    // design scale. The OK button goes 6 below it: where px(11) is 11, it lands at 11 + 41 + 6 =
    // 58 instead of the 64 it had as created.
    void showingLaysTheBoxOut()
    {
        AboutBox box;
        showBox(box);
        // The image shows the application's icon at its own size, framed 9 pixels larger.
        auto* image = child<QLabel>(box, "iconImage");
        QCOMPARE(image->size(), QSize(32, 32));
        QCOMPARE(image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 QApplication::windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32));
        const QRect frame = child(box, "iconFrame")->geometry();
        QCOMPARE(frame, QRect(DesignScale::px(11), DesignScale::px(11), 41, 41));
        // The OK button 6 pixels below the frame's bottom edge, at its own left.
        auto* ok = child(box, "okButton");
        QCOMPARE(ok->y(), frame.y() + frame.height() + 6);
        QCOMPARE(ok->x(), DesignScale::px(8));
        // The linked name right after the thanks text, its trailing blank included.
        auto* thanks = child<QLabel>(box, "thanksLabel");
        // The label is exactly as wide as its text including the trailing blank, and strictly
        // wider than without it. This proves the blank counts, so the link placed at the label's
        // right edge starts after a gap.
        QCOMPARE(thanks->width(), thanks->fontMetrics().horizontalAdvance("Special danks an "));
        QVERIFY(thanks->width() > thanks->fontMetrics().horizontalAdvance("Special danks an"));
        QCOMPARE(child(box, "thanksLink")->x(), thanks->x() + thanks->width());
        QCOMPARE(child(box, "thanksLink")->y(), DesignScale::px(96));
    }

    // The box's own notice, one shorter and one longer than it, so the layout has to both shrink
    // and grow the boxes.
    void theNoticeDecidesTheWidths_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::newRow("the program's own") << AboutBox::notice();
        QTest::newRow("short") << QString("Macros");
        QTest::newRow("long") << QString("A much longer notice line that makes the about box a good deal wider");
    }

    // The notice is set before showing, so the layout done at show time must derive the widths
    // from it. Info width is px(16) + text advance + 10, the contact box matches it, and the
    // window frame ends 12 past the contact box. Worked at a scale where px is identity: a
    // 200-pixel notice gives 16 + 200 + 10 = 226, and a frame of 72 + 226 + 12 = 310.
    void theNoticeDecidesTheWidths()
    {
        QFETCH(QString, notice);
        AboutBox box;
        auto* label = child<QLabel>(box, "noticeLabel");
        label->setText(notice);
        showBox(box);
        const int noticeWidth = label->fontMetrics().horizontalAdvance(notice);
        QCOMPARE(label->width(), noticeWidth);
        auto* info = child(box, "infoBox");
        auto* contact = child(box, "contactBox");
        QCOMPARE(info->width(), DesignScale::px(16) + noticeWidth + 10);
        QCOMPARE(contact->width(), info->width());
        QCOMPARE(box.frameGeometry().width(), contact->x() + contact->width() + 12);
        QCOMPARE(box.minimumSize(), box.maximumSize());
        // The height stays as laid out.
        QCOMPARE(box.height(), DesignScale::px(288));
    }

    // The layout done at showing must land on the same geometry every time. The named controls are
    // compared before and after OK hides the box and it shows again.
    void hidingWithOkAndShowingAgainGivesTheSameLayout()
    {
        AboutBox box;
        showBox(box);
        const QMap<QString, QRect> first = geometries(box);
        const QSize size = box.size();
        click(box, child(box, "okButton"));
        QVERIFY(!box.isVisible());
        showBox(box);
        QCOMPARE(geometries(box), first);
        QCOMPARE(box.size(), size);
    }

    // Texts and targets come from AboutBox::links(), so the rows follow whatever the box declares.
    void linksOpenTheirTargets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("target");
        const AboutBox::Links& links = AboutBox::links();
        QTest::newRow("e-mail") << "mailLink" << links.mail.text << links.mail.target;
        QTest::newRow("homepage") << "homepageLink" << links.homepage.text << links.homepage.target;
        QTest::newRow("messenger") << "messengerLink" << links.messenger.text << links.messenger.target;
        QTest::newRow("thanks") << "thanksLink" << links.thanks.text << links.thanks.target;
    }

    // Each link keeps LinkLabel's default style. One click hands exactly its target to the opener
    // once, and the box stays open.
    void linksOpenTheirTargets()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, target);
        AboutBox box;
        showBox(box);
        auto* link = box.findChild<LinkLabel*>(name);
        QVERIFY(link);
        QCOMPARE(link->text(), text);
        // The default link look.
        QVERIFY(link->linkStyle() == LinkLabel().linkStyle());
        click(box, link);
        QCOMPARE(opened, QList<QUrl>{QUrl(target)});
        QVERIFY(box.isVisible());
    }

    // The mail target is a mailto URL whose path is the shown address. The other three must be
    // valid https URLs on the reserved example domain or below it. The messenger target contains
    // its shown number and doubles as its tool tip.
    void linkTargetsAreTheProjectsPlaceholders()
    {
        const AboutBox::Links& links = AboutBox::links();
        QCOMPARE(QUrl(links.mail.target).scheme(), QString("mailto"));
        QCOMPARE(QUrl(links.mail.target).path(), links.mail.text);
        for (const AboutBox::Link& link : {links.homepage, links.messenger, links.thanks}) {
            const QUrl url(link.target);
            QVERIFY2(url.isValid() && url.scheme() == "https", qPrintable(link.target));
            QVERIFY2(url.host() == "example.org" || url.host().endsWith(".example.org"), qPrintable(link.target));
        }
        QVERIFY(links.mail.text.endsWith("@example.org"));
        // The messenger page is the number's page, and the link's tool tip.
        QVERIFY(links.messenger.target.contains(links.messenger.text));
        AboutBox box;
        QCOMPARE(child(box, "messengerLink")->toolTip(), links.messenger.target);
    }

    // With the opener reporting failure, nothing may appear. processEvents lets any queued message
    // box come up before the checks, and then the box must be the only visible top-level window
    // and no modal widget may be active.
    void aLinkThatCannotBeOpenedShowsNothing()
    {
        openerAnswer = false;
        AboutBox box;
        showBox(box);
        click(box, child(box, "homepageLink"));
        QCoreApplication::processEvents();
        QCOMPARE(opened.size(), 1);
        QVERIFY(box.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // Collects every visible top-level widget, so any stray window, modal or not, would show
        // up in the comparison.
        QWidgetList shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                shown << window;
        QCOMPARE(shown, QWidgetList{&box});
    }

    // Renders the bar and samples it: both corners must be the outline's black and the centre the
    // fill colour.
    void theBarIsFilledAndOutlined()
    {
        AboutBox box;
        showBox(box);
        QWidget* bar = child(box, "bar");
        const QImage image = bar->grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::black));
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(55, 108, 106));
    }

    // In the main window ---------------------------------------------------------------------------

    void theMainWindowCreatesTheBoxAfterTheSavePrompt()
    {
        // The kit builds the main window as the program does. Its destructor fails the test on any
        // unexpected save prompt or message box.
        MainWindowKit kit;
        MainWindow& w = *kit.window;
        QWidgetList windows;
        // children() keeps the order in which children were added. The index among the window
        // children therefore gives creation order: the box right after the save prompt and before
        // the hotkey dialog.
        for (QObject* child : w.children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->isWindow())
                windows << widget;
        const qsizetype about = windows.indexOf(w.aboutBox());
        QVERIFY(about > 0);
        QCOMPARE(windows.at(about - 1), w.savePrompt());
        QVERIFY(about < windows.indexOf(w.hotkeyDialog()));
        QCOMPARE(w.aboutBox()->parentWidget(), &w);
        QVERIFY(!w.aboutBox()->isVisible());
    }

    void helpAboutShowsTheBoxOrBringsItToTheFront()
    {
        MainWindowKit kit;
        MainWindow& w = *kit.window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        AboutBox* box = w.aboutBox();
        w.aboutAction->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QVERIFY(!box->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(child(*box, "iconFrame")->size(), QSize(41, 41));
        const QMap<QString, QRect> laidOut = geometries(*box);

        // Chosen again while shown: the box stays as it stands.
        QWidget* link = child(*box, "thanksLink");
        // Moving the link by hand marks the current layout. If a second trigger laid the box out
        // again, its x would no longer be 0.
        link->move(0, link->y());
        w.aboutAction->trigger();
        QVERIFY(box->isVisible());
        QCOMPARE(link->x(), 0);

        // Hidden by OK, then shown afresh.
        click(*box, child(*box, "okButton"));
        // OK hides only the box: the main window stays visible.
        QVERIFY(!box->isVisible());
        QVERIFY(w.isVisible());
        w.aboutAction->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // Showing after OK lays the box out afresh, so the hand-moved link is back in place and
        // every named control matches the first showing.
        QCOMPARE(geometries(*box), laidOut);
    }

private:
    // URLs the hook received, in order, since init.
    QList<QUrl> opened;
    // What the hook returns as the opener's success.
    bool openerAnswer = true;
};

// QTEST_MAIN creates the QApplication that the widgets need and runs the private slots in
// declaration order.
QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
