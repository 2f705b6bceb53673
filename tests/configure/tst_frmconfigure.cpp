/*
 * Tests the site-list configuration screen: its window, toolbar and menus, the in-place editor
 * over the sites grid, inserting and deleting rows, saving to the config file, the close check and
 * the dialogs it opens. Each test gets a fresh program folder and config file, and a newly shown
 * screen whose grid has the focus; cleanup deletes every window. After keys, mouse events,
 * input-method events or menu actions, the grid and the file's bytes are compared. Message-box
 * answers are queued in advance through MsgBox, and errors are collected with ReportSpy.
 * mblnChanged is the screen flag the tests read to know whether closing will ask to save.
 */
#include "ConfigureFixture.h"
#include "StandInListWriter.h"

#include "configure/frmAdvancedOptions.h"
#include "configure/frmBrowseImage.h"
#include "configure/frmConfigure.h"
#include "configure/frmTimeLimits.h"
#include "core/ConfigFile.h"
#include "core/Twips.h"
#include "core/WriteRefusal.h"
#include "core/basBrowser.h"
#include "help/frmAbout.h"
#include "platform/FileLists.h"
#include "platform/FlexGrid.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "supervisor/frmSetPassword.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace basBrowser;

// The configuration screen on a fresh list: Home in row 1, the ten default
// sites in rows 2 to 11 ("PBS KIDS" in row 2, "NASA Kids' Club" in row 5).
class tst_frmConfigure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void windowAndToolbar();
    void menusAndShortcuts_data();
    void menusAndShortcuts();
    void resizingFitsTheGrid();
    void loadsEveryRow();
    void loadGoesPastADamagedRecord();
    void editorKeys_data();
    void editorKeys();
    void doubleClickOpensTheEditor();
    void clickingAnotherCellCommitsToTheStartingCell();
    void editorLandsOnItsCell_data();
    void editorLandsOnItsCell();
    void changedByEachAction_data();
    void changedByEachAction();
    void inputMethodTextOnTheGrid_data();
    void inputMethodTextOnTheGrid();
    void insertRowPushesTheRowsDown();
    void deleteRowAsksAndKeepsTwoHundredRows();
    void saveWritesEveryRecordAndCloses();
    void saveKeepsThePasswordTheFileHoldsNow();
    void saveKeepsThePasswordInMemoryWhenTheFileHasNone();
    void saveWithTheEditorOpenSavesItsText();
    void saveThatCannotWriteLosesNothing_data();
    void saveThatCannotWriteLosesNothing();
    void saveToAListThisAccountMayNotWriteSaysWhoMay();
    void closeCheckWhoseSaveFailsKeepsTheScreen();
    void unstorableTextIsRefusedBeforeAnythingIsWritten();
    void saveFailingPartWayIsReportedAndKeepsTheEdits();
    void listUnreadAtOpeningIsNotSavedOver();
    void closeCheck_data();
    void closeCheck();
    void browseImagePutsThePictureInColumnThree();
    void helpWebAboutAndOptions();
    void timeLimitsGoToTheListWithTheScreensKey();

private:
    // The screen's sites grid; only valid while m_screen is alive.
    FlexGrid &grid() { return *m_screen->grdSites; }
    // Moves the current cell by setting the row and then the column directly, with no key or mouse
    // event.
    void goTo(int row, int col)
    {
        grid().setRow(row);
        grid().setCol(col);
    }
    void openScreen();
    void press(const QStringList &keys);
    // Text an input method commits to the control, as after a dead key or compose.
    static void commitText(QWidget *control, const QString &text)
    {
        // A commit with no preedit text, as an input method sends once composing ends.
        QInputMethodEvent input;
        input.setCommitString(text);
        QApplication::sendEvent(control, &input);
    }
    QByteArray fileBytes() const;

    // Handed to each screen the tests open.
    FakeProgram m_program;
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    // Guarded, so the tests can see when the screen deleted itself after Save or Close.
    QPointer<frmConfigure> m_screen;
};

void tst_frmConfigure::initTestCase()
{
    TestSupport::isolate();
}

void tst_frmConfigure::init()
{
    TestSupport::resetState();
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    ConfigureFixture::loadHeader();
    openScreen();
}

void tst_frmConfigure::openScreen()
{
    // Deletes any screen already open, so a test can reopen it on changed state.
    delete m_screen;
    m_screen = ConfigureFixture::showScreen(m_program);
    QVERIFY(m_screen);
    // The screen must give the focus to its grid, since press() sends each key to whatever has the
    // focus.
    QVERIFY(grid().hasFocus());
}

void tst_frmConfigure::cleanup()
{
    TestSupport::deleteWindows();
    m_folder.reset();
    TestSupport::resetSeams();
}

// Keys as the supervisor types them, each to the control that has the focus:
// names of keys ("Return", "F2", "Esc", "Tab", "Backspace", "Delete") or
// characters to type.
void tst_frmConfigure::press(const QStringList &keys)
{
    static const QHash<QString, Qt::Key> named = {
        {QStringLiteral("Return"), Qt::Key_Return},
        {QStringLiteral("F2"), Qt::Key_F2},
        {QStringLiteral("Esc"), Qt::Key_Escape},
        {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("Backspace"), Qt::Key_Backspace},
        {QStringLiteral("Delete"), Qt::Key_Delete},
    };
    for (const QString &key : keys) {
        if (key.startsWith(QStringLiteral("Alt+"))) { // a letter with Alt, as X sends it
            QWidget *focus = QApplication::focusWidget();
            // A missing focus widget fails the test, with the key's text as the message.
            QVERIFY2(focus, qPrintable(key));
            QTest::keyClick(focus, key.back().toLower().toLatin1(), Qt::AltModifier);
            continue;
        }
        if (named.contains(key)) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus, qPrintable(key));
            QTest::keyClick(focus, named.value(key));
            continue;
        }
        // The first character may open the editor, which then takes the rest.
        for (const QChar c : key) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus, qPrintable(key));
            // toLatin1 limits this helper to Latin-1 characters; wider text goes through
            // commitText instead.
            QTest::keyClick(focus, c.toLatin1());
        }
    }
}

QByteArray tst_frmConfigure::fileBytes() const
{
    // The raw bytes of the file, used to show that a save or close wrote nothing.
    return ConfigureFixture::fileBytes(TestSupport::state().configPath);
}

