// Adding a favourite: the details dialog, where the site goes, what is refused,
// and what a failure leaves behind.
#include "FakeProgram.h"
#include "WindowTests.h"

#include "core/ConfigFile.h"
#include "core/WriteRefusal.h"
#include "core/basBrowser.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "supervisor/Favourites.h"
#include "supervisor/frmFavoriteDetails.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace basBrowser;

// Drives AddToFavourites through the details dialog against a fresh program folder in each test,
// then checks the config file's bytes, the program's recorded calls, the message boxes and the
// error reports.
class tst_AddToFavourites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void okWritesTheFirstFreeRecord();
    void picturesCountOneToSixThenAgain();
    void cancelWritesNothingAndKeepsTheDialog();
    void refused_data();
    void refused();
    void failureWritesNothing_data();
    void failureWritesNothing();

private:
    // Runs AddToFavourites; act handles the details dialog once it is on show.
    void add(const QString &site, const QString &description,
             const std::function<void(frmFavoriteDetails *)> &act);
    // The whole config file as bytes, or empty when it cannot be opened.
    QByteArray fileBytes() const;
    // Reads record n from disk on each call, so it sees what AddToFavourites wrote.
    ConfigRecord record(int n) const { return ConfigFile::readRecord(m_folder->configPath(), n); }

    // Created fresh in init() before the header is read from its record 1.
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    std::unique_ptr<TestSupport::ReportSpy> m_reports;
    // Records the names of program calls such as ReloadConfigFile; init() clears them.
    FakeProgram m_program;
};

void tst_AddToFavourites::initTestCase()
{
    TestSupport::isolate();
}

void tst_AddToFavourites::init()
{
    // State is reset and calls are cleared before the new folder is made; the state's header is
    // then loaded from that folder's record 1.
    TestSupport::resetState();
    m_program.calls.clear();
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    TestSupport::state().loadHeader(record(1));
    m_reports = std::make_unique<TestSupport::ReportSpy>();
}

void tst_AddToFavourites::cleanup()
{
    // Windows go first, then the spy and the folder; seams are reset last.
    TestSupport::deleteWindows();
    m_reports.reset();
    m_folder.reset();
    TestSupport::resetSeams();
}

void tst_AddToFavourites::add(const QString &site, const QString &description,
                              const std::function<void(frmFavoriteDetails *)> &act)
{
    // The handler is registered before the call because the dialog is handled while
    // AddToFavourites runs; shown records whether it appeared.
    const auto shown =
        TestSupport::whenShown<frmFavoriteDetails>(QStringLiteral("frmFavoriteDetails"), act);
    AddToFavourites(m_program, site, description);
    QVERIFY(*shown);
}

