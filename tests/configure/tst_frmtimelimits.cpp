/*
 * Drives the time limits window over a configuration file the test writes. Each test puts a
 * 40-byte run into record 1 and the program state, opens the window, works its controls and then
 * compares file and state byte for byte. Only the run's first 22 bytes belong to the window; the
 * bytes after them are another program's and must come through every write unchanged. A setting
 * that cannot be stored, or a file that cannot be written, shows a message and changes nothing.
 * When this account may not write the list, the change goes to the list writer with the
 * supervisor's key.
 */
#include "ConfigureFixture.h"
#include "StandInListWriter.h"

#include "configure/frmTimeLimits.h"
#include "core/ConfigFile.h"
#include "core/WriteRefusal.h"
#include "platform/MessageBox.h"
#include "rules/TimeLimits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <optional>

namespace {

// Where record 1 keeps the time limits' run in the file.
constexpr int kRunOffset = 21;
// Record 1's run is 40 bytes long, from offset 21 up to offset 61.
constexpr int kRunSize = 40;

// What another program keeps in the rest of the run: never ours to change.
const QByteArray kNotOurs("kept-by-another-pr");

// A run as a fresh list has it, with the given first bytes over it and
// another program's bytes after ours.
TimeLimits::Run runWith(const QByteArray &ours)
{
    // Filled with spaces, which is what runWith({}) compares against as a fresh run.
    TimeLimits::Run run;
    run.fill(' ');
    std::copy(ours.begin(), ours.end(), run.begin());
    // The 18 bytes of kNotOurs land at offsets 22 to 39, the run's last byte. limitsBytes makes 1
    // + 7 + 14 = 22 bytes, so it fits exactly.
    std::copy(kNotOurs.begin(), kNotOurs.end(), run.begin() + 22);
    return run;
}

// 'L', the seven minute codes, then each day's first and last quarter hour.
QByteArray limitsBytes(const std::array<int, 7> &minuteCodes,
                       const std::array<std::pair<int, int>, 7> &hours)
{
    // The mark comes first; leaving it off (mid(1)) means the run holds no limits at all.
    QByteArray bytes(1, TimeLimits::Mark);
    for (int code : minuteCodes)
        bytes.append(char(code));
    for (const auto &[first, last] : hours)
        bytes.append(char(first)).append(char(last));
    return bytes;
}

QByteArray bytesOf(const TimeLimits::Run &run)
{
    // Copies the whole run, so spaces and the other program's bytes take part in each comparison.
    return QByteArray(run.data(), kRunSize);
}

} // namespace

// The time limits window over a list of the test's own, whose record 1 and
// the program's state hold the same run.
class tst_frmTimeLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheLimitsTheListHolds_data();
    void showsTheLimitsTheListHolds();
    void noLimitsAndNoDailyLimitSwitchOffWhatTheyOverride();
    void okWritesTheChosenLimitsIntoRecordOneAlone();
    void noLimitsWritesARunWithoutTheMark();
    void settingsThatCannotBeStoredAreRefused_data();
    void settingsThatCannotBeStoredAreRefused();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void aListThatCannotBeWrittenChangesNothing_data();
    void aListThatCannotBeWrittenChangesNothing();
    void aListThisAccountMayNotWriteGoesToTheListWriterWithTheKey();
    void helpShowsItsPage();

private:
    // Record 1 and the state both get the run.
    void storeRun(const TimeLimits::Run &run);
    // Waits until the window is exposed and active, then runs posted events, so whatever the
    // window does once shown (such as the damaged-hours message) has happened before the checks.
    void openLimits(const SupervisorKey &key = SupervisorKey::none());
    QString shownRow(int day) const;
    QByteArray fileBytes() const
    {
        return ConfigureFixture::fileBytes(TestSupport::state().configPath);
    }
    // A reference into the live state, so a later read sees whatever the window wrote into it.
    TimeLimits::Run &stateRun() { return TestSupport::state().settings.reserved.abytReserved3; }

    FakeProgram m_program;
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    // A QPointer, so it turns null when the window deletes itself; unloaded and the "m_limits &&"
    // checks rely on this.
    QPointer<frmTimeLimits> m_limits;
};

