/*
 * Tests the error-details dialog, both built directly and as the presenter that ReportError shows.
 * The checks cover its layout and texts, twelve lines per report, a second report joining an open
 * dialog, Enter, End Program, printing to a PDF, window-manager closes and resize anchoring. init
 * installs frmError as presenter and points TestSupport at the program's state. cleanup deletes
 * windows, removes the presenter and resets seams, so no dialog carries over between tests. Tests
 * that report register whenShown before calling ReportError, because the report returns only once
 * the dialog is dismissed.
 */
#include "WindowTests.h"

#include "app/Program.h"
#include "app/frmError.h"
#include "core/ErrorReport.h"
#include "core/Twips.h"
#include "core/basBrowser.h"
#include "platform/Forms.h"
#include "platform/TextPrinter.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

class tst_frmError : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void layoutAndTexts();
    void reportShowsTwelveLinesAndContinueCloses();
    void secondReportJoinsTheOpenDialog();
    void enterPressesContinue();
    void endProgramUnloadsEveryWindow();
    void printErrorPrintsTheList();
    void emptyListPrintsNothing();
    void windowManagerCloseUnloadsIt();
    void resizeKeepsButtonsAtTheRightEdge();

private:
    Program m_program;
};

void tst_frmError::initTestCase()
{
    TestSupport::isolate();
}

void tst_frmError::init()
{
    frmError::installAsPresenter(m_program);
    TestSupport::useState(m_program.state());
}

void tst_frmError::cleanup()
{
    TestSupport::deleteWindows();
    ErrorReport::setPresenter(nullptr);
    TestSupport::resetSeams();
}

// Runs check on the error dialog once it is on show, then lets the report return.
static void whenShown(const std::function<void(frmError *)> &check)
{
    // The dialog is looked up in the Forms registry by its object name. TestSupport hands back a
    // QDialog, hence the cast.
    TestSupport::whenShown([] { return Forms::find<frmError>(QStringLiteral("frmError")); },
                           [check](QDialog *dialog) { check(static_cast<frmError *>(dialog)); });
}

void tst_frmError::layoutAndTexts()
{
    frmError dialog(m_program);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Error Details"));
    QVERIFY(dialog.windowFlags() & Qt::Tool);
    // There is no close button in the title bar, so the three buttons are the only way out.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    // The client size is the design's twips converted to pixels.
    QCOMPARE(dialog.size(), QSize(twipsToPixels(6465), twipsToPixels(4305)));
    QCOMPARE(dialog.Label1->text(),
             QStringLiteral("An error has occured in this application.  Details regarding this "
                            "error have been saved to disk and are also presented below:"));
    QVERIFY(dialog.Label1->font().bold());
    QCOMPARE(dialog.Label2->text(),
             QStringLiteral("If you choose to continue execution, the application may not run "
                            "correctly.  Click the \"End Program\" button now to close this "
                            "application"));
    QCOMPARE(dialog.cmdContinue->text(), QStringLiteral("&Continue"));
    QCOMPARE(dialog.cmdEndProgram->text(), QStringLiteral("&End Program"));
    QCOMPARE(dialog.cmdPrint->text(), QStringLiteral("&Print Error"));
    QVERIFY(dialog.cmdContinue->isDefault());
    QCOMPARE(dialog.lstError->geometry(), twipsRect(120, 1560, 6195, 2595));
    QCOMPARE(dialog.picIcon->geometry(), twipsRect(120, 120, 480, 480));
}

void tst_frmError::reportShowsTwelveLinesAndContinueCloses()
{
    QStringList shown;
    whenShown([&](frmError *dialog) {
        for (int i = 0; i < dialog->lstError->count(); ++i)
            shown << dialog->lstError->item(i)->text();
        dialog->cmdContinue->click();
    });
    // A wait cursor set before the report must be gone once it returns; this is checked below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    basBrowser::ReportError(53, QStringLiteral("File not found"), QStringLiteral("WendoraExplorer"),
                            QStringLiteral("basBrowser.ReloadConfigFile"));
    QCOMPARE(shown.size(), 12);
    QCOMPARE(shown[0], QStringLiteral("Error Number:   \t53"));
    QCOMPARE(shown[2], QStringLiteral("Routine:        \tbasBrowser.ReloadConfigFile"));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmError")));
}

