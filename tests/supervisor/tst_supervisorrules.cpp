// The supervisor's rules without windows: passwords, where a favourite goes,
// the stock pictures, and the Supervisor Mode window's resizing.
#include "TestSupport.h"

#include "core/AppError.h"
#include "core/ConfigFile.h"
#include "core/SupervisorKey.h"
#include "core/basBrowser.h"
#include "rules/SupervisorModeLayout.h"
#include "supervisor/Favourites.h"
#include "supervisor/Passwords.h"

#include <QFile>
#include <QtTest>

using namespace basBrowser;
using Passwords::NewPasswordCheck;

// Registering both enums as metatypes lets addColumn and QFETCH carry them as columns of the
// data-driven tests below.
Q_DECLARE_METATYPE(NewPasswordCheck)
Q_DECLARE_METATYPE(basBrowser::FreeRecord::Outcome)

class tst_SupervisorRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls initTestCase once before any test, and init before each test function and again
    // before each data row, so every row starts from reset state.
    void initTestCase();
    void init();
    void newPassword_data();
    void newPassword();
    void typedPasswordMatches_data();
    void typedPasswordMatches();
    void typingIsLowerCased_data();
    void typingIsLowerCased();
    void storeRewritesThePasswordOfRecordOneOnly();
    void storeOnAnUnwritableFileChangesNothing();
    void storeOnAMissingFileCreatesNone();
    void freeRecord_data();
    void freeRecord();
    void freeRecordOfAFullList();
    void pictureCounterWrapsAfterSix_data();
    void pictureCounterWrapsAfterSix();
    void stockPicturePath();
    void favouriteGetsTheHeaderFromMemory();
    void supervisorModeResize_data();
    void supervisorModeResize();
};

void tst_SupervisorRules::initTestCase()
{
    // Runs once, so the file isolation covers every test in the class.
    TestSupport::isolateFiles();
}

void tst_SupervisorRules::init()
{
    // Runs before every row, so in-memory settings changed by one test, such as the stored
    // password, cannot leak into the next.
    TestSupport::resetState();
}

// The rows show how checkNew decides: three characters is the shortest accepted, blanks round the
// password do not count toward the length (" ab " is TooShort), and the two boxes are compared
// exactly as typed, capitals and blanks included.
void tst_SupervisorRules::newPassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<NewPasswordCheck>("expected");
    QTest::newRow("three characters") << "abc"
                                      << "abc" << NewPasswordCheck::Accepted;
    QTest::newRow("eight characters") << "abcdefgh"
                                      << "abcdefgh" << NewPasswordCheck::Accepted;
    QTest::newRow("two characters") << "ab"
                                    << "ab" << NewPasswordCheck::TooShort;
    QTest::newRow("two between blanks") << " ab "
                                        << " ab " << NewPasswordCheck::TooShort;
    QTest::newRow("empty") << ""
                           << "" << NewPasswordCheck::TooShort;
    // The match test comes first, and keeps blanks.
    QTest::newRow("two different short ones") << "ab"
                                              << "cd" << NewPasswordCheck::Mismatch;
    QTest::newRow("leading blank in one box") << " abc"
                                              << "abc" << NewPasswordCheck::Mismatch;
    // A trailing blank passes when both boxes have it, since only the comparison keeps blanks and
    // the length check counts "abc" as three.
    QTest::newRow("same trailing blank in both") << "abc "
                                                 << "abc " << NewPasswordCheck::Accepted;
    QTest::newRow("capitals differ") << "Abc"
                                     << "abc" << NewPasswordCheck::Mismatch;
}

void tst_SupervisorRules::newPassword()
{
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(NewPasswordCheck, expected);
    QCOMPARE(Passwords::checkNew(password, confirmation), expected);
}

// The rows show matches trimming blanks from the typed text only and then comparing it exactly
// with the stored one, so capitals, inner blanks and prefixes fail; with nothing stored, an empty
// or all-blank box opens, and a trailing tab is not trimmed.
void tst_SupervisorRules::typedPasswordMatches_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same") << "secret"
                          << "secret" << true;
    QTest::newRow("blanks round the typed one") << "secret"
                                                << "  secret " << true;
    QTest::newRow("capitals stored") << "Secret"
                                     << "secret" << false;
    QTest::newRow("blank inside") << "sec ret"
                                  << "secret" << false;
    QTest::newRow("prefix only") << "secret"
                                 << "secre" << false;
    QTest::newRow("none stored, empty box") << ""
                                            << "" << true;
    QTest::newRow("none stored, blank box") << ""
                                            << "   " << true;
    QTest::newRow("none stored, something typed") << ""
                                                  << "x" << false;
    // A tab is no blank.
    QTest::newRow("tab after") << "secret"
                               << "secret\t" << false;
}

