// The About box: its text on each showing, the credit buttons' addresses and the start
// failures they report, and the picture pages behind F10 and the double-click.
#include "platform/testsupport/qtest_main.h"
#include "tool_common/core/handle_error.h"
#include "tool_common/ui/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace
{

struct Recorder {
    QList<QUrl> opened;
    QList<quint32> codes;
    bool openResult = true;
    qint32 starts = 1;
    toolcommon::VersionInfo info = toolcommon::programVersionInfo(
        QStringLiteral("Lomeda"), QStringLiteral("Seasonal analysis"));

    toolcommon::AboutBoxHost host()
    {
        toolcommon::AboutBoxHost h;
        h.versionInfo = [this] { return info; };
        h.programStarts = [this] { return starts; };
        h.handleError = [this](quint32 code, const QString &) { codes << code; };
        h.openUrl = [this](const QUrl &url) {
            opened << url;
            return openResult;
        };
        return h;
    }
};

} // namespace

class AboutBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void textOnEachShowing();
    void missingVersionInformation();
    void creditButtonsOpenTheirAddress();
    void picturePages();
    void wideBoxSidePanel();
};

void AboutBoxTest::textOnEachShowing()
{
    Recorder r;
    toolcommon::AboutBox box(r.host());
    box.show();
    QCOMPARE(box.windowTitle(), QStringLiteral("About Seasonal analysis"));
    QCOMPARE(box.size(), QSize(303, 406));
    const QStringList lines = box.referenceLines();
    QCOMPARE(lines.size(), 15);
    QCOMPARE(lines[0], QStringLiteral("Seasonal analysis (") + r.info.FileVersion + ")");
    // The first start reads "1 times": the wording does not change for one.
    QCOMPARE(lines[1], QStringLiteral("Program executed 1 times."));
    QCOMPARE(lines[2], QString());
    QCOMPARE(lines[3], QStringLiteral("Internal Filename Lomeda"));
    QVERIFY(lines[10].endsWith(QStringLiteral("2011.")));
    QCOMPARE(lines[13], QStringLiteral("Version 4.5 [CD-ROM]. "));
    QCOMPARE(box.referenceText->text(), lines.join('\n'));

    // Closed on another tab and shown again: the count is current, the Reference tab is back.
    box.pages->setCurrentIndex(1);
    QTest::mouseClick(box.okButton, Qt::LeftButton);
    QCOMPARE(box.result(), int(QDialog::Accepted));
    r.starts = 42;
    box.show();
    QCOMPARE(box.pages->currentIndex(), 0);
    QCOMPARE(box.referenceLines()[1], QStringLiteral("Program executed 42 times."));
}

void AboutBoxTest::missingVersionInformation()
{
    Recorder r;
    r.info = {};
    toolcommon::AboutBox box(r.host());
    box.show();
    QCOMPARE(box.windowTitle(), QStringLiteral("About "));
    QCOMPARE(box.referenceLines()[0], QStringLiteral(" ()"));
    QCOMPARE(box.referenceLines()[3], QStringLiteral("Internal Filename "));
}

void AboutBoxTest::creditButtonsOpenTheirAddress()
{
    Recorder r;
    toolcommon::AboutBox box(r.host());
    box.show();
    const QList<QPushButton *> buttons = box.creditButtons();
    QCOMPARE(buttons.size(), 8);
    const auto links = toolcommon::AboutBox::creditLinks(toolcommon::AboutVariant::Standard);
    box.pages->setCurrentIndex(1);
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->text(), links[i].name);
        QVERIFY(buttons[i]->toolTip().startsWith(links[i].name));
        QTest::mouseClick(buttons[i], Qt::LeftButton);
    }
    QCOMPARE(r.opened.size(), 8);
    QCOMPARE(r.opened[5], links[5].address);
    QCOMPARE(r.codes.value(0), quint32(toolcommon::StartedOk));
    // A browser that does not start is reported through the host.
    r.openResult = false;
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    QVERIFY(!toolcommon::HandleErrorText(r.codes.last()).isEmpty());
}

void AboutBoxTest::picturePages()
{
    Recorder r;
    toolcommon::AboutBox box(r.host());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    using P = toolcommon::AboutBox;

    // F10 from either tab shows the full-page picture; a click on it returns.
    for (int tab : {0, 1}) {
        box.pages->setCurrentIndex(tab);
        QTest::keyClick(&box, Qt::Key_F10);
        QCOMPARE(box.currentPage(), int(P::secondPicturePage));
        QTest::mouseClick(box.secondPagePicture, Qt::LeftButton);
        QCOMPARE(box.currentPage(), int(P::PageDefault));
    }

    // A double-click on the reference text shows firstPicturePage with the text hidden.
    box.pages->setCurrentIndex(0);
    QTest::mouseDClick(box.referenceText, Qt::LeftButton);
    QCOMPARE(box.currentPage(), int(P::firstPicturePage));
    QVERIFY(!box.referenceVisible());
    QTest::mouseClick(box.firstPagePicture, Qt::LeftButton);
    QCOMPARE(box.currentPage(), int(P::PageDefault));
    QVERIFY(box.referenceVisible());

    // Closed from a picture page, the next showing opens on the text.
    QTest::mouseDClick(box.referenceText, Qt::LeftButton);
    box.reject();
    QVERIFY(box.referenceVisible());
    box.show();
    QCOMPARE(box.currentPage(), int(P::PageDefault));
}

void AboutBoxTest::wideBoxSidePanel()
{
    Recorder r;
    toolcommon::AboutBox box(r.host(), toolcommon::AboutVariant::Wide);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.size(), QSize(461, 443));
    QCOMPARE(box.creditButtons().size(), 7);
    QVERIFY(box.referenceLines()[10].endsWith(QStringLiteral("2010.")));
    QVERIFY(box.findChild<QLabel *>(QStringLiteral("CreditsPicture")));

    // Only the side panel switches pages in the wide box, and its double-click opens nothing.
    QTest::mouseDClick(box.referenceText, Qt::LeftButton);
    QCOMPARE(box.currentPage(), 0);
    // A double-click as the system delivers it: press and release, then the second press as a
    // double-click and its release.
    QTest::mouseClick(box.sidePanel, Qt::LeftButton);
    QTest::mouseDClick(box.sidePanel, Qt::LeftButton);
    QTest::mouseRelease(box.sidePanel, Qt::LeftButton);
    QCOMPARE(box.currentPage(), int(toolcommon::AboutBox::firstPicturePage));
    // No single click is left pending to open the page once the double-click interval runs out.
    auto *pendingClick = box.findChild<QTimer *>(QStringLiteral("panelClickTimer"));
    QVERIFY(pendingClick);
    QVERIFY(!pendingClick->isActive());
    QVERIFY(r.opened.isEmpty());

    // A single click on the logo opens the consortium's page.
    QTest::mouseClick(box.sidePanel, Qt::LeftButton);
    QTRY_COMPARE(r.opened.size(), 1);
    QCOMPARE(r.opened[0], toolcommon::AboutBox::consortiumAddress());
}

KAVEL_QTEST_MAIN(AboutBoxTest)
#include "about_box_uitest.moc"
