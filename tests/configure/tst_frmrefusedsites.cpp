// The refused sites on the configuration screen: what the window lists, what
// "Add to list" puts into the grid, and that only Save and Close writes it.
#include "ConfigureFixture.h"

#include "configure/frmConfigure.h"
#include "configure/frmRefusedSites.h"
#include "core/ErrorReport.h"
#include "core/RefusedSites.h"
#include "core/basBrowser.h"
#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"
#include "rules/AddressRules.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace basBrowser;

// Each test starts from the configuration screen shown over a fresh program folder, with the
// refused-site file deleted, so every refusal a window lists comes from that test's own refuse
// calls.
class tst_frmRefusedSites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void listsNewestFirstAndFilters();
    void addToListFillsTheFirstEmptyRow();
    void savedRowApprovesTheAddress();
    void leavingAddsNothing_data();
    void leavingAddsNothing();
    void wholeSiteOnlyWhenChosen();
    void siteAlreadyInTheGridIsNotAddedTwice();
    void removeAndClearAllForget();
    void addToListRefusesWhatApprovesTooMuch_data();
    void addToListRefusesWhatApprovesTooMuch();
    void addressesShownAsTheyAre_data();
    void addressesShownAsTheyAre();

private:
    // Column 1 of a grid row holds the description, column 2 the site address and column 3 the
    // picture, as the saved record in savedRowApprovesTheAddress shows.
    FlexGrid &grid() { return *m_screen->grdSites; }
    // Opens the window from the screen's shortcut and runs act on it.
    void fromTheScreen(const std::function<void(frmRefusedSites *)> &act);
    QStringList shownAddresses(const frmRefusedSites &window) const;

    // The fake program the screen is shown over, as ConfigureFixture::showScreen takes it.
    FakeProgram m_program;
    // Removed in cleanup only after the windows are deleted, so no window outlives the folder it
    // was shown over.
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    // A QPointer, so it turns null once the screen deletes itself; TestSupport::unloaded checks
    // this after Save and Close.
    QPointer<frmConfigure> m_screen;
};