void tst_frmConfigure::windowAndToolbar()
{
    QCOMPARE(m_screen->objectName(), QStringLiteral("frmConfigure"));
    QCOMPARE(m_screen->windowTitle(), QStringLiteral("Configuration Screen"));
    QVERIFY(!(m_screen->windowFlags() & Qt::WindowMinimizeButtonHint));
    // The screen opens maximised and has no minimise button.
    QVERIFY(m_screen->windowState() & Qt::WindowMaximized);
    QVERIFY(!m_screen->windowIcon().isNull());

    struct Button
    {
        QToolButton *button;
        int left;
        QString tip;
    };
    const Button buttons[] = {
        {m_screen->cmdSave, 120,
         QStringLiteral("Save changes to Favorites and return to main screen")},
        {m_screen->cmdInsertRow, 495, QStringLiteral("Insert a new row")},
        {m_screen->cmdDeleteRow, 870, QStringLiteral("Delete a Row")},
        {m_screen->cmdBrowseImage, 1245, QStringLiteral("Browse for an image file")},
        {m_screen->cmdHelp, 1620, QStringLiteral("Launches Help for this screen")},
    };
    for (const Button &b : buttons) {
        // The toolbar buttons are 375 twips square at top 120, spaced 375 twips apart starting
        // from left 120.
        QCOMPARE(b.button->geometry(), twipsRect(b.left, 120, 375, 375));
        QCOMPARE(b.button->toolTip(), b.tip);
        QCOMPARE(b.button->iconSize(), QSize(16, 16));
        QVERIFY2(!b.button->icon().pixmap(16, 16).isNull(), qPrintable(b.button->objectName()));
    }
    // The area under the menu bar is the form's: the grid's corner at 120, 600.
    QCOMPARE(grid().pos(), QPoint(8, 40));
    // Both lines sit at the top of the toolbar's parent and span its width, and that parent starts
    // right under the menu bar.
    QCOMPARE(m_screen->Line1->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(m_screen->Line2->geometry().topLeft(), QPoint(0, 1));
    QCOMPARE(m_screen->Line1->width(), m_screen->cmdSave->parentWidget()->width());
    QCOMPARE(m_screen->cmdSave->parentWidget()->mapTo(m_screen, QPoint(0, 0)).y(),
             m_screen->menuBar->height());

    QCOMPARE(grid().Rows(), 200);
    QCOMPARE(grid().Cols(), 4);
    QCOMPARE(grid().TextMatrix(0, 1), QStringLiteral("Description"));
    QCOMPARE(grid().TextMatrix(0, 2), QStringLiteral("Site Address"));
    QCOMPARE(grid().TextMatrix(0, 3), QStringLiteral("Image file name"));
    QVERIFY(!m_screen->txtInput->isVisible());
    // Only the toolbar's font is bold; the grid keeps a regular font.
    QVERIFY(m_screen->cmdSave->parentWidget()->font().bold());
    QVERIFY(!grid().font().bold());
    QCOMPARE(m_screen->txtInput->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
}

void tst_frmConfigure::menusAndShortcuts_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("mnuSave") << "File"
                             << "mnuSave"
                             << "Save and Close" << QKeySequence(Qt::Key_F9);
    QTest::newRow("mnuBrowseImage") << "File"
                                    << "mnuBrowseImage"
                                    << "Browse Image..." << QKeySequence(Qt::Key_F7);
    QTest::newRow("mnuClose") << "File"
                              << "mnuClose"
                              << "Close" << QKeySequence();
    QTest::newRow("mnuInsertRow") << "Edit"
                                  << "mnuInsertRow"
                                  << "Insert Row" << QKeySequence(Qt::Key_F3);
    QTest::newRow("mnuDeleteRow") << "Edit"
                                  << "mnuDeleteRow"
                                  << "Delete Row..." << QKeySequence(Qt::Key_F8);
    QTest::newRow("mnuChangePassword") << "Options"
                                       << "mnuChangePassword"
                                       << "Change Password..." << QKeySequence();
    QTest::newRow("mnuAdvancedOptions") << "Options"
                                        << "mnuAdvancedOptions"
                                        << "Advanced Options..." << QKeySequence();
    QTest::newRow("mnuTimeLimits") << "Options"
                                   << "mnuTimeLimits"
                                   << "Time Limits..." << QKeySequence();
    QTest::newRow("mnuHelp") << "Help"
                             << "mnuHelp"
                             << "Help" << QKeySequence(Qt::Key_F1);
    QTest::newRow("mnuWeb") << "Help"
                            << "mnuWeb"
                            << "Brandivar on the Web" << QKeySequence();
    QTest::newRow("mnuAbout") << "Help"
                              << "mnuAbout"
                              << "About" << QKeySequence();
}

void tst_frmConfigure::menusAndShortcuts()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    // Finds the top-level menu by its caption; an unknown caption leaves owner null and fails the
    // test.
    QMenu *owner = nullptr;
    for (QAction *top : m_screen->menuBar->actions()) {
        if (top->text() == menu)
            owner = top->menu();
    }
    QVERIFY(owner);
    // The action is found by object name anywhere in the screen and must then belong to that menu.
    auto *action = m_screen->findChild<QAction *>(item);
    QVERIFY(action);
    QVERIFY(owner->actions().contains(action));
    QCOMPARE(action->text(), caption);
    // An empty QKeySequence in the table checks that the item has no shortcut.
    QCOMPARE(action->shortcut(), shortcut);
}

void tst_frmConfigure::resizingFitsTheGrid()
{
    // Leaves the maximised state first, so that the resize takes effect.
    m_screen->setWindowState(Qt::WindowNoState);
    const QSize frame = m_screen->frameGeometry().size() - m_screen->size();
    // Subtracts the frame, so the outer window, frame included, comes to 1000 by 700.
    m_screen->resize(QSize(1000, 700) - frame);
    // QTRY waits for the window system to apply the new size.
    QTRY_COMPARE(m_screen->frameGeometry().size(), QSize(1000, 700));
    // 15,000 x 10,500 twips: the grid 14,500 x 8,650, each text column a third.
    QCOMPARE(grid().size(), QSize(967, 577));
    // Column widths are compared in twips, not in pixels.
    QCOMPARE(grid().ColWidth(0), 300);
    QCOMPARE(grid().ColWidth(1), 4830);
    QCOMPARE(grid().ColWidth(3), 4830);
    QCOMPARE(m_screen->Line1->width(), m_screen->width());
    QCOMPARE(m_screen->Line2->width(), m_screen->width());
}

void tst_frmConfigure::loadsEveryRow()
{
    QCOMPARE(grid().TextMatrix(1, 1), QStringLiteral("Home"));
    QCOMPARE(grid().TextMatrix(1, 2), QStringLiteral("WendoraHelpIntro.htm"));
    QCOMPARE(grid().TextMatrix(2, 1), QStringLiteral("PBS KIDS"));
    QCOMPARE(grid().TextMatrix(11, 3), QStringLiteral("Default10.gif"));
    QVERIFY(grid().TextMatrix(12, 1).isEmpty());
    // Rows after the defaults are blank down to the last one, 199.
    QVERIFY(grid().TextMatrix(199, 2).isEmpty());
    QCOMPARE(grid().Row(), 1);
    QCOMPARE(grid().Col(), 1);
    // Loading alone never marks the list as changed.
    QVERIFY(!m_screen->mblnChanged);
}

void tst_frmConfigure::loadGoesPastADamagedRecord()
{
    ConfigRecord damaged = ConfigFile::readRecord(TestSupport::state().configPath, 3);
    // Zeroes record 3's description bytes, so that field cannot be read back.
    damaged.strDescription.fill('\0');
    ConfigFile::writeRecord(TestSupport::state().configPath, 3, damaged);
    TestSupport::ReportSpy reports;
    // The screen is constructed but not shown, yet the one report is already there, so the list is
    // loaded by the constructor.
    auto *screen = new frmConfigure(m_program);
    QCOMPARE(reports.reports.size(), 1);
    QCOMPARE(reports.reports[0].routine(), QStringLiteral("frmConfigure.Form_Load"));
    // Only the damaged field is left empty; the rest of record 3, the next record and the header
    // row still load.
    QVERIFY(screen->grdSites->TextMatrix(3, 1).isEmpty());
    QCOMPARE(screen->grdSites->TextMatrix(3, 2), QStringLiteral("http://www.sesamestreet.org/"));
    QCOMPARE(screen->grdSites->TextMatrix(4, 1), QStringLiteral("Nat Geo Kids"));
    QCOMPARE(screen->grdSites->TextMatrix(0, 1), QStringLiteral("Description"));
}