void tst_SupervisorRules::typedPasswordMatches()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QCOMPARE(Passwords::matches(stored, typed), matches);
}

// lowerCaseTyped turns capitals, accented ones too, into small letters and lets digits,
// punctuation and control keys such as backspace and enter through unchanged.
void tst_SupervisorRules::typingIsLowerCased_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("arrives");
    QTest::newRow("capital") << "Q"
                             << "q";
    QTest::newRow("small") << "q"
                           << "q";
    QTest::newRow("digit") << "7"
                           << "7";
    QTest::newRow("punctuation") << "!"
                                 << "!";
    QTest::newRow("accented capital") << QStringLiteral("\u00C9") << QStringLiteral("\u00E9");
    QTest::newRow("backspace") << "\b"
                               << "\b";
    QTest::newRow("enter") << "\r"
                           << "\r";
}

void tst_SupervisorRules::typingIsLowerCased()
{
    QFETCH(QString, typed);
    QFETCH(QString, arrives);
    QCOMPARE(Passwords::lowerCaseTyped(typed), arrives);
}

// Gives an empty array when the file cannot be opened, so a missing file compares as no bytes.
static QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_SupervisorRules::storeRewritesThePasswordOfRecordOneOnly()
{
    TestSupport::ProgramFolder folder;
    // Record 5 is given its own password first, so the before-and-after comparison proves storeNew
    // leaves that copy alone and writes record 1 only.
    ConfigRecord stale = ConfigFile::readRecord(folder.configPath(), 5);
    stale.setPassword(QStringLiteral("older")); // a header copy that nobody reads
    ConfigFile::writeRecord(folder.configPath(), 5, stale);
    const QByteArray before = fileBytes(folder.configPath());

    // The key starts with "old" so the last check can show storeNew replaced it.
    SupervisorKey key(QStringLiteral("old"));
    Passwords::storeNew(TestSupport::state(), QStringLiteral("new pw "), key);

    const QByteArray after = fileBytes(folder.configPath());
    // An equal size shows the record is rewritten in place rather than appended or the file
    // rebuilt.
    QCOMPARE(after.size(), before.size());
    // Only the password field of record 1 (bytes 13 to 20) differs.
    QCOMPARE(after.left(13), before.left(13));
    QCOMPARE(after.mid(21), before.mid(21));
    // The file drops the trailing blank of "new pw ": six characters, encoded, then two blanks pad
    // the eight-byte field.
    QCOMPARE(ConfigFile::readRecord(folder.configPath(), 1).password(), QStringLiteral("new pw"));
    QCOMPARE(ConfigRecord::field(ConfigFile::readRecord(folder.configPath(), 1).strPassword),
             EncodeText(QStringLiteral("new pw")) + ' ' + ' ');
    // Memory keeps the password as given, trailing blank included, unlike the file.
    QCOMPARE(TestSupport::state().settings.password, QStringLiteral("new pw "));
    // The screen that changed it opens the list with the new one from now on.
    QCOMPARE(key.password(), QStringLiteral("new pw "));
}

void tst_SupervisorRules::storeOnAnUnwritableFileChangesNothing()
{
    TestSupport::ProgramFolder folder;
    const QByteArray before = fileBytes(folder.configPath());
    TestSupport::state().settings.password = QStringLiteral("old");
    TestSupport::UnwritableFile locked(folder.configPath());
    // Some file systems ignore the lock, and then the test cannot show anything.
    if (!locked.ok())
        QSKIP("this file system cannot make a file unwritable");
    try {
        SupervisorKey key;
        Passwords::storeNew(TestSupport::state(), QStringLiteral("newer"), key);
        QFAIL("the password was stored in a file that cannot be written");
    } catch (const AppError &e) {
        // storeNew must throw AppError number 75 here; any return without throwing fails the test.
        QCOMPARE(e.number, 75);
    }
    // The failed store must leave both the file bytes and the password held in memory as they
    // were.
    QCOMPARE(fileBytes(folder.configPath()), before);
    QCOMPARE(TestSupport::state().settings.password, QStringLiteral("old"));
}

void tst_SupervisorRules::storeOnAMissingFileCreatesNone()
{
    // The test expects storeNew to throw number 53 and leave no file at the configuration path.
    TestSupport::ProgramFolder folder(false);
    try {
        SupervisorKey key;
        Passwords::storeNew(TestSupport::state(), QStringLiteral("newer"), key);
        QFAIL("the password was stored without a list");
    } catch (const AppError &e) {
        QCOMPARE(e.number, 53);
    }
    QVERIFY(!QFile::exists(folder.configPath()));
}

// Turns Latin-1 literals into a QStringList so each freeRecord row fits on one line.
static QStringList list(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out.append(QString::fromLatin1(t));
    return out;
}