void tst_frmError::secondReportJoinsTheOpenDialog()
{
    int count = 0;
    whenShown([&](frmError *dialog) {
        // A failure elsewhere while the details are on show.
        basBrowser::ReportError(5, QStringLiteral("Second"), QStringLiteral("WendoraExplorer"),
                                QStringLiteral("frmBrowser.timTimer_Timer"));
        count = dialog->lstError->count();
        dialog->cmdContinue->click();
    });
    basBrowser::ReportError(53, QStringLiteral("First"), QStringLiteral("WendoraExplorer"),
                            QStringLiteral("basBrowser.Main"));
    QCOMPARE(count, 24);
}

void tst_frmError::enterPressesContinue()
{
    bool closedByEnter = false;
    whenShown([&](frmError *dialog) {
        // Enter on the dialog should trigger the default Continue. The fallback click stops the
        // report from blocking the test if Enter fails.
        QTest::keyClick(dialog, Qt::Key_Return);
        closedByEnter = !dialog->isVisible();
        if (!closedByEnter)
            dialog->cmdContinue->click();
    });
    basBrowser::ReportError(1, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z.w"));
    QVERIFY(closedByEnter);
}

void tst_frmError::endProgramUnloadsEveryWindow()
{
    // The extra registered window, and flags set to 1, show that End Program unloads every
    // registered window and resets the lockdown flags to 0.
    auto *other = new QWidget;
    other->setObjectName(QStringLiteral("frmOther"));
    Forms::add(other);
    other->show();
    TestSupport::state().settings.flags.disableShortcuts = 1;
    TestSupport::state().settings.flags.disableDesktop = 1;
    whenShown([](frmError *dialog) { dialog->cmdEndProgram->click(); });
    basBrowser::ReportError(1, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z.w"));
    QVERIFY(Forms::loaded().isEmpty());
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(0));
    QCOMPARE(TestSupport::state().settings.flags.disableDesktop, quint8(0));
}

void tst_frmError::printErrorPrintsTheList()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("error.pdf"));
    TextPrinter::setOutputFileForTesting(pdf);
    whenShown([](frmError *dialog) {
        dialog->cmdPrint->click();
        // After printing, the current row is 11, the last of the twelve lines, and no wait cursor
        // remains.
        QCOMPARE(dialog->lstError->currentRow(), 11);
        QVERIFY(!QApplication::overrideCursor());
        dialog->cmdContinue->click();
    });
    basBrowser::ReportError(1, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z.w"));
    QFile out(pdf);
    QVERIFY(out.open(QIODevice::ReadOnly));
    // The file starting with %PDF shows that the list went through TextPrinter to the redirected
    // output file.
    QVERIFY(out.readAll().startsWith("%PDF"));
}

void tst_frmError::emptyListPrintsNothing()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("error.pdf"));
    TextPrinter::setOutputFileForTesting(pdf);
    frmError dialog(m_program);
    dialog.cmdPrint->click();
    // A dialog built without a report holds no lines, so Print must not create the file.
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(!QApplication::overrideCursor());
}

void tst_frmError::windowManagerCloseUnloadsIt()
{
    // close() takes the same closeEvent path as a close from the window manager.
    whenShown([](frmError *dialog) { dialog->close(); });
    basBrowser::ReportError(1, QStringLiteral("First"), QStringLiteral("y"), QStringLiteral("z.w"));
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmError")));

    // The next report is shown in a dialog of its own, not added to a hidden one.
    int count = 0;
    whenShown([&](frmError *dialog) {
        count = dialog->lstError->count();
        dialog->cmdContinue->click();
    });
    basBrowser::ReportError(2, QStringLiteral("Second"), QStringLiteral("y"),
                            QStringLiteral("z.w"));
    QCOMPARE(count, 12);
}

void tst_frmError::resizeKeepsButtonsAtTheRightEdge()
{
    frmError dialog(m_program);
    dialog.show();
    QTRY_VERIFY(dialog.isVisible());
    // The window's outer width, frame included, becomes 700 px: 10,500 twips.
    const int frame = dialog.frameGeometry().width() - dialog.width();
    dialog.resize(700 - frame, 400);
    QTRY_COMPARE(dialog.frameGeometry().width(), 700);
    // 700 px are 10,500 twips: the list 10,500 - 570 wide, each button's left
    // edge 10,500 - 1,275 - 320 = 8,905 twips.
    QCOMPARE(dialog.lstError->width(), 662);
    QCOMPARE(dialog.cmdPrint->x(), 594);
    QCOMPARE(dialog.cmdContinue->x(), 594);
    // Vertical positions do not depend on width: 1,560 / 15 = 104 px for the list and 600 / 15 =
    // 40 px for End Program.
    QCOMPARE(dialog.lstError->y(), 104);
    QCOMPARE(dialog.cmdEndProgram->y(), 40);
}

QTEST_MAIN(tst_frmError)
#include "tst_frmerror.moc"