void tst_frmTimeLimits::initTestCase()
{
    TestSupport::isolate();
}

void tst_frmTimeLimits::init()
{
    // No window is opened here; each test stores its run first and then calls openLimits.
    TestSupport::resetState();
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    ConfigureFixture::loadHeader();
}

void tst_frmTimeLimits::cleanup()
{
    TestSupport::deleteWindows();
    // Seams are reset before the folder is removed, and after the windows are gone.
    TestSupport::resetSeams();
    m_folder.reset();
}

void tst_frmTimeLimits::storeRun(const TimeLimits::Run &run)
{
    // Read, change and write record 1 whole, so only its run changes; reloading the header gives
    // the state the run from the file, and the comparison proves the two match.
    ConfigRecord record1 = ConfigFile::readRecord(TestSupport::state().configPath, 1);
    record1.abytReserved3 = run;
    ConfigFile::writeRecord(TestSupport::state().configPath, 1, record1);
    ConfigureFixture::loadHeader();
    QCOMPARE(bytesOf(stateRun()), bytesOf(run));
}

void tst_frmTimeLimits::openLimits(const SupervisorKey &key)
{
    // No parent; the supervisor key is passed on for writes the account itself cannot make.
    m_limits = new frmTimeLimits(m_program, nullptr, key);
    m_limits->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_limits));
    m_limits->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_limits));
    TestSupport::runPosted();
}

// "Monday 60 min 08:00-20:00", as the supervisor reads the row.
QString tst_frmTimeLimits::shownRow(int day) const
{
    // The spin box's text carries its " min" suffix, and a checked no-daily-limit box stands in
    // for the minutes.
    const std::size_t d = std::size_t(day);
    return QStringLiteral("%1 %2 %3-%4")
        .arg(m_limits->lblDay[d]->text(),
             m_limits->chkNoDailyLimit[d]->isChecked() ? QStringLiteral("no daily limit")
                                                       : m_limits->spnMinutes[d]->text(),
             m_limits->cboFrom[d]->currentText(), m_limits->cboTo[d]->currentText());
}