void tst_SupervisorRules::freeRecord_data()
{
    // Addresses of records 1, 2, ...; the records after the list are blank.
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("site");
    QTest::addColumn<FreeRecord::Outcome>("outcome");
    QTest::addColumn<int>("record");
    using O = FreeRecord::Outcome;
    // 19 characters of prefix plus 90 x's make 109, past the 80 the field holds, so both last rows
    // compare only the first 80 characters and see equal addresses.
    const QString longAddress = QStringLiteral("http://example.com/") + QString(90, u'x');
    QTest::newRow("first blank") << list({"h", "http://a.com", "", "http://b.com", ""})
                                 << "http://new.com" << O::Free << 3;
    QTest::newRow("duplicate before the free record")
        << list({"h", "http://a.com", "", "http://b.com"}) << "http://a.com" << O::Duplicate << 2;
    QTest::newRow("records after the free one are not looked at")
        << list({"h", "", "http://a.com"}) << "http://a.com" << O::Free << 2;
    QTest::newRow("letter case counts")
        << list({"h", "http://A.com"}) << "http://a.com" << O::Free << 3;
    QTest::newRow("blanks round the new address")
        << list({"h", "http://a.com"}) << "  http://a.com " << O::Duplicate << 2;
    // Matching is tried before blankness, so an empty site equals the first blank record's address
    // and is reported as Duplicate at record 3.
    QTest::newRow("empty site is the first free record")
        << list({"h", "http://a.com", ""}) << "" << O::Duplicate << 3;
    QTest::newRow("the home record takes part")
        << list({"WendoraHelpIntro.htm"}) << "WendoraHelpIntro.htm" << O::Duplicate << 1;
    QTest::newRow("compared cut to the field's 80 characters")
        << QStringList{QStringLiteral("h"), longAddress} << longAddress << O::Duplicate << 2;
    QTest::newRow("differs only past 80 characters")
        << QStringList{QStringLiteral("h"), longAddress} << longAddress + QStringLiteral("y")
        << O::Duplicate << 2;
}

void tst_SupervisorRules::freeRecord()
{
    QFETCH(QStringList, addresses);
    QFETCH(QString, site);
    QFETCH(FreeRecord::Outcome, outcome);
    QFETCH(int, record);
    QList<int> visited;
    const FreeRecord found = FindFreeRecord(
        [&](int n) {
            visited.append(n);
            ConfigRecord r = ConfigRecord::blank();
            r.setDescription(QStringLiteral("site %1").arg(n));
            r.setSiteAddress(addresses.value(n - 1));
            r.abytReserved6.fill(char(n));
            return r;
        },
        site);
    QCOMPARE(found.outcome, outcome);
    QCOMPARE(found.record, record);
    // The last record read must be the one reported, proving no record is read past it.
    QCOMPARE(visited.last(), record);
    // The stamp shows found is the record as read at that number, not a blank or rebuilt one.
    QCOMPARE(found.found.abytReserved6[0], char(record)); // the record as it was read
}

// Every record has a distinct non-blank address, so nothing matches or is free; the scan gives up
// after 199 reads and reports Full.
void tst_SupervisorRules::freeRecordOfAFullList()
{
    int reads = 0;
    const FreeRecord found = FindFreeRecord(
        [&](int n) {
            ++reads;
            ConfigRecord r = ConfigRecord::blank();
            r.setSiteAddress(QStringLiteral("http://site%1.example/").arg(n));
            return r;
        },
        QStringLiteral("http://new.example/"));
    QCOMPARE(found.outcome, FreeRecord::Outcome::Full);
    QCOMPARE(reads, 199);
}

// NextMenuImage counts the stock pictures 1 to 6: 0 to 5 step up by one, and 6 wraps back to 1.
void tst_SupervisorRules::pictureCounterWrapsAfterSix_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("next");
    QTest::newRow("first after start") << 0 << 1;
    QTest::newRow("second") << 1 << 2;
    QTest::newRow("sixth") << 5 << 6;
    QTest::newRow("seventh") << 6 << 1;
}

void tst_SupervisorRules::pictureCounterWrapsAfterSix()
{
    QFETCH(int, counter);
    QFETCH(int, next);
    QCOMPARE(NextMenuImage(counter), next);
}

// The path is the folder, then images, then menu plus the number and .gif; a trailing slash on the
// folder is not doubled and blanks in it are kept.
void tst_SupervisorRules::stockPicturePath()
{
    QCOMPARE(StockPicturePath(QStringLiteral("/opt/Wendora Explorer"), 3),
             QStringLiteral("/opt/Wendora Explorer/images/menu3.gif"));
    QCOMPARE(StockPicturePath(QStringLiteral("/opt/we/"), 6),
             QStringLiteral("/opt/we/images/menu6.gif"));
}

