/*
 * Tests the about box in both of its uses: as a dialog with OK, and as the start-up splash without
 * it. They check its twips-based size and artwork, the version text built from major and minor
 * only, and which keys and closes unload it from Forms. Escape, and Enter on the splash, leave it
 * loaded. Every test makes its own frmAbout. cleanup deletes all windows after each test, so no
 * box carries over into the next.
 */
#include "WindowTests.h"

#include "core/Twips.h"
#include "help/frmAbout.h"
#include "platform/Forms.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

class tst_frmAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void versionTextIsMajorDotMinor_data();
    void versionTextIsMajorDotMinor();
    void showsArtworkMakerAndVersion();
    void okOrEnterUnloadsTheBox_data();
    void okOrEnterUnloadsTheBox();
    void escapeDoesNotCloseIt();
    void modalUseReturnsWhenOkIsPressed();
    void anyCloseUnloadsIt();
    void splashHasNoOkAndStaysOnTop();
    void splashMakesWayForAModalDialog();
};

void tst_frmAbout::initTestCase()
{
    TestSupport::isolate();
}

void tst_frmAbout::cleanup()
{
    TestSupport::deleteWindows();
}

void tst_frmAbout::versionTextIsMajorDotMinor_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("text");
    QTest::newRow("this release") << 1 << 1 << "Version: 1.1";
    QTest::newRow("no leading zeros or blanks") << 2 << 10 << "Version: 2.10";
    QTest::newRow("zero minor") << 3 << 0 << "Version: 3.0";
}

void tst_frmAbout::versionTextIsMajorDotMinor()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, text);
    ProgramInfo::Version version;
    version.major = major;
    version.minor = minor;
    // The revision is set to a nonzero value so that its absence from the expected text is
    // checked. For example, 2 and 10 give "Version: 2.10", with no 7 anywhere.
    version.revision = 7;
    QCOMPARE(AboutVersionText(version), text);
}

void tst_frmAbout::showsArtworkMakerAndVersion()
{
    auto *about = new frmAbout;
    QCOMPARE(about->objectName(), QStringLiteral("frmAbout"));
    // The box size comes from 8880 by 4830 twips, converted with the same twipsToPixels the form
    // uses.
    QCOMPARE(about->size(), QSize(twipsToPixels(8880), twipsToPixels(4830)));
    QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY2(about->windowFlags() & Qt::Tool, "kept out of the task bar");

    // The artwork is compiled in and fills its boxes.
    for (QLabel *image : {about->Image1, about->Image2}) {
        QVERIFY2(!image->pixmap().isNull(), qPrintable(image->objectName()));
        // Each picture is scaled to exactly its label's size. A picture at its natural size would
        // fail this comparison.
        QCOMPARE(image->pixmap().size(), image->size());
    }
    QCOMPARE(about->Image1->geometry(), twipsRect(0, 0, 1800, 2625));
    QCOMPARE(about->Image2->geometry(), twipsRect(1800, 120, 7200, 2895));

    QVERIFY(about->lblCopyright->text().contains(QStringLiteral("Brandivar")));
    QCOMPARE(about->lblVersion->text(), QStringLiteral("Version: 1.1"));
    QCOMPARE(about->cmdOK->text(), QStringLiteral("OK"));
    QVERIFY(about->cmdOK->isDefault());
}

void tst_frmAbout::okOrEnterUnloadsTheBox_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("OK") << false;
    QTest::newRow("Enter") << true;
}

void tst_frmAbout::okOrEnterUnloadsTheBox()
{
    QFETCH(bool, byEnter);
    // A QPointer goes null once the box is deleted, so TestSupport::unloaded can look at it after
    // the unload without touching freed memory.
    QPointer<frmAbout> about = new frmAbout;
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QVERIFY(Forms::isLoaded(QStringLiteral("frmAbout")));

    if (byEnter)
        QTest::keyClick(about, Qt::Key_Return);
    else
        QTest::mouseClick(about->cmdOK, Qt::LeftButton);

    QVERIFY(!Forms::isLoaded(QStringLiteral("frmAbout")));
    // Checks both that the Forms registry has dropped the name and that the object itself is gone.
    QVERIFY(TestSupport::unloaded(about));
}

void tst_frmAbout::escapeDoesNotCloseIt()
{
    auto *about = new frmAbout;
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QTest::keyClick(about, Qt::Key_Escape);
    QVERIFY(about->isVisible());
    QVERIFY(Forms::isLoaded(QStringLiteral("frmAbout")));
}

void tst_frmAbout::modalUseReturnsWhenOkIsPressed()
{
    QPointer<frmAbout> about = new frmAbout;
    // The dialog is found through a getter, and the handler presses OK from inside exec's own
    // event loop. Without the handler, exec would never return.
    TestSupport::whenShown(
        [about] { return about.data(); },
        [](QDialog *dialog) { static_cast<frmAbout *>(dialog)->cmdOK->click(); });
    about->exec();
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmAbout")));
    QVERIFY(TestSupport::unloaded(about));
}

void tst_frmAbout::anyCloseUnloadsIt()
{
    // A box closed some other way (the window manager's close key) must not
    // stay loaded, or the Configure button would stay dead.
    QPointer<frmAbout> about = new frmAbout;
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    // close() returns true only when the close was accepted. The box must then be unloaded, not
    // merely hidden.
    QVERIFY(about->close());
    QVERIFY(TestSupport::unloaded(about));
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmAbout")));
}

void tst_frmAbout::splashHasNoOkAndStaysOnTop()
{
    auto *splash = new frmAbout;
    splash->showAsSplash();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    QVERIFY(splash->isVisible());
    QVERIFY(!splash->cmdOK->isVisible());
    QVERIFY(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);

    // With OK hidden, Enter does not close the splash: Main unloads it.
    QTest::keyClick(splash, Qt::Key_Return);
    QVERIFY(Forms::isLoaded(QStringLiteral("frmAbout")));
    // In the splash, only an explicit Forms::unload removes it. It returns true when the form was
    // loaded and is now gone.
    QVERIFY(Forms::unload(splash));
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmAbout")));
}

void tst_frmAbout::splashMakesWayForAModalDialog()
{
    // An error report while the main window loads must not open hidden
    // behind the topmost splash.
    auto *splash = new frmAbout;
    splash->showAsSplash();
    QVERIFY(QTest::qWaitForWindowExposed(splash));

    QDialog report;
    report.setModal(true);
    // A modal dialog shown on its own, with no parent, is enough to push the splash aside.
    report.show();

    // The splash is hidden but stays registered as loaded, so Main can still unload it later.
    QVERIFY(!splash->isVisible());
    QVERIFY(Forms::isLoaded(QStringLiteral("frmAbout")));
}

QTEST_MAIN(tst_frmAbout)
#include "tst_frmabout.moc"