namespace {

// A fixed UTC time, so the date column can be compared exactly; tests order refusals by adding
// seconds to it.
const QDateTime kMorning(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
const QString kFarm = QStringLiteral("http://farm.example/animals/cows.htm");

// Records one refusal of address at when, always with the same referring page, through
// RefusedSites::record into the file that every window here reads.
void refuse(const QString &address, const QDateTime &when)
{
    RefusedSites::record(
        RefusedSites::path(),
        {TestSupport::refusal(address, QStringLiteral("http://start.example/"), when)});
}

// The row selected and its entry chosen.
void choose(frmRefusedSites &window, const QString &shownAddress)
{
    // Column 1 holds the shown address; exactly one match is required, so a duplicate address
    // cannot pick the wrong row.
    const QList<QTreeWidgetItem *> items =
        window.lstRefused->findItems(shownAddress, Qt::MatchExactly, 1);
    QCOMPARE(items.size(), 1);
    // Cleared first, so the chosen row is the only one selected when setCurrentItem makes it
    // current.
    window.lstRefused->clearSelection();
    window.lstRefused->setCurrentItem(items.first());
}

} // namespace

void tst_frmRefusedSites::initTestCase()
{
    // Isolation is done once for the whole run; per-test state is reset in init.
    TestSupport::isolate();
}

void tst_frmRefusedSites::init()
{
    TestSupport::resetState();
    // Deleting the record file keeps one test's refusals from being listed in the next.
    QFile::remove(RefusedSites::path());
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    ConfigureFixture::loadHeader();
    // The header is loaded before the screen is shown, so the screen's grid is filled from it.
    m_screen = ConfigureFixture::showScreen(m_program);
    QVERIFY(m_screen);
}

void tst_frmRefusedSites::cleanup()
{
    // Windows go before the folder is removed, and the seams are reset last.
    TestSupport::deleteWindows();
    m_folder.reset();
    TestSupport::resetSeams();
}

void tst_frmRefusedSites::fromTheScreen(const std::function<void(frmRefusedSites *)> &act)
{
    // whenShown runs act once the window is shown and sets shown when act has run; F6 on the grid
    // opens the window, and the checks after keyClick expect act to have run and the window to be
    // unloaded by the time it returns, so act must close the window.
    const auto shown =
        TestSupport::whenShown<frmRefusedSites>(QStringLiteral("frmRefusedSites"), act);
    QTest::keyClick(&grid(), Qt::Key_F6);
    QVERIFY(*shown);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmRefusedSites")));
}

QStringList tst_frmRefusedSites::shownAddresses(const frmRefusedSites &window) const
{
    QStringList shown;
    // Walks top-level items only; the list holds one item per listed refusal.
    for (int i = 0; i < window.lstRefused->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = window.lstRefused->topLevelItem(i);
        if (!item->isHidden())
            shown << item->text(1) + QStringLiteral(" x") + item->text(2);
    }
    return shown;
}

// Refusals at 0, 120, 240 and 250 seconds are listed newest first: zoo (250), bücher (240), farm
// (120), zoo (0). The xn-- host is shown in the form given below.
void tst_frmRefusedSites::listsNewestFirstAndFilters()
{
    refuse(QStringLiteral("http://zoo.example/lions/"), kMorning);
    refuse(kFarm, kMorning.addSecs(120));
    refuse(QStringLiteral("http://xn--bcher-kva.example/lesen/"), kMorning.addSecs(240));
    refuse(QStringLiteral("http://zoo.example/lions/"), kMorning.addSecs(250));

    // An empty second argument means the screen's list holds no sites, which matters for the
    // whole-site choice.
    frmRefusedSites window(RefusedSites::path(), {});
    QCOMPARE(window.windowTitle(), QStringLiteral("Refused Sites"));
    QCOMPARE(shownAddresses(window),
             (QStringList{QStringLiteral("http://zoo.example/lions/ x1"),
                          QStringLiteral("http://bücher.example/lesen/ x1"),
                          QStringLiteral("http://farm.example/animals/cows.htm x1"),
                          QStringLiteral("http://zoo.example/lions/ x1")}));
    // Column 0 holds the newest refusal's time, in local time and in
    // ErrorReport::generalDateTime's form.
    QCOMPARE(window.lstRefused->topLevelItem(0)->text(0),
             ErrorReport::generalDateTime(kMorning.addSecs(250).toLocalTime()));

    // As shown or as the browser handed it on, in any letter case.
    window.txtFilter->setText(QStringLiteral("ZOO"));
    // "ZOO" matches both zoo rows, so the filter ignores letter case.
    QCOMPARE(shownAddresses(window), (QStringList{QStringLiteral("http://zoo.example/lions/ x1"),
                                                  QStringLiteral("http://zoo.example/lions/ x1")}));
    // The newest address shown is the one chosen.
    QCOMPARE(window.lblRoot->text(), QStringLiteral("Add to list adds: zoo.example/lions/"));
    // "bücher" matches the shown form and "xn--bcher" the form handed on, one row each time.
    window.txtFilter->setText(QStringLiteral("bücher"));
    QCOMPARE(shownAddresses(window).size(), 1);
    // The chosen address was hidden: the one shown is chosen instead.
    QCOMPARE(window.lblRoot->text(), QStringLiteral("Add to list adds: bücher.example/lesen/"));
    window.txtFilter->setText(QStringLiteral("xn--bcher"));
    QCOMPARE(shownAddresses(window).size(), 1);
    // Once the filter hides every row nothing is chosen, so Add to list is disabled.
    window.txtFilter->setText(QStringLiteral("nowhere"));
    QVERIFY(shownAddresses(window).isEmpty());
    QVERIFY(!window.cmdAdd->isEnabled());
}

// Two refusals of kFarm 20 seconds apart are listed as one row with count 2.
void tst_frmRefusedSites::addToListFillsTheFirstEmptyRow()
{
    refuse(kFarm, kMorning);
    refuse(kFarm, kMorning.addSecs(20));
    // Row 7 emptied; row 4 keeps only its picture, which is no empty row.
    for (int c = 1; c <= 3; ++c)
        grid().setTextMatrix(7, c, QString());
    grid().setTextMatrix(4, 1, QString());
    grid().setTextMatrix(4, 2, QString());
    QVERIFY(!grid().TextMatrix(4, 3).isEmpty());
    QVERIFY(!m_screen->mblnChanged);
    const QByteArray before = ConfigureFixture::fileBytes(TestSupport::state().configPath);

    // The root drops the page name: "farm.example/animals/cows.htm" becomes
    // "farm.example/animals/". The description is the host alone, and the whole-site box stays
    // hidden because the list holds no farm.example site.
    fromTheScreen([](frmRefusedSites *window) {
        QCOMPARE(window->lstRefused->topLevelItem(0)->text(2), QStringLiteral("2"));
        QVERIFY(window->lstRefused->topLevelItem(0)->isSelected());
        QCOMPARE(window->lblRoot->text(),
                 QStringLiteral("Add to list adds: farm.example/animals/"));
        QVERIFY(!window->chkWholeSite->isVisible());
        window->cmdAdd->click();
    });
    // Row 7 gets the host as description and the root as address, with its picture left empty; the
    // current cell moves to that row's address column.
    QCOMPARE(grid().TextMatrix(7, 1), QStringLiteral("farm.example"));
    QCOMPARE(grid().TextMatrix(7, 2), QStringLiteral("farm.example/animals/"));
    QCOMPARE(grid().TextMatrix(7, 3), QString());
    QCOMPARE(grid().Row(), 7);
    QCOMPARE(grid().Col(), 2);
    // The changed flag is set, yet the configuration file's bytes stay as they were.
    QVERIFY(m_screen->mblnChanged);
    // Nothing is written before Save and Close.
    QCOMPARE(ConfigureFixture::fileBytes(TestSupport::state().configPath), before);
}

// The address is not approved at first; after Add to list and F9, which is Save and Close, grid
// row 12 becomes record 12 in the file.
void tst_frmRefusedSites::savedRowApprovesTheAddress()
{
    refuse(kFarm, kMorning);
    QVERIFY(!IsAddressApproved(kFarm, TestSupport::state().addresses));
    fromTheScreen([](frmRefusedSites *window) { window->cmdAdd->click(); });
    QCOMPARE(grid().TextMatrix(12, 2), QStringLiteral("farm.example/animals/"));
    // Waits until the screen is active again after the refused-sites window is gone, so F9 reaches
    // the screen's grid.
    QTRY_VERIFY(m_screen->isActiveWindow());
    QTest::keyClick(&grid(), Qt::Key_F9);
    QTRY_VERIFY(TestSupport::unloaded(m_screen));

    const ConfigRecord saved = ConfigFile::readRecord(TestSupport::state().configPath, 12);
    QCOMPARE(saved.description(), QStringLiteral("farm.example"));
    QCOMPARE(saved.siteAddress(), QStringLiteral("farm.example/animals/"));
    // The stock picture follows on save, as for any row without one.
    QCOMPARE(saved.imageFile(), StockPicturePath(ProgramFolder(), 1));
    // The state's addresses change only when loadSites reads the saved file, so approval is
    // checked against what was written.
    ConfigFile::Handle file(TestSupport::state().configPath, ConfigFile::Access::Read);
    TestSupport::state().loadSites(file);
    QVERIFY(IsAddressApproved(kFarm, TestSupport::state().addresses));
    // The saved root approves the refused page, a deeper folder under it, and the https form, but
    // not a sibling folder of the same host.
    QVERIFY(IsAddressApproved(QStringLiteral("https://farm.example/animals/pigs/"),
                              TestSupport::state().addresses));
    QVERIFY(!IsAddressApproved(QStringLiteral("http://farm.example/tractors/"),
                               TestSupport::state().addresses));
}

void tst_frmRefusedSites::leavingAddsNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("Close") << "Close";
    QTest::newRow("closed from the window manager") << "window manager";
}