void tst_frmTimeLimits::showsTheLimitsTheListHolds_data()
{
    // The run's first bytes, over a fresh list's.
    QTest::addColumn<QByteArray>("ours");
    QTest::addColumn<bool>("noLimits");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message");

    // A fresh list shows every day with no daily limit over the whole day.
    const QStringList wholeWeekFree = {QStringLiteral("Monday no daily limit 00:00-24:00"),
                                       QStringLiteral("Tuesday no daily limit 00:00-24:00"),
                                       QStringLiteral("Wednesday no daily limit 00:00-24:00"),
                                       QStringLiteral("Thursday no daily limit 00:00-24:00"),
                                       QStringLiteral("Friday no daily limit 00:00-24:00"),
                                       QStringLiteral("Saturday no daily limit 00:00-24:00"),
                                       QStringLiteral("Sunday no daily limit 00:00-24:00")};
    QTest::newRow("a fresh list") << QByteArray() << true << wholeWeekFree << QString();
    // Day bytes without the mark are no limits, whatever they say.
    QTest::newRow("day bytes without the mark")
        << limitsBytes({12, 0, 0, 0, 0, 0, 0}, {{{32, 80}}}).mid(1) << true << wholeWeekFree
        << QString();
    // Each minute code counts steps of 5 minutes: 12 is 60 and 254 is 1270. In these rows 0 shows
    // "No browsing" and 255 no daily limit. Hours count quarters: 32 to 80 is 08:00 to 20:00, 27
    // to 95 is 06:45 to 23:45, and 95 to 96 is 23:45 to 24:00.
    QTest::newRow("limits, each day its own")
        << limitsBytes({12, 0, 255, 254, 1, 255, 24},
                       {{{32, 80}, {0, 96}, {0, 96}, {27, 95}, {0, 1}, {36, 72}, {95, 96}}})
        << false
        << QStringList{QStringLiteral("Monday 60 min 08:00-20:00"),
                       QStringLiteral("Tuesday No browsing 00:00-24:00"),
                       QStringLiteral("Wednesday no daily limit 00:00-24:00"),
                       QStringLiteral("Thursday 1270 min 06:45-23:45"),
                       QStringLiteral("Friday 5 min 00:00-00:15"),
                       QStringLiteral("Saturday no daily limit 09:00-18:00"),
                       QStringLiteral("Sunday 120 min 23:45-24:00")}
        << QString();
    // Damaged hours show as the whole day, which OK then writes; the minutes stay.
    QTest::newRow("damaged hours")
        << limitsBytes({12, 6, 12, 12, 0, 255, 255},
                       {{{32, 80}, {50, 40}, {32, 80}, {32, 80}, {0, 97}, {0, 96}, {0, 96}}})
        << false
        << QStringList{QStringLiteral("Monday 60 min 08:00-20:00"),
                       QStringLiteral("Tuesday 30 min 00:00-24:00"),
                       QStringLiteral("Wednesday 60 min 08:00-20:00"),
                       QStringLiteral("Thursday 60 min 08:00-20:00"),
                       QStringLiteral("Friday No browsing 00:00-24:00"),
                       QStringLiteral("Saturday no daily limit 00:00-24:00"),
                       QStringLiteral("Sunday no daily limit 00:00-24:00")}
        << QStringLiteral("The allowed hours of Tuesday and Friday kept in the list are damaged. "
                          "Until they are set again, those days' minutes may be used at any hour.");
}

void tst_frmTimeLimits::showsTheLimitsTheListHolds()
{
    QFETCH(QByteArray, ours);
    QFETCH(bool, noLimits);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    const TimeLimits::Run run = runWith(ours);
    storeRun(run);
    openLimits();

    QCOMPARE(m_limits->chkNoLimits->isChecked(), noLimits);
    QCOMPARE(m_limits->fraDays->isEnabled(), !noLimits);
    QStringList shown;
    for (int day = 0; day < frmTimeLimits::Days; ++day) {
        shown << shownRow(day);
        const std::size_t d = std::size_t(day);
        // isEnabledTo ignores the frame being disabled, so this checks only that each day's own
        // box switches its minutes off.
        QCOMPARE(m_limits->spnMinutes[d]->isEnabledTo(m_limits->fraDays),
                 !m_limits->chkNoDailyLimit[d]->isChecked());
    }
    QCOMPARE(shown, rows);

    if (message.isEmpty()) {
        QVERIFY(MsgBox::shown().isEmpty());
    } else {
        QCOMPARE(MsgBox::shown().size(), 1);
        QCOMPARE(MsgBox::shown()[0].text, message);
        QCOMPARE(MsgBox::shown()[0].icon, MsgBox::Icon::Exclamation);
        QCOMPARE(MsgBox::shown()[0].title, QStringLiteral("Time Limits"));
    }
    // Told once, not each time the window comes back on show.
    m_limits->hide();
    m_limits->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_limits));
    TestSupport::runPosted();
    QCOMPARE(MsgBox::shown().size(), message.isEmpty() ? 0 : 1);
    QCOMPARE(bytesOf(stateRun()), bytesOf(run));
}