QByteArray tst_AddToFavourites::fileBytes() const
{
    QFile file(m_folder->configPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

static void pressOK(frmFavoriteDetails *details)
{
    details->cmdOK->click();
}

void tst_AddToFavourites::okWritesTheFirstFreeRecord()
{
    // Record 4 lost its address but kept its description; record 7 is empty.
    ConfigRecord four = record(4);
    // An empty address with its description left in place still makes record 4 free, and it comes
    // before the empty record 7.
    four.setSiteAddress(QString());
    four.abytReserved5 = {'x', 'y', 'z'};
    ConfigFile::writeRecord(m_folder->configPath(), 4, four);
    TestSupport::state().settings.flags.disableShortcuts =
        0; // as Supervisor Mode leaves it; the file says 1
    TestSupport::state().settings.password = QStringLiteral("pw");
    const QByteArray before = fileBytes();

    add(QStringLiteral("http://127.0.0.1:8080/games/"), QStringLiteral("Games page"),
        [](frmFavoriteDetails *details) {
            QCOMPARE(details->windowTitle(), QStringLiteral("Favorite Details"));
            QCOMPARE(details->txtSite->text(), QStringLiteral("http://127.0.0.1:8080/games/"));
            QCOMPARE(details->txtDescription->text(), QStringLiteral("Games page"));
            QVERIFY(details->cmdOK->isDefault());
            details->txtDescription->setText(QStringLiteral("Games"));
            details->cmdOK->click();
        });

    // The new favourite lands in record 4. Its shortcut byte is the in-memory 0, not the file's 1,
    // and with the password set to "pw" password-to-exit is 1 and the password is copied.
    const ConfigRecord added = record(4);
    QCOMPARE(added.siteAddress(), QStringLiteral("http://127.0.0.1:8080/games/"));
    QCOMPARE(added.description(), QStringLiteral("Games"));
    QCOMPARE(added.imageFile(), m_folder->path() + QStringLiteral("/images/menu1.gif"));
    QCOMPARE(added.bytDisableShortcuts, quint8(0));
    QCOMPARE(added.bytPasswordToExit, quint8(1));
    QCOMPARE(added.password(), QStringLiteral("pw"));
    // The first reserved byte comes back zero, while the third keeps 'z'.
    QCOMPARE(added.abytReserved5[0], '\0');
    QCOMPARE(added.abytReserved5[2], 'z');
    // Nothing else of the file changed.
    const QByteArray after = fileBytes();
    QCOMPARE(after.size(), before.size());
    // Records are 302 bytes each: the first three records and everything from record 5 on match,
    // so only record 4 changed.
    QCOMPARE(after.left(3 * 302), before.left(3 * 302));
    QCOMPARE(after.mid(4 * 302), before.mid(4 * 302));

    QCOMPARE(m_program.calls, QStringList{QStringLiteral("ReloadConfigFile")});
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmFavoriteDetails")));
    // The first picture used is menu1, and the counter now stands at 1.
    QCOMPARE(TestSupport::state().nextMenuImage, 1);
    QVERIFY(MsgBox::shown().isEmpty());
}

void tst_AddToFavourites::picturesCountOneToSixThenAgain()
{
    // The seven additions share one counter, so the pictures run menu1 to menu6 and the seventh
    // wraps back to menu1.
    for (int i = 0; i < 7; ++i)
        add(QStringLiteral("http://site%1.example/").arg(i), QStringLiteral("Site %1").arg(i),
            pressOK);
    // The fresh list fills records 1 to 11; the additions follow in order.
    QStringList pictures;
    for (int n = 12; n <= 18; ++n)
        pictures << record(n).imageFile().section(u'/', -1);
    QCOMPARE(pictures, QStringList({QStringLiteral("menu1.gif"), QStringLiteral("menu2.gif"),
                                    QStringLiteral("menu3.gif"), QStringLiteral("menu4.gif"),
                                    QStringLiteral("menu5.gif"), QStringLiteral("menu6.gif"),
                                    QStringLiteral("menu1.gif")}));
    // Each addition reloads once.
    QCOMPARE(m_program.calls.size(), 7);
}

void tst_AddToFavourites::cancelWritesNothingAndKeepsTheDialog()
{
    const QByteArray before = fileBytes();
    QPointer<frmFavoriteDetails> first;
    add(QStringLiteral("http://a.example/"), QStringLiteral("A"), [&](frmFavoriteDetails *d) {
        first = d;
        d->txtSite->setText(QStringLiteral("edited"));
        // Escape cancels: nothing is written, nothing is reloaded, and the dialog is hidden but
        // stays loaded.
        QTest::keyClick(d->txtSite, Qt::Key_Escape);
    });
    QCOMPARE(fileBytes(), before);
    QVERIFY(m_program.calls.isEmpty());
    QVERIFY(first && !first->isVisible());
    QVERIFY(Forms::isLoaded(QStringLiteral("frmFavoriteDetails")));

    // The next addition uses the same dialog, filled afresh.
    add(QStringLiteral("http://b.example/"), QStringLiteral("B"), [&](frmFavoriteDetails *d) {
        // The same object comes back, filled from the new call and not from the earlier edit.
        QCOMPARE(d, first.data());
        QCOMPARE(d->txtSite->text(), QStringLiteral("http://b.example/"));
        d->cmdCancel->click();
    });
    QCOMPARE(fileBytes(), before);
    // Cancelling leaves the picture counter untouched.
    QCOMPARE(TestSupport::state().nextMenuImage, 0);
}

void tst_AddToFavourites::refused_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("fullList");
    QTest::addColumn<QString>("message");
    const QString exists = QStringLiteral("This site already exists in your Favorites");
    // Surrounding spaces do not hide a duplicate: the padded address counts as already in the
    // fresh list.
    QTest::newRow("an address in the list") << "  http://pbskids.org/  " << false << exists;
    // The home record's page counts as an existing site, and an empty site gets the same message.
    QTest::newRow("the home record's") << "WendoraHelpIntro.htm" << false << exists;
    QTest::newRow("an empty site") << "" << false << exists;
    QTest::newRow("a full list") << "http://new.example/" << true
                                 << "Sorry, your list of Wendora Favorites is full (199 sites). "
                                    "Remove a site on the configuration screen before you add "
                                    "another.";
}

void tst_AddToFavourites::refused()
{
    QFETCH(QString, site);
    QFETCH(bool, fullList);
    QFETCH(QString, message);
    if (fullList) {
        // Records 12 to SiteRecordLimit get distinct sites, so no record is left free.
        for (int n = 12; n <= ConfigFile::SiteRecordLimit; ++n) {
            ConfigRecord r = record(n);
            r.setDescription(QStringLiteral("Site %1").arg(n));
            r.setSiteAddress(QStringLiteral("http://site%1.example/").arg(n));
            ConfigFile::writeRecord(m_folder->configPath(), n, r);
        }
    }
    const QByteArray before = fileBytes();

    add(site, QStringLiteral("Again"), pressOK);

    // Each refusal shows exactly one message box, with an exclamation icon for a full list and
    // information otherwise, and writes nothing, reloads nothing and leaves the dialog unloaded.
    QCOMPARE(MsgBox::shown().size(), 1);
    QCOMPARE(MsgBox::shown()[0].text, message);
    QCOMPARE(MsgBox::shown()[0].title, QStringLiteral("Wendora Explorer"));
    QCOMPARE(MsgBox::shown()[0].icon,
             fullList ? MsgBox::Icon::Exclamation : MsgBox::Icon::Information);
    QCOMPARE(fileBytes(), before);
    QVERIFY(m_program.calls.isEmpty());
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmFavoriteDetails")));
    QCOMPARE(TestSupport::state().nextMenuImage, 0);
}

void tst_AddToFavourites::failureWritesNothing_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("number");
    // The report number expected for each kind of failure.
    QTest::newRow("file cannot be written") << "unwritable" << 75;
    QTest::newRow("file gone") << "missing" << 53;
    QTest::newRow("description the list cannot store") << "character" << 5;
}