// Esc, Close and a close from the window manager must each hide the window, fill no row from 12 to
// 199, leave the changed flag and file untouched, and keep the refusal in its file.
void tst_frmRefusedSites::leavingAddsNothing()
{
    QFETCH(QString, how);
    refuse(kFarm, kMorning);
    const QByteArray before = ConfigureFixture::fileBytes(TestSupport::state().configPath);
    fromTheScreen([how](frmRefusedSites *window) {
        // Checked first, so leaving really is a choice not to add.
        QVERIFY(window->cmdAdd->isEnabled());
        if (how == u"Esc")
            QTest::keyClick(window->lstRefused, Qt::Key_Escape);
        else if (how == u"Close")
            window->cmdClose->click();
        else
            window->close();
        QVERIFY(!window->isVisible());
    });
    for (int r = 12; r <= 199; ++r)
        QVERIFY(grid().TextMatrix(r, 2).isEmpty());
    QVERIFY(!m_screen->mblnChanged);
    QCOMPARE(ConfigureFixture::fileBytes(TestSupport::state().configPath), before);
    // The refusal stays in the record.
    QCOMPARE(RefusedSites::load(RefusedSites::path()).size(), 1);
}

void tst_frmRefusedSites::wholeSiteOnlyWhenChosen()
{
    // The listed sites include an empty entry, which must not stop the window from finding the
    // kids.example.org site.
    refuse(QStringLiteral("http://kids.example.org/stories/a.htm"), kMorning);
    const QStringList listed = {QString(), QStringLiteral("http://kids.example.org/games/")};
    {
        frmRefusedSites window(RefusedSites::path(), listed);
        // Shown so that isVisible reports the box's own visibility; a child of a hidden window
        // always reads as not visible.
        window.show();
        QVERIFY(window.chkWholeSite->isVisible());
        QVERIFY(!window.chkWholeSite->isChecked());
        // The window stays alive as a local, so result() and the chosen values can be read after
        // the click closes it.
        window.cmdAdd->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // Unchecked, the root is the refused page's folder; checked, it becomes the host with a
        // trailing slash.
        QCOMPARE(window.chosenRoot(), QStringLiteral("kids.example.org/stories/"));
        QCOMPARE(window.chosenDescription(), QStringLiteral("kids.example.org"));
    }
    {
        frmRefusedSites window(RefusedSites::path(), listed);
        window.show();
        window.chkWholeSite->setChecked(true);
        QCOMPARE(window.lblRoot->text(), QStringLiteral("Add to list adds: kids.example.org/"));
        window.cmdAdd->click();
        QCOMPARE(window.chosenRoot(), QStringLiteral("kids.example.org/"));
    }
    // Not offered for a host the list does not hold.
    frmRefusedSites window(RefusedSites::path(), {QStringLiteral("other.example.org/games/")});
    window.show();
    QVERIFY(!window.chkWholeSite->isVisible());
}