void tst_frmTimeLimits::noLimitsAndNoDailyLimitSwitchOffWhatTheyOverride()
{
    openLimits();
    // A fresh list opens with No limits checked and focused, and every day control disabled.
    QVERIFY(m_limits->chkNoLimits->hasFocus());
    QVERIFY(!m_limits->spnMinutes[0]->isEnabled());
    QVERIFY(!m_limits->cboTo[6]->isEnabled());

    // Unchecking it enables the hours, but minutes stay disabled while their day's no-daily-limit
    // box is checked; unchecking that shows the default 60 min.
    m_limits->chkNoLimits->click();
    QVERIFY(m_limits->cboFrom[0]->isEnabled() && m_limits->cboTo[6]->isEnabled());
    QVERIFY(!m_limits->spnMinutes[0]->isEnabled());
    m_limits->chkNoDailyLimit[0]->click();
    QVERIFY(m_limits->spnMinutes[0]->isEnabled());
    QCOMPARE(m_limits->spnMinutes[0]->text(), QStringLiteral("60 min"));
    QVERIFY(!m_limits->spnMinutes[1]->isEnabled());

    // What each control offers: every quarter hour, the end up to 24:00, and
    // the minutes a day can hold, in steps of 5.
    QCOMPARE(m_limits->cboFrom[3]->count(), 96);
    QCOMPARE(m_limits->cboFrom[3]->itemText(95), QStringLiteral("23:45"));
    QCOMPARE(m_limits->cboTo[3]->itemText(0), QStringLiteral("00:15"));
    QCOMPARE(m_limits->cboTo[3]->itemText(95), QStringLiteral("24:00"));
    QCOMPARE(m_limits->spnMinutes[0]->maximum(), 1270);
    QTest::keyClick(m_limits->spnMinutes[0], Qt::Key_Up);
    QCOMPARE(m_limits->spnMinutes[0]->value(), 65);

    // Checking No limits again disables every day control without asking anything.
    m_limits->chkNoLimits->click();
    QVERIFY(!m_limits->spnMinutes[0]->isEnabled());
    QVERIFY(!m_limits->cboFrom[0]->isEnabled());
    QVERIFY(MsgBox::shown().isEmpty());
}

void tst_frmTimeLimits::okWritesTheChosenLimitsIntoRecordOneAlone()
{
    storeRun(runWith({}));
    const QByteArray before = fileBytes();
    openLimits();
    m_limits->chkNoLimits->click();
    // Unchecks the day's no-daily-limit box first, so the minutes typed are kept.
    const auto setDay = [this](int day, int minutes, const QString &from, const QString &to) {
        const std::size_t d = std::size_t(day);
        m_limits->chkNoDailyLimit[d]->click();
        m_limits->spnMinutes[d]->setValue(minutes);
        m_limits->cboFrom[d]->setCurrentText(from);
        m_limits->cboTo[d]->setCurrentText(to);
    };
    setDay(0, 45, QStringLiteral("07:30"), QStringLiteral("19:00"));
    setDay(1, 0, QStringLiteral("00:00"), QStringLiteral("24:00"));
    setDay(6, 1270, QStringLiteral("10:00"), QStringLiteral("24:00"));
    m_limits->cboFrom[4]->setCurrentText(QStringLiteral("15:00"));
    m_limits->cboTo[4]->setCurrentText(QStringLiteral("17:15"));
    m_limits->cmdOK->click();

    QVERIFY(MsgBox::shown().isEmpty());
    QVERIFY(TestSupport::unloaded(m_limits));
    TimeLimits::Settings chosen;
    chosen.enabled = true;
    // 07:30 is quarter 30 and 19:00 is 76. Friday keeps no daily limit (-1) with 15:00 to 17:15 as
    // quarters 60 to 69, and Sunday's 10:00 is quarter 40.
    chosen.days[0] = {45, 30, 76};
    chosen.days[1] = {0, 0, 96};
    chosen.days[4] = {-1, 60, 69};
    chosen.days[6] = {1270, 40, 96};
    TimeLimits::Run expected = runWith({});
    // The expected run is built by TimeLimits::write over a fresh run, so days the test did not
    // touch get whatever that writer gives them.
    TimeLimits::write(chosen, expected);
    // Monday as bytes: the mark, 45 minutes as 9 steps, 07:30 to 19:00 in quarters.
    QCOMPARE(bytesOf(expected).left(2), QByteArray("L\x09", 2));
    // Monday's hours sit after the mark and the seven minute codes, at offset 8: 0x1e is 30 and
    // 0x4c is 76.
    QCOMPARE(bytesOf(expected).mid(8, 2), QByteArray("\x1e\x4c", 2));

    const QByteArray after = fileBytes();
    // Only the 40 bytes at offset 21 may differ; everything before and after must match the file
    // as it was.
    QCOMPARE(after.mid(kRunOffset, kRunSize), bytesOf(expected));
    QCOMPARE(after.left(kRunOffset), before.left(kRunOffset));
    QCOMPARE(after.mid(kRunOffset + kRunSize), before.mid(kRunOffset + kRunSize));
    QCOMPARE(bytesOf(stateRun()), bytesOf(expected));
}