// FillFavourite takes the flags, password and reserved areas 2 to 4 from the header held in
// memory, so the free record's stale password is replaced by "pw". It zeroes bytReserved1 and the
// first byte of abytReserved5, leaves the rest of 5 and all of 6 alone, trims the address and cuts
// the description to thirty characters.
void tst_SupervisorRules::favouriteGetsTheHeaderFromMemory()
{
    SettingsHeader held;
    held.flags.disableDesktop = 1;
    held.flags.subdomainRestriction = 1;
    held.flags.passwordToExit = 1;
    held.password = QStringLiteral("pw");
    held.reserved.abytReserved2.fill('2');
    held.reserved.abytReserved3.fill('3');
    held.reserved.abytReserved4.fill('4');

    ConfigRecord free = ConfigRecord::blank();
    free.bytReserved1 = 9;
    free.abytReserved5 = {'a', 'b', 'c'};
    free.abytReserved6.fill('z');
    free.setPassword(QStringLiteral("stale"));
    FillFavourite(free, held, QStringLiteral(" http://site.example/ "),
                  QStringLiteral("A description longer than thirty characters"),
                  QStringLiteral("/p/images/menu1.gif"));

    QCOMPARE(free.bytDisableDesktop, quint8(1));
    // The header's shortcut flag was left unset, so the favourite must show 0, not a value copied
    // from elsewhere.
    QCOMPARE(free.bytDisableShortcuts, quint8(0));
    QCOMPARE(free.bytSubdomainRestriction, quint8(1));
    QCOMPARE(free.bytPasswordToExit, quint8(1));
    QCOMPARE(free.bytReserved1, quint8(0));
    QCOMPARE(free.abytReserved2[7], '2');
    QCOMPARE(free.abytReserved3[39], '3');
    QCOMPARE(free.abytReserved4[0], '4');
    QCOMPARE(free.abytReserved5[0], '\0');
    QCOMPARE(free.abytReserved5[1], 'b');
    QCOMPARE(free.abytReserved5[2], 'c');
    QCOMPARE(free.abytReserved6[39], 'z');
    QCOMPARE(free.password(), QStringLiteral("pw"));
    QCOMPARE(free.siteAddress(), QStringLiteral("http://site.example/"));
    // "A description longer than thir" is exactly thirty characters.
    QCOMPARE(free.description(), QStringLiteral("A description longer than thir"));
    QCOMPARE(free.imageFile(), QStringLiteral("/p/images/menu1.gif"));
}

// The rows follow outer width: address width is outer minus 3205, Go To, Add and Help start at
// outer minus 2220, 1520 and 820, and the title spans outer; at 6195 that gives 2990, 3975, 4675,
// 5375 and 6195. 4700 is the narrowest width still laid out. The close button's left is inner
// minus 250 in every row.
void tst_SupervisorRules::supervisorModeResize_data()
{
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<bool>("laidOut");
    QTest::addColumn<QList<int>>("controls"); // address width, Go To, Add, Help, title width
    QTest::addColumn<int>("closeLeft");
    QTest::newRow("designed width")
        << 6195 << 6075 << true << QList<int>{2990, 3975, 4675, 5375, 6195} << 5825;
    QTest::newRow("just wider than the least")
        << 4701 << 4581 << true << QList<int>{1496, 2481, 3181, 3881, 4701} << 4331;
    QTest::newRow("wide") << 12000 << 11880 << true << QList<int>{8795, 9780, 10480, 11180, 12000}
                          << 11630;
    QTest::newRow("exactly the least")
        << 4700 << 4580 << true << QList<int>{1495, 2480, 3180, 3880, 4700} << 4330;
    // Below the least width no controls are placed, yet the close button still moves with the
    // inner width.
    QTest::newRow("narrower") << 3000 << 2880 << false << QList<int>{} << 2630;
}

void tst_SupervisorRules::supervisorModeResize()
{
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(bool, laidOut);
    QFETCH(QList<int>, controls);
    QFETCH(int, closeLeft);
    const auto placed = SupervisorModeLayout::controlsFor(outer, inner);
    // controlsFor returns an empty optional when the window is too narrow, so the positions are
    // compared only when a layout exists.
    QCOMPARE(placed.has_value(), laidOut);
    if (placed) {
        QCOMPARE((QList<int>{placed->addressWidth, placed->goToLeft, placed->addLeft,
                             placed->helpLeft, placed->titleWidth}),
                 controls);
    }
    // The close button is placed whether or not the other controls were, which the narrow row
    // relies on.
    QCOMPARE(SupervisorModeLayout::closeButtonLeft(inner, 230), closeLeft);
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_MAIN(tst_SupervisorRules)
#include "tst_supervisorrules.moc"