// Row 12 was typed in capitals and not saved, yet it still counts as the same site: the comparison
// ignores case and reads the grid rather than the file.
void tst_frmRefusedSites::siteAlreadyInTheGridIsNotAddedTwice()
{
    refuse(kFarm, kMorning);
    // Typed on the screen meanwhile, not saved yet.
    grid().setTextMatrix(12, 2, QStringLiteral("FARM.example/animals/"));
    fromTheScreen([](frmRefusedSites *window) { window->cmdAdd->click(); });
    // One message, no new row 13, and no description added to row 12; the current row moves to the
    // existing site's row 12.
    QCOMPARE(MsgBox::shown().size(), 1);
    QCOMPARE(MsgBox::shown()[0].text, QStringLiteral("This site already exists in your Favorites"));
    QVERIFY(grid().TextMatrix(13, 2).isEmpty());
    QVERIFY(grid().TextMatrix(12, 1).isEmpty());
    QCOMPARE(grid().Row(), 12);
}

// Remove drops the chosen entry from the list and from the file at once, so load reports 2 before
// any other step.
void tst_frmRefusedSites::removeAndClearAllForget()
{
    refuse(QStringLiteral("http://a.example/1/"), kMorning);
    refuse(QStringLiteral("http://b.example/2/"), kMorning.addSecs(1));
    refuse(QStringLiteral("http://c.example/3/"), kMorning.addSecs(2));
    frmRefusedSites window(RefusedSites::path(), {});
    choose(window, QStringLiteral("http://b.example/2/"));
    window.cmdRemove->click();
    QCOMPARE(shownAddresses(window), (QStringList{QStringLiteral("http://c.example/3/ x1"),
                                                  QStringLiteral("http://a.example/1/ x1")}));
    QCOMPARE(RefusedSites::load(RefusedSites::path()).size(), 2);

    // The answer is queued before the click because the question is asked during it; with No, both
    // entries stay in the file.
    MsgBox::setNextAnswers({MsgBox::Result::No});
    window.cmdClearAll->click();
    QCOMPARE(MsgBox::shown().last().text, QStringLiteral("Forget every refused site?"));
    QCOMPARE(RefusedSites::load(RefusedSites::path()).size(), 2);
    MsgBox::setNextAnswers({MsgBox::Result::Yes});
    // With Yes, the file and the list are both empty, and Add and Clear All turn disabled since
    // nothing is left to act on.
    window.cmdClearAll->click();
    QVERIFY(RefusedSites::load(RefusedSites::path()).isEmpty());
    QCOMPARE(window.lstRefused->topLevelItemCount(), 0);
    QVERIFY(!window.cmdAdd->isEnabled());
    QVERIFY(!window.cmdClearAll->isEnabled());
}