// Turns C strings into a QStringList for the rows of the data tables.
static QStringList keys(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list << QString::fromLatin1(name);
    return list;
}

void tst_frmConfigure::editorKeys_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("cellText"); // the starting cell afterwards
    QTest::addColumn<int>("endRow");
    QTest::addColumn<int>("endCol");
    QTest::addColumn<bool>("changed");

    const QString pbs = QStringLiteral("PBS KIDS");
    // Each row gives the start cell, the keys, whether the editor ends open, its text, the caret
    // (-1 skips that check), the selected text, the start cell's text afterwards, the end cell and
    // the changed flag.
    QTest::newRow("Enter opens, caret at the start")
        << 2 << 1 << keys({"Return"}) << true << pbs << 0 << "" << pbs << 2 << 1 << false;
    // Backspace opens the editor without deleting anything; the caret sits after the eighth
    // character of "PBS KIDS".
    QTest::newRow("Backspace opens, caret at the end")
        << 2 << 1 << keys({"Backspace"}) << true << pbs << 8 << "" << pbs << 2 << 1 << false;
    QTest::newRow("F2 opens, caret at the end")
        << 2 << 1 << keys({"F2"}) << true << pbs << 8 << "" << pbs << 2 << 1 << false;
    QTest::newRow("Esc on the grid opens with the text selected")
        << 2 << 1 << keys({"Esc"}) << true << pbs << 8 << pbs << pbs << 2 << 1 << false;
    // The first printable key replaces the text and counts as a change before anything is
    // committed.
    QTest::newRow("a printable key replaces the text")
        << 2 << 1 << keys({"W"}) << true << "W" << 1 << "" << pbs << 2 << 1 << true;
    QTest::newRow("capitals typed on an address come out small")
        << 2 << 2 << keys({"WWW."}) << true << "www." << 4 << ""
        << "http://pbskids.org/" << 2 << 2 << true;
    QTest::newRow("capitals typed on a picture stay")
        << 2 << 3 << keys({"Cat.GIF"}) << true << "Cat.GIF" << 7 << ""
        << "Default1.gif" << 2 << 3 << true;
    // Enter writes "x" after "Default4.gif" into the cell and moves to column 1 of the next row.
    QTest::newRow("Enter commits into the cell and moves on")
        << 5 << 3 << keys({"F2", "x", "Return"}) << false << "" << -1 << ""
        << "Default4.gifx" << 6 << 1 << true;
    // Row 199 is the last row, so Enter cannot move down and goes to column 1 of the same row.
    // Enter also counts as a change with nothing typed, unlike Tab in the "leaving without typing"
    // row.
    QTest::newRow("Enter on row 199 stays on row 199")
        << 199 << 3 << keys({"F2", "Return"}) << false << "" << -1 << ""
        << "" << 199 << 1 << true;
    QTest::newRow("Tab on the grid moves on without an editor")
        << 5 << 1 << keys({"Tab"}) << false << "" << -1 << ""
        << "NASA Kids' Club" << 5 << 2 << false;
    // Tab after the last column wraps to column 1 of the next row.
    QTest::newRow("Tab on the last column goes to the next row")
        << 5 << 3 << keys({"Tab"}) << false << "" << -1 << ""
        << "Default4.gif" << 6 << 1 << false;
    // Esc puts the original text back, but the typing has already counted as a change.
    QTest::newRow("Esc in the editor brings the text back and stays open")
        << 2 << 1 << keys({"F2", "ab", "Esc"}) << true << pbs << -1 << "" << pbs << 2 << 1 << true;
    // Inside the editor, F2 removes the character before the caret: from the end of "PBS KIDS" it
    // leaves "PBS KID".
    QTest::newRow("F2 in the editor deletes the character before the caret")
        << 2 << 1 << keys({"F2", "F2"}) << true << "PBS KID" << 7 << "" << pbs << 2 << 1 << true;
    QTest::newRow("leaving without typing changes nothing")
        << 2 << 1 << keys({"F2", "Tab"}) << false << "" << -1 << "" << pbs << 2 << 1 << false;
    QTest::newRow("Alt with a letter on the grid types nothing")
        << 2 << 1 << keys({"Alt+O"}) << false << "" << -1 << "" << pbs << 2 << 1 << false;
    QTest::newRow("Alt with a letter in the editor types nothing")
        << 2 << 1 << keys({"F2", "Alt+O"}) << true << pbs << 8 << "" << pbs << 2 << 1 << false;
    // Return opens the editor with the caret at 0, so two Deletes remove "PB" and Tab commits "S
    // KIDS".
    QTest::newRow("Delete edits the cell and counts as a change")
        << 2 << 1 << keys({"Return", "Delete", "Delete", "Tab"}) << false << "" << -1 << ""
        << "S KIDS" << 2 << 1 << true;
}

void tst_frmConfigure::editorKeys()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QStringList, keys);
    QFETCH(bool, open);
    QFETCH(QString, editorText);
    QFETCH(int, caret);
    QFETCH(QString, selected);
    QFETCH(QString, cellText);
    QFETCH(int, endRow);
    QFETCH(int, endCol);
    QFETCH(bool, changed);

    goTo(row, col);
    press(keys);
    QLineEdit *editor = m_screen->txtInput;
    // Whether the editor is open also decides who must hold the focus: the editor when open,
    // otherwise the grid.
    QCOMPARE(editor->isVisible(), open);
    if (open) {
        QVERIFY(editor->hasFocus());
        QCOMPARE(editor->text(), editorText);
        if (caret >= 0)
            QCOMPARE(editor->cursorPosition(), caret);
        QCOMPARE(editor->selectedText(), selected);
        // While it is open, the editor remembers the cell it started on.
        QCOMPARE(m_screen->mintEditRow, row);
        QCOMPARE(m_screen->mintEditCol, col);
    } else {
        QVERIFY(grid().hasFocus());
    }
    // Checks the starting cell, which can differ from the end cell after Enter or Tab.
    QCOMPARE(grid().TextMatrix(row, col), cellText);
    QCOMPARE(grid().Row(), endRow);
    QCOMPARE(grid().Col(), endCol);
    QCOMPARE(m_screen->mblnChanged, changed);
}

void tst_frmConfigure::doubleClickOpensTheEditor()
{
    // The model's coordinates are one less than the grid's: index(2, 1) is grid row 3, column 2,
    // which holds a 28-character address.
    const QRect cell = grid().visualRect(grid().model()->index(2, 1));
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell.center());
    // The single click first makes it the current cell. The double-click then opens the editor
    // with the caret after all 28 characters and no selection.
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(m_screen->txtInput->isVisible());
    QCOMPARE(m_screen->txtInput->text(), QStringLiteral("http://www.sesamestreet.org/"));
    QCOMPARE(m_screen->txtInput->cursorPosition(), 28);
    QVERIFY(!m_screen->txtInput->hasSelectedText());
    // Opening the editor with a double-click is not a change.
    QVERIFY(!m_screen->mblnChanged);
}