void tst_AddToFavourites::failureWritesNothing()
{
    QFETCH(QString, failure);
    QFETCH(int, number);
    const QByteArray before = fileBytes();
    QString description = QStringLiteral("Plain");
    std::unique_ptr<TestSupport::UnwritableFile> locked;
    if (failure == u"unwritable") {
        // Held until the test ends; the test is skipped where the file system will not refuse
        // writes.
        locked = std::make_unique<TestSupport::UnwritableFile>(m_folder->configPath());
        if (!locked->ok())
            QSKIP("this file system cannot make a file unwritable");
    } else if (failure == u"missing") {
        QVERIFY(QFile::remove(m_folder->configPath()));
    } else {
        description = QStringLiteral("\u65E5\u672C"); // not in the list's code page
    }

    add(QStringLiteral("http://new.example/"), description, pressOK);

    // A failure yields one report that names basBrowser.AddToFavourites and the row's number.
    QCOMPARE(m_reports->reports.size(), 1);
    QCOMPARE(m_reports->reports[0].routine(), QStringLiteral("basBrowser.AddToFavourites"));
    QCOMPARE(m_reports->reports[0].number(), number);
    if (failure == u"unwritable") {
        // The report's text must be the refusal given for this file; "none" makes the comparison
        // fail when no refusal is given.
        QCOMPARE(m_reports->reports[0].description(),
                 WriteRefusal::forFile(m_folder->configPath()).value_or(QStringLiteral("none")));
    }
    // A missing file is not created again; otherwise the bytes are as they were.
    if (failure == u"missing")
        QVERIFY(!QFile::exists(m_folder->configPath()));
    else
        QCOMPARE(fileBytes(), before);
    QVERIFY(m_program.calls.isEmpty()); // no reload after a failure
    // The picture counter does not move on failure.
    QCOMPARE(TestSupport::state().nextMenuImage, 0);
}

// QTEST_MAIN, because the dialogs are widgets.
QTEST_MAIN(tst_AddToFavourites)
#include "tst_addtofavourites.moc"