void tst_frmTimeLimits::noLimitsWritesARunWithoutTheMark()
{
    // A run holding limits for every day, which No limits must clear.
    storeRun(
        runWith(limitsBytes({12, 0, 255, 254, 1, 255, 24},
                            {{{32, 80}, {0, 96}, {0, 96}, {27, 95}, {0, 1}, {36, 72}, {95, 96}}})));
    const QByteArray before = fileBytes();
    openLimits();
    m_limits->chkNoLimits->click();
    m_limits->cmdOK->click();

    QVERIFY(MsgBox::shown().isEmpty());
    QVERIFY(TestSupport::unloaded(m_limits));
    const QByteArray after = fileBytes();
    // All of our 22 bytes go back to spaces, not just the mark, while the other program's bytes
    // stay.
    QCOMPARE(after.mid(kRunOffset, kRunSize), bytesOf(runWith({})));
    QCOMPARE(after.left(kRunOffset), before.left(kRunOffset));
    QCOMPARE(after.mid(kRunOffset + kRunSize), before.mid(kRunOffset + kRunSize));
    QCOMPARE(bytesOf(stateRun()), bytesOf(runWith({})));
    QVERIFY(!TimeLimits::read(stateRun()).enabled);
}

void tst_frmTimeLimits::settingsThatCannotBeStoredAreRefused_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("typedMinutes");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    // Day 2 is Wednesday, the end is one hour before the start.
    QTest::newRow("the end before the start")
        << 2 << QString() << "10:00"
        << "09:00"
        << "On Wednesday the end of the allowed hours (09:00) is before their start (10:00).";
    // An equal start and end is refused, with 0 minutes named as the way to allow no browsing.
    QTest::newRow("the end at the start")
        << 4 << QString() << "12:00"
        << "12:00"
        << "On Friday the allowed hours start and end at 12:00. To allow no browsing that day, "
           "set its minutes to 0.";
    // The arrows go in fives, but a number can be typed.
    QTest::newRow("minutes typed off the step")
        << 0 << "62"
        << "00:00"
        << "24:00"
        << "On Monday the minutes allowed (62) must be a multiple of 5.";
}