void tst_frmConfigure::clickingAnotherCellCommitsToTheStartingCell()
{
    goTo(3, 1);
    press({QStringLiteral("F2"), QStringLiteral("!")});
    const QRect other = grid().visualRect(grid().model()->index(6, 1));
    // index(6, 1) is grid row 7, column 2. Clicking it closes the editor and commits "!" to row 3,
    // column 1, not to the clicked cell.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, other.center());
    QVERIFY(!m_screen->txtInput->isVisible());
    QCOMPARE(grid().TextMatrix(3, 1), QStringLiteral("Sesame Street!"));
    QCOMPARE(grid().TextMatrix(7, 2), QStringLiteral("http://www.bbc.co.uk/cbeebies/"));
    QCOMPARE(grid().Row(), 7);
    QCOMPARE(grid().Col(), 2);
}

void tst_frmConfigure::editorLandsOnItsCell_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::newRow("first cell") << 1 << 1;
    QTest::newRow("an address") << 4 << 2;
    QTest::newRow("last row, last column: the grid scrolls to its end") << 199 << 3;
    QTest::newRow("back to the left") << 190 << 1;
}

void tst_frmConfigure::editorLandsOnItsCell()
{
    QFETCH(int, row);
    QFETCH(int, col);
    // The grid scrolled to its last page first, as far as it goes.
    grid().ShowCell(199, 3);
    goTo(row, col);
    press({QStringLiteral("F2")});
    QVERIFY(m_screen->txtInput->isVisible());
    // The editor covers the inside of the cell less a pixel on each side.
    const QRect cell = grid().visualRect(grid().model()->index(row - 1, col - 1));
    const QPoint corner =
        grid().viewport()->mapTo(m_screen->txtInput->parentWidget(), cell.topLeft());
    QCOMPARE(m_screen->txtInput->geometry(), QRect(corner, cell.size()).adjusted(1, 1, -1, -1));
}

void tst_frmConfigure::changedByEachAction_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("changed");
    // Each row names an action taken from cell 4,1 and whether that action alone must set
    // mblnChanged.
    QTest::newRow("open the editor and leave") << "open" << false;
    QTest::newRow("type a character") << "type" << true;
    QTest::newRow("input-method text in the editor") << "input method" << true;
    QTest::newRow("input-method text on the grid") << "input method on the grid" << true;
    // Preedit text withdrawn by an empty event never reaches the editor's text.
    QTest::newRow("text being composed, then cancelled") << "composing" << false;
    QTest::newRow("paste from the editor's menu") << "paste" << true;
    // Inserting a row is not a change; deleting one is.
    QTest::newRow("Insert Row") << "insert" << false;
    QTest::newRow("Delete Row, Yes") << "delete yes" << true;
    QTest::newRow("Delete Row, No") << "delete no" << false;
    // Opening the picker counts as a change even when it is cancelled.
    QTest::newRow("Browse Image, Cancel") << "browse cancel" << true;
    QTest::newRow("Browse Image, OK") << "browse ok" << true;
}

void tst_frmConfigure::changedByEachAction()
{
    QFETCH(QString, action);
    QFETCH(bool, changed);
    // Taken before the action, to show that closing with No leaves the file byte for byte as it
    // was.
    const QByteArray before = fileBytes();
    goTo(4, 1);
    if (action == u"open") {
        press({QStringLiteral("F2"), QStringLiteral("Tab")});
    } else if (action == u"type") {
        press({QStringLiteral("F2"), QStringLiteral("s"), QStringLiteral("Tab")});
    } else if (action == u"input method") {
        press({QStringLiteral("F2")});
        // An é committed by an input method into the open editor.
        commitText(m_screen->txtInput, QStringLiteral("\u00E9"));
        press({QStringLiteral("Tab")});
    } else if (action == u"input method on the grid") {
        // Sent to the grid itself, with no editor open.
        commitText(&grid(), QStringLiteral("\u00E9"));
        press({QStringLiteral("Tab")});
    } else if (action == u"composing") {
        press({QStringLiteral("F2")});
        // Starts composing an accent; the empty event after it cancels the composition.
        QInputMethodEvent composing(QStringLiteral("\u00B4"), {});
        QApplication::sendEvent(m_screen->txtInput, &composing);
        QInputMethodEvent cancelled;
        QApplication::sendEvent(m_screen->txtInput, &cancelled);
        press({QStringLiteral("Tab")});
    } else if (action == u"paste") {
        press({QStringLiteral("F2")});
        QApplication::clipboard()->setText(QStringLiteral(" pasted"));
        m_screen->txtInput->paste(); // what the editor's context menu does
        press({QStringLiteral("Tab")});
    } else if (action == u"insert") {
        m_screen->mnuInsertRow->trigger();
    } else if (action.startsWith(u"delete")) {
        // The answer is queued before the question appears. shown() must then hold only that one
        // question, and it is cleared so the close question below is counted alone.
        MsgBox::setNextAnswers(
            {action.endsWith(u"yes") ? MsgBox::Result::Yes : MsgBox::Result::No});
        m_screen->mnuDeleteRow->trigger();
        QCOMPARE(MsgBox::shown().size(), 1);
        MsgBox::clearShown();
    } else {
        // The callback runs once the picker is shown: for OK it highlights the first file,
        // otherwise it clicks Cancel. The returned flag tells whether the picker appeared at all.
        const auto shown = TestSupport::whenShown<frmBrowseImage>(
            QStringLiteral("frmBrowseImage"), [&](frmBrowseImage *picker) {
                if (action.endsWith(u"ok"))
                    picker->filList->setCurrentRow(0);
                (action.endsWith(u"ok") ? picker->cmdSelect : picker->cmdCancel)->click();
            });
        m_screen->mnuBrowseImage->trigger();
        QVERIFY(*shown);
        // Either button unloads the picker before trigger() returns.
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmBrowseImage")));
    }
    QCOMPARE(m_screen->mblnChanged, changed);

    // Closing asks only about a changed list; No leaves the file as it was.
    MsgBox::setNextAnswers({MsgBox::Result::No});
    m_screen->mnuClose->trigger();
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmConfigure")));
    // There is one message box, the save question, only when the list changed.
    QCOMPARE(MsgBox::shown().size(), changed ? 1 : 0);
    QCOMPARE(fileBytes(), before);
}

void tst_frmConfigure::inputMethodTextOnTheGrid_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("composed");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("cell");
    // Each row gives the column, the preedit text sent first (empty to commit at once), the
    // committed text, and what the editor and the cell must then hold.
    QTest::newRow("committed at once") << 1 << ""
                                       << "\u00D1and\u00FA"
                                       << "\u00D1and\u00FA";
    QTest::newRow("composed first (dead key)") << 1 << "\u00B4"
                                               << "\u00E9"
                                               << "\u00E9";
    // Address columns lower-case input-method text as well, Ü included.
    QTest::newRow("site address: lower case") << 2 << ""
                                              << "WWW.\u00DC.ORG"
                                              << "www.\u00FC.org";
}

