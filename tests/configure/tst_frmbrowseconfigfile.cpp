/*
 * Drives the configuration-file picker through its window and its two lists, checking where it
 * opens, which path OK or a double-click stores, and that Esc and Cancel store nothing. A chosen
 * path must appear in both the shared state and the user settings. Each test gets a fresh program
 * folder in init, dropped in cleanup after the windows are deleted, while one temporary folder of
 * three empty files serves all tests. openPicker must run before any picker member is touched. The
 * guarded pointer lets unloaded() tell whether the window deleted itself.
 */
#include "ConfigureFixture.h"

#include "configure/frmBrowseConfigFile.h"
#include "core/Twips.h"
#include "core/basBrowser.h"
#include "platform/FileLists.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

using namespace basBrowser;

// The configuration-file picker: where it opens, what OK stores, that it
// tests nothing and that Cancel stores nothing.
class tst_frmBrowseConfigFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensInTheProgramFolder();
    void okStoresThePath_data();
    void okStoresThePath();
    void doubleClickOnAFileIsOk();
    void cancelStoresNothing();

private:
    void openPicker();

    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    // Created once per run and filled in initTestCase; it outlives every test, and its three names
    // exercise the picker's *.dat pattern.
    QTemporaryDir m_share;
    // A guarded pointer: it turns null once the picker deletes itself, which is what
    // TestSupport::unloaded checks.
    QPointer<frmBrowseConfigFile> m_picker;
};

void tst_frmBrowseConfigFile::initTestCase()
{
    TestSupport::isolate();
    // Empty files are enough because the picker lists names and never reads them; other.DAT checks
    // that the pattern also matches an upper-case extension.
    for (const char *name : {"config.dat", "other.DAT", "readme.txt"}) {
        QFile file(m_share.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void tst_frmBrowseConfigFile::init()
{
    TestSupport::resetState();
    // Clears the stored path in the user-scope settings, so storedConfigPath() reports nothing
    // unless the test's own OK stored a path.
    QSettings(QSettings::UserScope, QStringLiteral("Wendora Explorer"),
              QStringLiteral("Wendora Explorer"))
        .clear();
    // A fresh program folder for each test, so the picker always opens on the same single .dat
    // file.
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
}

void tst_frmBrowseConfigFile::cleanup()
{
    TestSupport::deleteWindows();
    m_folder.reset();
    TestSupport::resetSeams();
}

void tst_frmBrowseConfigFile::openPicker()
{
    // The picker starts from the path in the shared state. Waiting until it is both exposed and
    // active lets focus checks and clicks reach it.
    m_picker = new frmBrowseConfigFile(TestSupport::state().configPath);
    m_picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_picker));
    m_picker->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_picker));
}

void tst_frmBrowseConfigFile::opensInTheProgramFolder()
{
    openPicker();
    QCOMPARE(m_picker->objectName(), QStringLiteral("frmBrowseConfigFile"));
    QCOMPARE(m_picker->windowTitle(), QStringLiteral("Find Configuration File"));
    QVERIFY(!(m_picker->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(m_picker->size(), QSize(twipsToPixels(7950), twipsToPixels(5160)));
    QCOMPARE(m_picker->Label1->text(),
             QStringLiteral("Please locate and hilight the config.dat file, then click OK"));
    QCOMPARE(m_picker->dirList->geometry(), twipsRect(120, 780, 3015, 4140));
    QCOMPARE(m_picker->cmdSelect->geometry(), twipsRect(6600, 120, 1215, 375));
    QVERIFY(m_picker->cmdSelect->isDefault());
    QVERIFY(m_picker->cmdSelect->hasFocus());
    // The program folder holds one .dat file, so exactly one name is listed.
    QCOMPARE(m_picker->dirList->Path(), m_folder->path());
    QCOMPARE(m_picker->filList->Pattern(), QStringLiteral("*.dat"));
    QCOMPARE(m_picker->filList->count(), 1);
    QCOMPARE(m_picker->filList->item(0)->text(), QStringLiteral("config.dat"));
}

void tst_frmBrowseConfigFile::okStoresThePath_data()
{
    QTest::addColumn<bool>("root");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("path"); // after the share's folder
    QTest::newRow("config.dat") << false << "config.dat"
                                << "/config.dat";
    // The highlighted name is stored as listed, upper-case extension and all.
    QTest::newRow("another name is stored untested") << false << "other.DAT"
                                                     << "/other.DAT";
    // With nothing highlighted, OK still stores a path: the folder followed by one separator.
    QTest::newRow("nothing highlighted: the folder and a separator") << false << ""
                                                                     << "/";
    // At the root the folder is already "/", so the expected value is a single separator rather
    // than "//".
    QTest::newRow("the root folder gets one separator") << true << ""
                                                        << "/";
}

void tst_frmBrowseConfigFile::okStoresThePath()
{
    QFETCH(bool, root);
    QFETCH(QString, file);
    QFETCH(QString, path);
    openPicker();
    m_picker->dirList->setPath(root ? QStringLiteral("/") : m_share.path());
    if (!file.isEmpty()) {
        const QList<QListWidgetItem *> items = m_picker->filList->findItems(file, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        m_picker->filList->setCurrentItem(items.first());
    }
    m_picker->cmdSelect->click();
    // Rows hold paths after the share's folder, so the share path is prefixed, except at the root
    // where the row already holds the whole value.
    const QString expected = root ? path : m_share.path() + path;
    QCOMPARE(TestSupport::state().configPath, expected);
    // The settings copy must agree with the in-memory path.
    QCOMPARE(ConfigureFixture::storedConfigPath(), expected);
    QVERIFY(TestSupport::unloaded(m_picker));
}

void tst_frmBrowseConfigFile::doubleClickOnAFileIsOk()
{
    openPicker();
    m_picker->dirList->setPath(m_share.path());
    QListWidgetItem *item = m_picker->filList->item(0);
    QCOMPARE(item->text(), QStringLiteral("config.dat"));
    const QPoint centre = m_picker->filList->visualItemRect(item).center();
    // The single click makes the item current first, so the double-click lands on a highlighted
    // file.
    QTest::mouseClick(m_picker->filList->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(m_picker->filList->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(TestSupport::state().configPath, m_share.filePath(QStringLiteral("config.dat")));
    QCOMPARE(ConfigureFixture::storedConfigPath(), TestSupport::state().configPath);
    QVERIFY(TestSupport::unloaded(m_picker));
}

void tst_frmBrowseConfigFile::cancelStoresNothing()
{
    // A known path set beforehand shows that Cancel leaves the shared state untouched.
    TestSupport::state().configPath = QStringLiteral("/before/config.dat");
    openPicker();
    m_picker->dirList->setPath(m_share.path());
    m_picker->filList->setCurrentRow(0);
    // Esc is no Cancel: there is no cancel button.
    QTest::keyClick(m_picker->filList, Qt::Key_Escape);
    QVERIFY(m_picker->isVisible());
    m_picker->cmdCancel->click();
    QCOMPARE(TestSupport::state().configPath, QStringLiteral("/before/config.dat"));
    // "(none)" is what the fixture reports when the settings hold no path; init cleared them.
    QCOMPARE(ConfigureFixture::storedConfigPath(), QStringLiteral("(none)"));
    QVERIFY(TestSupport::unloaded(m_picker));
}

QTEST_MAIN(tst_frmBrowseConfigFile)
#include "tst_frmbrowseconfigfile.moc"