// Nothing is written, and the window keeps what was chosen for it to be put right.
void tst_frmTimeLimits::settingsThatCannotBeStoredAreRefused()
{
    QFETCH(int, day);
    QFETCH(QString, typedMinutes);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    const std::size_t d = std::size_t(day);
    const QByteArray before = fileBytes();
    const TimeLimits::Run run = stateRun();
    openLimits();
    m_limits->chkNoLimits->click();
    if (!typedMinutes.isEmpty()) {
        // Unchecking no daily limit enables the box; focusing it and selecting all makes the typed
        // digits replace "60 min".
        m_limits->chkNoDailyLimit[d]->click();
        m_limits->spnMinutes[d]->setFocus();
        m_limits->spnMinutes[d]->selectAll();
        QTest::keyClicks(m_limits->spnMinutes[d], typedMinutes);
    }
    m_limits->cboFrom[d]->setCurrentText(from);
    m_limits->cboTo[d]->setCurrentText(to);
    m_limits->cmdOK->click();

    QCOMPARE(MsgBox::shown().size(), 1);
    QCOMPARE(MsgBox::shown()[0].text, message);
    QCOMPARE(MsgBox::shown()[0].icon, MsgBox::Icon::Exclamation);
    QCOMPARE(MsgBox::shown()[0].buttons, MsgBox::Buttons::OKOnly);
    QCOMPARE(MsgBox::shown()[0].title, QStringLiteral("Time Limits"));
    // The window stays open, and No limits stays unchecked, so the choice can be put right.
    QVERIFY(m_limits && m_limits->isVisible());
    QCOMPARE(fileBytes(), before);
    QCOMPARE(bytesOf(stateRun()), bytesOf(run));
    QVERIFY(!m_limits->chkNoLimits->isChecked());
    QCOMPARE(m_limits->cboFrom[d]->currentText(), from);
    QCOMPARE(m_limits->cboTo[d]->currentText(), to);
    if (!typedMinutes.isEmpty())
        QCOMPARE(m_limits->spnMinutes[d]->value(), typedMinutes.toInt());
}

void tst_frmTimeLimits::cancelWritesNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Esc") << true;
}

// Cancel and Esc each unload the window with no message and no change to the file or the state.
void tst_frmTimeLimits::cancelWritesNothing()
{
    QFETCH(bool, escape);
    const QByteArray before = fileBytes();
    const TimeLimits::Run run = stateRun();
    openLimits();
    m_limits->chkNoLimits->click();
    m_limits->chkNoDailyLimit[2]->click();
    m_limits->spnMinutes[2]->setValue(30);
    if (escape)
        QTest::keyClick(m_limits->spnMinutes[2], Qt::Key_Escape);
    else
        m_limits->cmdCancel->click();

    QVERIFY(TestSupport::unloaded(m_limits));
    QVERIFY(MsgBox::shown().isEmpty());
    QCOMPARE(fileBytes(), before);
    QCOMPARE(bytesOf(stateRun()), bytesOf(run));
}

void tst_frmTimeLimits::aListThatCannotBeWrittenChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a list that is gone") << "gone";
    QTest::newRow("a list this account may not write") << "unwritable";
}

void tst_frmTimeLimits::aListThatCannotBeWrittenChangesNothing()
{
    QFETCH(QString, how);
    TestSupport::ReportSpy reports;
    const QString path = TestSupport::state().configPath;
    const QByteArray before = fileBytes();
    const TimeLimits::Run run = stateRun();
    std::optional<TestSupport::UnwritableFile> unwritable;
    QString description;
    if (how == u"gone") {
        // Renaming the file away makes it missing; it is renamed back before any bytes are
        // compared.
        QVERIFY(QFile::rename(path, path + QStringLiteral(".away")));
        description = QStringLiteral("File not found: ") + path;
    } else {
        // Made unwritable where the file system allows it; otherwise the case is skipped.
        unwritable.emplace(path);
        if (!unwritable->ok())
            QSKIP("this file system cannot make a file unwritable");
        // The expected text comes from WriteRefusal::forFile for the same path, so it matches
        // whatever the platform reports.
        description = WriteRefusal::forFile(path).value_or(QStringLiteral("no refusal"));
    }
    openLimits();
    m_limits->chkNoLimits->click();
    m_limits->cmdOK->click();

    QCOMPARE(MsgBox::shown().size(), 1);
    // The message names the window's OK routine followed by the cause, carries no icon, and adds
    // nothing to the reports.
    QCOMPARE(MsgBox::shown()[0].text,
             QStringLiteral("Error in event frmTimeLimits.cmdOK_Click: ") + description);
    QCOMPARE(MsgBox::shown()[0].icon, MsgBox::Icon::None);
    QVERIFY(reports.reports.isEmpty());
    QVERIFY(m_limits && m_limits->isVisible());
    QVERIFY(!m_limits->chkNoLimits->isChecked());
    QCOMPARE(bytesOf(stateRun()), bytesOf(run));
    if (how == u"gone")
        QVERIFY(QFile::rename(path + QStringLiteral(".away"), path));
    QCOMPARE(fileBytes(), before);

    // Once the list can be written again, the same choice goes through.
    unwritable.reset();
    // The same choice now goes through: the window unloads, no second message appears, and file
    // and state hold the same enabled run.
    m_limits->cmdOK->click();
    QVERIFY(TestSupport::unloaded(m_limits));
    QCOMPARE(MsgBox::shown().size(), 1);
    QVERIFY(TimeLimits::read(stateRun()).enabled);
    QCOMPARE(fileBytes().mid(kRunOffset, kRunSize), bytesOf(stateRun()));
}