// Text from an input method types over the cell as a typed character does.
void tst_frmConfigure::inputMethodTextOnTheGrid()
{
    QFETCH(int, col);
    QFETCH(QString, composed);
    QFETCH(QString, committed);
    QFETCH(QString, cell);
    goTo(4, col);
    if (!composed.isEmpty()) {
        // Preedit text alone on the grid opens the editor and moves the focus there, so the commit
        // has to go to the editor.
        QInputMethodEvent composing(composed, {});
        QApplication::sendEvent(&grid(), &composing);
        QVERIFY(m_screen->txtInput->isVisible());
        QVERIFY(m_screen->txtInput->hasFocus());
        commitText(m_screen->txtInput, committed);
    } else {
        // Committed straight to the grid, the text replaces the cell's text as a first typed key
        // would.
        commitText(&grid(), committed);
    }
    QVERIFY(m_screen->txtInput->isVisible());
    QCOMPARE(m_screen->txtInput->text(), cell);
    QVERIFY(m_screen->mblnChanged);
    // Return commits the editor's text into the cell.
    press({QStringLiteral("Return")});
    QCOMPARE(grid().TextMatrix(4, col), cell);
}

void tst_frmConfigure::insertRowPushesTheRowsDown()
{
    // Marks the last row so it can be followed when it moves below 199.
    grid().setTextMatrix(199, 1, QStringLiteral("Last"));
    goTo(5, 2);
    m_screen->mnuInsertRow->trigger();
    // Inserting adds a row rather than dropping the last one: 200 rows become 201.
    QCOMPARE(grid().Rows(), 201);
    QCOMPARE(grid().Row(), 5);
    QCOMPARE(grid().Col(), 2);
    QVERIFY(grid().TextMatrix(5, 1).isEmpty());
    QCOMPARE(grid().TextMatrix(6, 1), QStringLiteral("NASA Kids' Club"));
    QCOMPARE(grid().TextMatrix(200, 1), QStringLiteral("Last"));
    // An inserted blank row alone is not a change.
    QVERIFY(!m_screen->mblnChanged);

    // The row pushed below 199 is not saved.
    m_screen->mnuSave->trigger();
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmConfigure")));
    // The file still holds 199 records of 302 bytes, so the row pushed to 200 is dropped. Row 5's
    // old entry, now in row 6, is saved at 6, and record 5 is blank.
    QCOMPARE(QFileInfo(TestSupport::state().configPath).size(), 199 * 302);
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 6).description(),
             QStringLiteral("NASA Kids' Club"));
    QVERIFY(ConfigFile::readRecord(TestSupport::state().configPath, 5).description().isEmpty());
    QVERIFY(ConfigFile::readRecord(TestSupport::state().configPath, 199).description().isEmpty());
}

void tst_frmConfigure::deleteRowAsksAndKeepsTwoHundredRows()
{
    goTo(5, 2);
    // No is answered first: the question names row 5's site address, and the row stays.
    MsgBox::setNextAnswers({MsgBox::Result::No});
    m_screen->mnuDeleteRow->trigger();
    QCOMPARE(MsgBox::shown().size(), 1);
    const MsgBox::Shown question = MsgBox::shown().first();
    QCOMPARE(
        question.text,
        QStringLiteral("Are you sure you want to Delete the entry: http://www.nasa.gov/kidsclub/"));
    QCOMPARE(question.buttons, MsgBox::Buttons::YesNo);
    // This question has no icon, unlike the close question.
    QCOMPARE(question.icon, MsgBox::Icon::None);
    QCOMPARE(question.title, QStringLiteral("Wendora Explorer"));
    QCOMPARE(grid().TextMatrix(5, 1), QStringLiteral("NASA Kids' Club"));

    MsgBox::setNextAnswers({MsgBox::Result::Yes});
    m_screen->mnuDeleteRow->trigger();
    // After Yes the rows below move up by one and a blank row is added at the end, keeping 200
    // rows.
    QCOMPARE(grid().Rows(), 200);
    QCOMPARE(grid().TextMatrix(5, 1), QStringLiteral("Starfall"));
    QCOMPARE(grid().TextMatrix(10, 1), QStringLiteral("ABCya!"));
    QVERIFY(grid().TextMatrix(199, 1).isEmpty());
    // The current row stays at 5, which now holds the former row 6.
    QCOMPARE(grid().Row(), 5);
    QVERIFY(m_screen->mblnChanged);
}

void tst_frmConfigure::saveWritesEveryRecordAndCloses()
{
    // Header flags and reserved bytes are set in memory; the save must copy them into every
    // record.
    TestSupport::state().settings.flags.disableDesktop = 1;
    TestSupport::state().settings.flags.disableShortcuts = 0;
    TestSupport::state().settings.flags.subdomainRestriction = 1;
    TestSupport::state().settings.flags.passwordToExit = 0;
    TestSupport::state().settings.reserved.abytReserved3.fill('R');
    // A record beyond 199 is written directly to the file; the save must leave it as it is.
    ConfigRecord extra = ConfigRecord::blank();
    extra.setDescription(QStringLiteral("Record 200"));
    ConfigFile::writeRecord(TestSupport::state().configPath, 200, extra);
    grid().setTextMatrix(3, 1, QStringLiteral("Sesame"));
    // Rows 12 and 14 get a description but no picture, row 13 stays empty, and row 20 has only a
    // picture.
    grid().setTextMatrix(12, 1, QStringLiteral("Zoo"));
    grid().setTextMatrix(12, 2, QStringLiteral("http://zoo.example/"));
    grid().setTextMatrix(14, 1, QStringLiteral("Farm"));
    grid().setTextMatrix(20, 3, QStringLiteral("picture-only.gif"));

    m_screen->cmdSave->click();
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmConfigure")));
    QVERIFY(MsgBox::shown().isEmpty());

    // Rows with a description and no picture get the stock pictures in turn: row 12 gets menu1.gif
    // and row 14 gets menu2.gif. Blank row 13 gets none, and row 20 keeps its own picture.
    const QString stock = m_folder->path() + QStringLiteral("/images/menu");
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 3).description(),
             QStringLiteral("Sesame"));
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 12).imageFile(),
             stock + QStringLiteral("1.gif"));
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 14).imageFile(),
             stock + QStringLiteral("2.gif"));
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 20).imageFile(),
             QStringLiteral("picture-only.gif"));
    QVERIFY(ConfigFile::readRecord(TestSupport::state().configPath, 13).imageFile().isEmpty());
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 200).description(),
             QStringLiteral("Record 200"));

    const QByteArray bytes = fileBytes();
    // Record 200 keeps the file at 200 records of 302 bytes.
    QCOMPARE(bytes.size(), 200 * 302);
    const QByteArray header = bytes.left(69);
    QCOMPARE(header.left(5), QByteArray("\x01\x00\x01\x00\x00", 5));
    QCOMPARE(header.mid(21, 40), QByteArray(40, 'R'));
    // Each of the 199 saved records starts with the same 69 header bytes, with the 40 'R' bytes at
    // offsets 21 to 60. Its last 43 bytes, from offset 259 on, are zero.
    for (int n = 1; n <= 199; ++n) {
        const QByteArray record = bytes.mid((n - 1) * 302, 302);
        QCOMPARE(record.left(69), header);
        QCOMPARE(record.mid(259), QByteArray(43, '\0'));
    }
}