// What Add to list would add is shown as it is, and a root that would
// approve far more than the refused address is not offered, with the reason.
void tst_frmRefusedSites::addToListRefusesWhatApprovesTooMuch_data()
{
    // The refused address that is recorded.
    QTest::addColumn<QString>("address");
    // Sites the list already holds, passed to the window.
    QTest::addColumn<QStringList>("listed");
    // The label under the list, exactly or (ending in "...") its beginning.
    QTest::addColumn<QString>("label");
    // Whether Add to list is enabled and the click accepts.
    QTest::addColumn<bool>("addable");

    const QStringList none;
    // Bracketed IPv6 hosts are taken as they are, and a port stays part of the root.
    QTest::newRow("IPv6 address") << "http://[::1]/" << none << "Add to list adds: [::1]/" << true;
    QTest::newRow("IPv6 address with a port and folder")
        << "http://[2001:db8::1]:8080/kids/x.htm" << none
        << "Add to list adds: [2001:db8::1]:8080/kids/" << true;
    // Hosts without a dot are refused, and the label gives the reason.
    QTest::newRow("top-level domain")
        << "http://com/" << none
        << "Add to list cannot add \"com/\": the host name \"com\" has no dot..." << false;
    QTest::newRow("one-letter host")
        << "http://m/" << none << "Add to list cannot add \"m/\": the host name \"m\" has no dot..."
        << false;
    // A one-word host is allowed when the list already holds that host.
    QTest::newRow("one-word host the list holds")
        << "http://intranet/games/a.htm" << QStringList{QStringLiteral("http://intranet/")}
        << "Add to list adds: intranet/games/" << true;
    // The root "kids.example.org/" (17 characters), 100 letters and "/" comes to 118 characters;
    // the page name is dropped.
    QTest::newRow("root longer than the address field")
        << QStringLiteral("http://kids.example.org/") + QString(100, u'a') +
               QStringLiteral("/p.htm")
        << none << "Add to list cannot add this root: it is 118 characters long..." << false;
    QTest::newRow("markup in the root") << "http://evil.example/%3Cb%3Ehello%3C/" << none
                                        << "Add to list adds: evil.example/<b>hello</" << true;
    QTest::newRow("a style part in the root")
        << "http://evil.example/%3Cstyle%3Ex%3C/" << none
        << "Add to list adds: evil.example/<style>x</" << true;
}

void tst_frmRefusedSites::addToListRefusesWhatApprovesTooMuch()
{
    QFETCH(QString, address);
    QFETCH(QStringList, listed);
    QFETCH(QString, label);
    QFETCH(bool, addable);
    refuse(address, kMorning);
    frmRefusedSites window(RefusedSites::path(), listed);
    QCOMPARE(window.lstRefused->topLevelItemCount(), 1);
    QVERIFY(window.lstRefused->topLevelItem(0)->isSelected());

    QCOMPARE(window.lblRoot->textFormat(), Qt::PlainText);
    // An expected label ending in "..." is compared as a prefix, its last three characters
    // chopped.
    if (label.endsWith(QStringLiteral("...")))
        QVERIFY2(window.lblRoot->text().startsWith(label.chopped(3)),
                 qPrintable(window.lblRoot->text()));
    else
        QCOMPARE(window.lblRoot->text(), label);
    QCOMPARE(window.cmdAdd->isEnabled(), addable);
    // QAbstractButton::click does nothing on a disabled button, so an entry that cannot be added
    // leaves the result unaccepted and the root empty.
    window.cmdAdd->click();
    QCOMPARE(window.result() == QDialog::Accepted, addable);
    QCOMPARE(window.chosenRoot().isEmpty(), !addable);
}

void tst_frmRefusedSites::addressesShownAsTheyAre_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");
    // The user-name part before "@" does not appear in the shown address, only the host and path.
    QTest::newRow("user name reading backwards") << "http://moc.elgoog%E2%80%AE@evil.example/"
                                                 << "http://evil.example/";
    // This xn-- host is shown exactly as recorded.
    QTest::newRow("look-alike host") << "http://xn--pple-43d.com/login"
                                     << "http://xn--pple-43d.com/login";
    // An escape in the path stays escaped in the shown text.
    QTest::newRow("override in the path") << "http://evil.example/%E2%80%AEmth.exe"
                                          << "http://evil.example/%E2%80%AEmth.exe";
}

void tst_frmRefusedSites::addressesShownAsTheyAre()
{
    QFETCH(QString, address);
    QFETCH(QString, shown);
    refuse(address, kMorning);
    frmRefusedSites window(RefusedSites::path(), {});
    const QTreeWidgetItem *item = window.lstRefused->topLevelItem(0);
    QCOMPARE(item->text(1), shown);
    // The tool tip is no markup of the page's: the address shows as it is.
    QVERIFY(item->toolTip(1).contains(shown.toHtmlEscaped()));
}

QTEST_MAIN(tst_frmRefusedSites)
#include "tst_frmrefusedsites.moc"