// Where the list is the supervisor's, the change goes through the list writer
// with the password typed at Setup, and the state follows what it wrote.
void tst_frmTimeLimits::aListThisAccountMayNotWriteGoesToTheListWriterWithTheKey()
{
    storeRun(runWith({}));
    // The file is locked for this account, so the window must not write it directly.
    TestSupport::UnwritableFile locked(TestSupport::state().configPath);
    if (!locked.ok())
        QSKIP("this file system cannot make a file unwritable");
    const StandInListWriter writer(m_folder->path(), "0 written 0\n");
    const SupervisorKey key(QStringLiteral("secret"));
    openLimits(key);
    m_limits->chkNoLimits->click();
    m_limits->chkNoDailyLimit[5]->click();
    m_limits->spnMinutes[5]->setValue(90);
    m_limits->cmdOK->click();

    QVERIFY(MsgBox::shown().isEmpty());
    QVERIFY(TestSupport::unloaded(m_limits));
    const ListWriterProtocol::Request request = writer.request();
    QCOMPARE(request.password, QStringLiteral("secret"));
    // The request must carry a SetTimeLimits change; its run is compared with one built by
    // TimeLimits::write for Saturday at 90 minutes.
    const auto *change = std::get_if<ListChange::SetTimeLimits>(&request.change);
    QVERIFY(change);
    TimeLimits::Settings chosen;
    chosen.enabled = true;
    chosen.days[5].minutes = 90;
    TimeLimits::Run expected = runWith({});
    TimeLimits::write(chosen, expected);
    QCOMPARE(bytesOf(change->run), bytesOf(expected));
    // The state takes that run even though the file itself was never written by this account.
    QCOMPARE(bytesOf(stateRun()), bytesOf(expected));
}

void tst_frmTimeLimits::helpShowsItsPage()
{
    TestSupport::ReportSpy reports;
    openLimits();
    // Starting a program is recorded rather than performed; both the Help button and F1 start one
    // with the window's help page.
    const auto starts = TestSupport::recordProgramStarts();
    m_limits->cmdHelp->click();
    QTest::keyClick(m_limits->chkNoLimits, Qt::Key_F1);
    QCOMPARE(starts->size(), 2);
    for (const QStringList &arguments : *starts)
        QVERIFY(arguments.first().endsWith(QStringLiteral("/html/WendoraHelp17.htm")));
    // No viewer in the test's program folder: reported with the button's tag.
    QCOMPARE(reports.reports.size(), 2);
    QCOMPARE(reports.reports[0].routine(), QStringLiteral("frmTimeLimits.cmdHelp_Click"));
    QVERIFY(m_limits->isVisible());
    QVERIFY(MsgBox::shown().isEmpty());
}

QTEST_MAIN(tst_frmTimeLimits)
#include "tst_frmtimelimits.moc"