void tst_frmConfigure::saveKeepsThePasswordTheFileHoldsNow()
{
    // Memory holds an older password than record 1 of the file.
    TestSupport::state().settings.password = QStringLiteral("old");
    // Changed meanwhile, here or on another machine.
    ConfigRecord record1 = ConfigFile::readRecord(TestSupport::state().configPath, 1);
    record1.setPassword(QStringLiteral("new"));
    ConfigFile::writeRecord(TestSupport::state().configPath, 1, record1);
    m_screen->mnuSave->trigger();
    // The save takes the password the file holds now, updates memory with it and writes it into
    // every record; record 150 is checked here.
    QCOMPARE(TestSupport::state().settings.password, QStringLiteral("new"));
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 1).password(),
             QStringLiteral("new"));
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 150).password(),
             QStringLiteral("new"));
}

void tst_frmConfigure::saveKeepsThePasswordInMemoryWhenTheFileHasNone()
{
    TestSupport::state().settings.password = QStringLiteral("secret");
    ConfigRecord record1 = ConfigFile::readRecord(TestSupport::state().configPath, 1);
    record1.strPassword.fill('\0'); // damaged: no password can be read
    ConfigFile::writeRecord(TestSupport::state().configPath, 1, record1);
    TestSupport::ReportSpy reports;
    m_screen->mnuSave->trigger();
    // The unreadable password is reported once, from the password lookup. The save then goes on
    // with the password held in memory.
    QCOMPARE(reports.reports.size(), 1);
    QCOMPARE(reports.reports[0].routine(), QStringLiteral("basBrowser.fstrGetCurrentPassword"));
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmConfigure")));
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 1).password(),
             QStringLiteral("secret"));
}

void tst_frmConfigure::saveWithTheEditorOpenSavesItsText()
{
    goTo(2, 1);
    // " TV" is typed into the open editor, which stays open.
    press({QStringLiteral("F2"), QStringLiteral(" TV")});
    QVERIFY(m_screen->txtInput->hasFocus());
    // F9 pressed inside the editor saves its uncommitted text and closes the screen.
    QTest::keyClick(m_screen->txtInput, Qt::Key_F9);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmConfigure")));
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 2).description(),
             QStringLiteral("PBS KIDS TV"));
}

void tst_frmConfigure::saveThatCannotWriteLosesNothing_data()
{
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<QString>("message");
    QTest::addColumn<MsgBox::Icon>("icon");
    QTest::newRow("a file this account may not write")
        << false
        << "Cannot Save to config.dat file because it has restricted access.\r\n"
           "%1\r\n"
           "Please ask your System Administrator to grant access."
        << MsgBox::Icon::None;
    // Waited for a bounded time, then the list is said to be in use.
    QTest::newRow("a list another program keeps locked")
        << true
        << "Cannot Save to config.dat file because it is in use by another program.\r\n"
           "The list of sites %1 is in use by another program, which has kept it locked for "
           "more than 0.3 seconds. Nothing was read or written; try again in a moment."
        << MsgBox::Icon::Exclamation;
}

// The save writes nothing, says why and keeps the edits on screen; once the
// file can be written, the same edits are saved.
void tst_frmConfigure::saveThatCannotWriteLosesNothing()
{
    QFETCH(bool, inUse);
    QFETCH(QString, message);
    QFETCH(MsgBox::Icon, icon);
    goTo(2, 1);
    // Makes one committed edit, so mblnChanged is set before the save that fails.
    press({QStringLiteral("F2"), QStringLiteral("!"), QStringLiteral("Tab")});
    const QByteArray before = fileBytes();
    std::optional<TestSupport::UnwritableFile> unwritable;
    std::optional<TestSupport::LockHolder> otherProgram;
    if (inUse) {
        // Lowers the save's lock wait to 300 ms, which is the 0.3 seconds the message reports.
        ConfigFile::setLockWaitForTesting(300);
        // A separate program holds a shared lock on the list, from record 2 to the site-record
        // limit, while the save runs.
        otherProgram.emplace(QStringLiteral(CONFIGFILE_CHILD), TestSupport::state().configPath, 2,
                             ConfigFile::SiteRecordLimit, QStringLiteral("shared"));
        QVERIFY(otherProgram->locked());
    } else {
        unwritable.emplace(TestSupport::state().configPath);
        if (!unwritable->ok())
            QSKIP("this file system cannot keep this account from writing a file");
    }

    TestSupport::ReportSpy reports;
    m_screen->mnuSave->trigger();
    // A refused save shows a message but makes no error report.
    QVERIFY(reports.reports.isEmpty());
    QCOMPARE(MsgBox::shown().size(), 1);
    // A refused write names the file and the account that may write it.
    const QString expected =
        inUse ? message.arg(TestSupport::state().configPath)
              : message.arg(WriteRefusal::forFile(TestSupport::state().configPath)
                                .value_or(QStringLiteral("no refusal")));
    QCOMPARE(MsgBox::shown().first().text, expected);
    QCOMPARE(MsgBox::shown().first().buttons, MsgBox::Buttons::OKOnly);
    QCOMPARE(MsgBox::shown().first().icon, icon);
    QVERIFY(m_screen && m_screen->isVisible());
    QVERIFY(m_screen->mblnChanged);
    QCOMPARE(grid().TextMatrix(2, 1), QStringLiteral("PBS KIDS!"));
    // The screen stays, the edit stays on the grid, and the file is byte for byte as before.
    QCOMPARE(fileBytes(), before);

    // Once the lock holder or the write block is gone, the same screen saves and closes.
    unwritable.reset();
    otherProgram.reset();
    m_screen->mnuSave->trigger();
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmConfigure")));
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 2).description(),
             QStringLiteral("PBS KIDS!"));
}

void tst_frmConfigure::saveToAListThisAccountMayNotWriteSaysWhoMay()
{
    // Reopens the screen while the file is still writable.
    openScreen();
    goTo(2, 1);
    press({QStringLiteral("F2"), QStringLiteral("!"), QStringLiteral("Tab")});
    const QByteArray before = ConfigureFixture::fileBytes(TestSupport::state().configPath);
    TestSupport::UnwritableFile locked(TestSupport::state().configPath);
    if (!locked.ok())
        QSKIP("this file system cannot make a file unwritable");

    m_screen->mnuSave->trigger();
    QCOMPARE(MsgBox::shown().size(), 1);
    QCOMPARE(MsgBox::shown().first().text,
             QStringLiteral("Cannot Save to config.dat file because it has restricted access.\r\n"
                            "%1\r\n"
                            "Please ask your System Administrator to grant access.")
                 .arg(WriteRefusal::forFile(TestSupport::state().configPath)
                          .value_or(QStringLiteral("no refusal"))));
    // Whatever account text is given, the message must name the file's path.
    QVERIFY(MsgBox::shown().first().text.contains(TestSupport::state().configPath));
    QVERIFY(m_screen && m_screen->isVisible());
    QCOMPARE(grid().TextMatrix(2, 1), QStringLiteral("PBS KIDS!"));
    QCOMPARE(ConfigureFixture::fileBytes(TestSupport::state().configPath), before);
}

void tst_frmConfigure::closeCheckWhoseSaveFailsKeepsTheScreen()
{
    m_screen->mblnChanged = true;
    grid().setTextMatrix(2, 1, QStringLiteral("Edited"));
    const QString folder = m_folder->path() + QStringLiteral("/gone");
    // The config path now points into a folder the fixture blocks, so a save there cannot succeed.
    ConfigureFixture::blockFolder(folder);
    TestSupport::state().configPath = folder + QStringLiteral("/config.dat");
    // Yes answers the save question and OK the error. unload returns false because the screen
    // stays.
    MsgBox::setNextAnswers({MsgBox::Result::Yes, MsgBox::Result::OK});
    QVERIFY(!Forms::unload(m_screen));
    QCOMPARE(MsgBox::shown().size(), 2);
    QCOMPARE(MsgBox::shown()[0].text, QStringLiteral("Save changes to site information ?"));
    QVERIFY(MsgBox::shown()[1].text.startsWith(QStringLiteral("Cannot Save to config.dat")));
    QVERIFY(m_screen && m_screen->isVisible());
    QCOMPARE(grid().TextMatrix(2, 1), QStringLiteral("Edited"));
    QVERIFY(m_screen->mblnChanged);
}

void tst_frmConfigure::unstorableTextIsRefusedBeforeAnythingIsWritten()
{
    const QByteArray before = fileBytes();
    // Row 7, column 2 gets a character that cannot be stored, while row 3 gets an edit that could
    // be.
    grid().setTextMatrix(7, 2, QStringLiteral("http://\u4F8B.example/"));
    grid().setTextMatrix(3, 1, QStringLiteral("Sesame"));
    m_screen->mblnChanged = true;
    TestSupport::ReportSpy reports;
    m_screen->mnuSave->trigger();
    QCOMPARE(MsgBox::shown().size(), 1);
    const MsgBox::Shown message = MsgBox::shown().first();
    QVERIFY2(message.text.startsWith(QStringLiteral("Nothing was saved: the text in row 7, "
                                                    "column \"Site Address\" cannot be stored.")),
             qPrintable(message.text));
    QVERIFY2(message.text.contains(QStringLiteral("\u4F8B")), qPrintable(message.text));
    QCOMPARE(message.icon, MsgBox::Icon::Exclamation);
    QVERIFY(reports.reports.isEmpty());
    // No record is written, not even row 3's storable edit.
    QCOMPARE(fileBytes(), before);
    QVERIFY(m_screen && m_screen->isVisible());
    // The current cell moves to the text that was refused.
    QCOMPARE(grid().Row(), 7);
    QCOMPARE(grid().Col(), 2);
    QVERIFY(m_screen->mblnChanged);
}

void tst_frmConfigure::saveFailingPartWayIsReportedAndKeepsTheEdits()
{
    grid().setTextMatrix(2, 1, QStringLiteral("Edited"));
    grid().setTextMatrix(150, 1, QStringLiteral("Far down"));
    m_screen->mblnChanged = true;
    TestSupport::ReportSpy reports;
    {
        // The disk takes the first 100 records and no more.
        const ConfigureFixture::FileSizeLimit limit(100 * 302);
        // Triggered inside the block, so the limit is lifted again before the second save.
        m_screen->mnuSave->trigger();
    }
    // The write failure is reported once, from the save routine, and no message box is shown.
    QCOMPARE(reports.reports.size(), 1);
    QCOMPARE(reports.reports[0].routine(), QStringLiteral("frmConfigure.mnuSave_Click"));
    QCOMPARE(reports.reports[0].number(), 57);
    QVERIFY(MsgBox::shown().isEmpty());
    // What was written before the failure stays written; nothing else is touched.
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 1).description(),
             QStringLiteral("Home"));
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 2).description(),
             QStringLiteral("Edited"));
    // The file keeps its earlier size of 199 records, because only existing bytes were rewritten
    // before the failure.
    QCOMPARE(QFileInfo(TestSupport::state().configPath).size(), 199 * 302);
    QVERIFY(m_screen && m_screen->isVisible());
    QVERIFY(m_screen->mblnChanged);

    // Saved again, the list arrives whole.
    m_screen->mnuSave->trigger();
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmConfigure")));
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 150).description(),
             QStringLiteral("Far down"));
}

void tst_frmConfigure::listUnreadAtOpeningIsNotSavedOver()
{
    // The shared folder is out of reach while the screen opens, and back later.
    const QString share = m_folder->path() + QStringLiteral("/share");
    QVERIFY(QDir().mkpath(share));
    QVERIFY(QFile::copy(TestSupport::state().configPath, share + QStringLiteral("/config.dat")));
    // A copy of the list in a sub-folder becomes the config path.
    TestSupport::state().configPath = share + QStringLiteral("/config.dat");
    const QByteArray before = fileBytes();
    QVERIFY(QDir().rename(share, share + QStringLiteral("-away")));
    // The real folder is moved away, and the blocker left at its path is a plain file, which
    // QFile::remove takes away further down.
    ConfigureFixture::blockFolder(share);
    {
        TestSupport::ReportSpy reports;
        openScreen();
        QCOMPARE(reports.reports.size(), 1);
        QCOMPARE(reports.reports[0].routine(), QStringLiteral("frmConfigure.Form_Load"));
    }
    // The grid shows blank rows where the list's sites would be.
    QVERIFY(grid().TextMatrix(2, 1).isEmpty());
    goTo(2, 1);
    press({QStringLiteral("Farm"), QStringLiteral("Return")});
    QVERIFY(m_screen->mblnChanged);
    QVERIFY(QFile::remove(share));
    // The real list can be reached again, yet the save must still refuse, because the grid never
    // held its sites.
    QVERIFY(QDir().rename(share + QStringLiteral("-away"), share));

    const QString refusal =
        QStringLiteral("Nothing was saved: the site list could not be read when this screen "
                       "opened, and saving would replace its sites with the empty rows on screen."
                       "\r\nClose this screen and open it again once the list can be reached.");
    m_screen->mnuSave->trigger();
    QCOMPARE(MsgBox::shown().size(), 1);
    QCOMPARE(MsgBox::shown()[0].text, refusal);
    QVERIFY(m_screen && m_screen->isVisible());
    QCOMPARE(fileBytes(), before);

    // Closing: Yes meets the same refusal and stays; No leaves the list as it was.
    MsgBox::setNextAnswers({MsgBox::Result::Yes, MsgBox::Result::OK});
    // Yes answers the close question and OK the refusal, so the third message is the refusal and
    // unload fails.
    QVERIFY(!Forms::unload(m_screen));
    QCOMPARE(MsgBox::shown().size(), 3);
    QCOMPARE(MsgBox::shown()[2].text, refusal);
    MsgBox::setNextAnswers({MsgBox::Result::No});
    // No closes without saving, and the list keeps its original row 2.
    QVERIFY(Forms::unload(m_screen));
    QCOMPARE(fileBytes(), before);
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 2).description(),
             QStringLiteral("PBS KIDS"));
}

void tst_frmConfigure::closeCheck_data()
{
    QTest::addColumn<bool>("changed");
    // Each row gives whether mblnChanged is set, the answers queued, and whether row 2's edit must
    // reach the file.
    QTest::addColumn<QList<MsgBox::Result>>("answers");
    QTest::addColumn<bool>("saved");
    QTest::newRow("nothing changed: no question") << false << QList<MsgBox::Result>{} << false;
    QTest::newRow("changed, No: closes unsaved")
        << true << QList<MsgBox::Result>{MsgBox::Result::No} << false;
    QTest::newRow("changed, Yes: saves and closes")
        << true << QList<MsgBox::Result>{MsgBox::Result::Yes} << true;
}

void tst_frmConfigure::closeCheck()
{
    QFETCH(bool, changed);
    QFETCH(QList<MsgBox::Result>, answers);
    QFETCH(bool, saved);
    grid().setTextMatrix(2, 1, QStringLiteral("Edited"));
    m_screen->mblnChanged = changed;
    MsgBox::setNextAnswers(answers);
    // The window's close box.
    QVERIFY(m_screen->close());
    QVERIFY(!m_screen->isVisible());
    // One message per queued answer, so none when nothing changed.
    QCOMPARE(MsgBox::shown().size(), answers.size());
    if (!answers.isEmpty()) {
        const MsgBox::Shown question = MsgBox::shown().first();
        QCOMPARE(question.text, QStringLiteral("Save changes to site information ?"));
        QCOMPARE(question.buttons, MsgBox::Buttons::YesNo);
        QCOMPARE(question.icon, MsgBox::Icon::Exclamation);
    }
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 2).description(),
             saved ? QStringLiteral("Edited") : QStringLiteral("PBS KIDS"));
    QVERIFY(TestSupport::unloaded(m_screen));
}

void tst_frmConfigure::browseImagePutsThePictureInColumnThree()
{
    // From row 12, column 1, the picker's choice must land in column 3 of the same row.
    goTo(12, 1);
    QString pickerFolder;
    TestSupport::whenShown<frmBrowseImage>(
        QStringLiteral("frmBrowseImage"), [&](frmBrowseImage *picker) {
            pickerFolder = picker->dirList->Path();
            // Highlights the last file listed in the images folder.
            picker->filList->setCurrentRow(picker->filList->count() - 1);
            QCOMPARE(picker->filList->FileName(), QStringLiteral("menu6.gif"));
            picker->cmdSelect->click();
        });
    // F7 sent to the grid opens the picker through the menu shortcut.
    QTest::keyClick(&grid(), Qt::Key_F7);
    QCOMPARE(pickerFolder, m_folder->path() + QStringLiteral("/images"));
    QCOMPARE(grid().TextMatrix(12, 3), m_folder->path() + QStringLiteral("/images/menu6.gif"));
    QCOMPARE(grid().Row(), 12);
    QCOMPARE(grid().Col(), 3);
    // A chosen picture counts as a change.
    QVERIFY(m_screen->mblnChanged);
}

void tst_frmConfigure::helpWebAboutAndOptions()
{
    // Help starts the viewer on page 12 (the viewer is missing here: reported with the tag).
    TestSupport::ReportSpy reports;
    // Collects the arguments of each program start.
    const auto starts = TestSupport::recordProgramStarts();
    QTest::keyClick(&grid(), Qt::Key_F1);
    QCOMPARE(*starts, QList<QStringList>{{QStringLiteral("file://") + m_folder->path() +
                                          QStringLiteral("/html/WendoraHelp12.htm")}});
    // One report, tagged with the help routine, because no viewer can be started here.
    QCOMPARE(reports.reports.size(), 1);
    QCOMPARE(reports.reports[0].routine(), QStringLiteral("frmConfigure.mnuHelp_Click"));
    // The toolbar's Help button starts the same page again.
    m_screen->cmdHelp->click();
    QCOMPARE(starts->size(), 2);
    QCOMPARE(starts->last(), starts->first());

    QList<QUrl> opened;
    // Captures the address instead of opening it; returning true reports success.
    Launcher::setOpenWebAddressForTesting([&](const QUrl &url) {
        opened << url;
        return true;
    });
    m_screen->mnuWeb->trigger();
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("http://www.brandivar.com/"))});

    bool aboutShown = false;
    TestSupport::whenShown<frmAbout>(QStringLiteral("frmAbout"), [&](frmAbout *about) {
        // About must be shown modally.
        aboutShown = about->isModal();
        about->cmdOK->click();
    });
    m_screen->mnuAbout->trigger();
    QVERIFY(aboutShown);

    bool optionsShown = false;
    TestSupport::whenShown<frmAdvancedOptions>(QStringLiteral("frmAdvancedOptions"),
                                               [&](frmAdvancedOptions *options) {
                                                   optionsShown = true;
                                                   options->cmdClose->click();
                                               });
    m_screen->mnuAdvancedOptions->trigger();
    QVERIFY(optionsShown);

    bool passwordAsked = false;
    TestSupport::whenShown<frmSetPassword>(QStringLiteral("frmSetPassword"),
                                           [&](frmSetPassword *dialog) {
                                               passwordAsked = dialog->isModal();
                                               dialog->cmdCancel->click();
                                           });
    m_screen->mnuChangePassword->trigger();
    QVERIFY(passwordAsked);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmSetPassword")));
    QVERIFY(m_screen->isVisible());
    // Two reports in all, one per Help start; the web item, About, Options and Password add none.
    QCOMPARE(reports.reports.size(), 2);
}

// Time Limits follows Advanced Options, and the screen hands it its key:
// where the list is the supervisor's, the limits reach the list writer with
// the password the screen was opened with.
void tst_frmConfigure::timeLimitsGoToTheListWithTheScreensKey()
{
    // Time Limits sits right after Advanced Options in the Options menu.
    const QList<QAction *> options = m_screen->mnuOptions->actions();
    QCOMPARE(options.indexOf(m_screen->mnuTimeLimits),
             options.indexOf(m_screen->mnuAdvancedOptions) + 1);

    delete m_screen;
    // Reopened with a password as the third argument; it must reach the writer's request.
    m_screen = new frmConfigure(m_program, nullptr, QStringLiteral("secret"));
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen));
    // The list cannot be written by this account, so the screen sends the change through the list
    // writer.
    TestSupport::UnwritableFile locked(TestSupport::state().configPath);
    if (!locked.ok())
        QSKIP("this file system cannot make a file unwritable");
    const StandInListWriter writer(m_folder->path(), "0 written 0\n");
    bool modal = false;
    const auto shown = TestSupport::whenShown<frmTimeLimits>(QStringLiteral("frmTimeLimits"),
                                                             [&](frmTimeLimits *limits) {
                                                                 modal = limits->isModal();
                                                                 // Ticks the no-limits box and confirms.
                                                                 limits->chkNoLimits->click();
                                                                 limits->cmdOK->click();
                                                             });
    m_screen->mnuTimeLimits->trigger();

    QVERIFY(*shown);
    QVERIFY(modal);
    QVERIFY(MsgBox::shown().isEmpty());
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmTimeLimits")));
    const ListWriterProtocol::Request request = writer.request();
    QCOMPARE(request.password, QStringLiteral("secret"));
    // The request carries a time-limits change.
    QVERIFY(std::holds_alternative<ListChange::SetTimeLimits>(request.change));
    QVERIFY(m_screen->isVisible());
}

QTEST_MAIN(tst_frmConfigure)
#include "tst_frmconfigure.moc"
