/*
 * Tests TimeUsage, which keeps one day's counts (seconds used, extra seconds, seconds outside the
 * hours) as a single tab-separated line in a file. load reads the counts for a given today and
 * writes nothing. addBrowsing and addExtra add seconds, write the line back and return the new
 * day, holding a lock on a ".lock" file beside the count. A count that fails to parse is renamed
 * to a ".damaged-" copy and reported once as InvalidFileFormat, after which the day counts from
 * zero. init gives every test a fresh temporary folder, and the last test runs two child processes
 * against the same file.
 */
#include "core/AppError.h"
#include "core/TimeUsage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using TimeUsage::Day;

// The count of browsing time: which day a file counts for, what damage does,
// and several programs of the account adding at once.
class tst_TimeUsage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function, so no count or damaged copy carries from one
    // test into the next.
    void init();
    void byDate_data();
    void byDate();
    void countsAddUp();
    void refusesNegativeAmounts();
    void damaged_data();
    void damaged();
    void damagedFileThenCountsOnANewDay();
    void damagedFileThatCannotBeMovedIsLeftAlone();
    void readableByTheAccountOnly();
    void heldLockRefuses();
    void twoProgramsAddingLoseNothing();

private:
    // Replacing it in init destroys the previous QTemporaryDir, which removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

namespace {

// A fixed today is passed to every call, so the results do not depend on the clock and the
// expected strings can name the day.
const QDate kToday(2026, 6, 1);

// Builds the one line a valid count holds: a fixed tag, the ISO date, then used, extra and outside
// seconds separated by tabs, ending in a newline.
QByteArray line(const QDate &date, int used, int extra, int outside)
{
    return "Wendora Explorer time used 1\t" + date.toString(Qt::ISODate).toLatin1() + '\t' +
           QByteArray::number(used) + '\t' + QByteArray::number(extra) + '\t' +
           QByteArray::number(outside) + '\n';
}

QString summary(const Day &day)
{
    return QStringLiteral("%1 used %2, extra %3, outside %4")
        .arg(day.date.toString(Qt::ISODate))
        .arg(day.secondsUsed)
        .arg(day.extraSeconds)
        .arg(day.secondsOutsideHours);
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty row in byDate.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A QVERIFY failure here returns only from this helper; the failure is still recorded, but the
// caller carries on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Returns bare names sorted by name, so callers join them with the folder to read them.
QStringList damagedCopies(const QString &path)
{
    const QFileInfo file(path);
    return file.dir().entryList({file.fileName() + QStringLiteral(".damaged-*")},
                                QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// The description of the error call() throws, "" when it throws none.
template <class Call> QString errorOf(qint32 number, Call &&call)
{
    try {
        call();
    } catch (const AppError &e) {
        // Any other error number is prefixed with its number, so the comparison fails and shows
        // which error was thrown; exceptions other than AppError are not caught.
        if (e.number != number)
            return QStringLiteral("error %1: %2").arg(e.number).arg(e.description);
        return e.description;
    }
    return QString();
}

} // namespace

void tst_TimeUsage::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("time-used.txt"));
}

void tst_TimeUsage::byDate_data()
{
    // Each row adds 60 seconds outside the hours, so used and outside both grow by 60.
    QTest::addColumn<QByteArray>("file"); // none when empty
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QByteArray>("afterAdding"); // a minute outside the hours

    QTest::newRow("no file") << QByteArray() << "2026-06-01 used 0, extra 0, outside 0"
                             << line(kToday, 60, 0, 60);
    // Yesterday's counts are dropped: load reports zeros, and the add replaces the line with
    // today's date and 60, 0, 60.
    QTest::newRow("yesterday's") << line(kToday.addDays(-1), 3000, 600, 100)
                                 << "2026-06-01 used 0, extra 0, outside 0"
                                 << line(kToday, 60, 0, 60);
    // Today's counts carry on: 3000 + 60 = 3060 used and 100 + 60 = 160 outside, while extra stays
    // at 600.
    QTest::newRow("today's") << line(kToday, 3000, 600, 100)
                             << "2026-06-01 used 3000, extra 600, outside 100"
                             << line(kToday, 3060, 600, 160);
    // The clock put back across midnight: no new day, and the file keeps its
    // date, so that setting the clock right again gains none either.
    QTest::newRow("tomorrow's") << line(kToday.addDays(1), 3000, 600, 100)
                                << "2026-06-01 used 3000, extra 600, outside 100"
                                << line(kToday.addDays(1), 3060, 600, 160);
}

// An empty file row means no file is written at all, so an empty existing file is not tried here;
// damaged covers it.
void tst_TimeUsage::byDate()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, loaded);
    QFETCH(QByteArray, afterAdding);
    if (!file.isEmpty())
        writeBytes(m_path, file);

    QCOMPARE(summary(TimeUsage::load(m_path, kToday)), loaded);
    // Loading writes nothing.
    QCOMPARE(bytesOf(m_path), file);
    // true counts the seconds as outside the hours, so they add to both used and outside.
    TimeUsage::addBrowsing(m_path, kToday, 60, true);
    QCOMPARE(bytesOf(m_path), afterAdding);
}

// Trace: 60 inside gives used 60; 30 outside gives used 90 and outside 30; extra 900, then 300
// more, gives 1200; 10 inside brings used to 100.
void tst_TimeUsage::countsAddUp()
{
    // addBrowsing returns the day as it stands after the addition.
    QCOMPARE(summary(TimeUsage::addBrowsing(m_path, kToday, 60, false)),
             QStringLiteral("2026-06-01 used 60, extra 0, outside 0"));
    TimeUsage::addBrowsing(m_path, kToday, 30, true);
    QCOMPARE(summary(TimeUsage::addExtra(m_path, kToday, 900)),
             QStringLiteral("2026-06-01 used 90, extra 900, outside 30"));
    TimeUsage::addExtra(m_path, kToday, 300);
    TimeUsage::addBrowsing(m_path, kToday, 10, false);
    QCOMPARE(summary(TimeUsage::load(m_path, kToday)),
             QStringLiteral("2026-06-01 used 100, extra 1200, outside 30"));

    // Counts stop at the limit rather than write a file that would read as damaged.
    writeBytes(m_path, line(kToday, TimeUsage::SecondsLimit - 1, 0, TimeUsage::SecondsLimit - 1));
    TimeUsage::addBrowsing(m_path, kToday, 5, true);
    const Day full = TimeUsage::load(m_path, kToday);
    QCOMPARE(full.secondsUsed, TimeUsage::SecondsLimit);
    QCOMPARE(full.secondsOutsideHours, TimeUsage::SecondsLimit);
}

// Both amounts are refused with InvalidProcedureCall and the amount in the text, and the file
// keeps its bytes.
void tst_TimeUsage::refusesNegativeAmounts()
{
    const QByteArray before = line(kToday, 300, 0, 0);
    writeBytes(m_path, before);
    QCOMPARE(errorOf(ErrorNumber::InvalidProcedureCall,
                     [&] { TimeUsage::addBrowsing(m_path, kToday, -5, false); }),
             QStringLiteral("Invalid procedure call: -5 seconds of browsing cannot be counted."));
    QCOMPARE(errorOf(ErrorNumber::InvalidProcedureCall,
                     [&] { TimeUsage::addExtra(m_path, kToday, -600); }),
             QStringLiteral("Invalid procedure call: -600 seconds of extra time cannot be "
                            "counted."));
    QCOMPARE(bytesOf(m_path), before);
}

// why is the part of the message between the path and "Today's count starts again"; every row
// except the last shares the same wording.
void tst_TimeUsage::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");

    const QByteArray good = line(kToday, 3000, 600, 100);
    const QString damaged = QStringLiteral("was damaged");
    QTest::newRow("another file") << QByteArray("[Settings]\nConfig File Path=/x\n") << damaged;
    QTest::newRow("empty") << QByteArray() << damaged;
    // The line must end with its newline, and exactly one line is allowed.
    QTest::newRow("no line end") << good.chopped(1) << damaged;
    QTest::newRow("two lines") << good + good << damaged;
    // Dropping "\t100" leaves four fields after the tag.
    QTest::newRow("a field missing") << QByteArray(good).replace("\t100\n", "\n") << damaged;
    // The tag must match in full; here only its last character differs.
    QTest::newRow("another tag") << QByteArray(good).replace(" used 1", " used 2") << damaged;
    // This is a day that no month has, so the date fails to parse even though its form is right.
    QTest::newRow("no such date") << QByteArray(good).replace("2026-06-01", "2026-02-30")
                                  << damaged;
    // This date is valid, but without zero padding it is not written the way the count writes
    // dates.
    QTest::newRow("a date not written so")
        << QByteArray(good).replace("2026-06-01", "2026-6-1") << damaged;
    QTest::newRow("a negative count")
        << QByteArray(good).replace("\t3000\t", "\t-3000\t") << damaged;
    // A leading sign is refused even when it is a plus.
    QTest::newRow("a count with a sign")
        << QByteArray(good).replace("\t600\t", "\t+600\t") << damaged;
    // SecondsLimit + 1 is refused, while SecondsLimit itself reads back in countsAddUp.
    QTest::newRow("a count past a week")
        << line(kToday, TimeUsage::SecondsLimit + 1, 0, 0) << damaged;
    // These are more digits than a 64-bit integer holds, so the field is refused instead of
    // wrapping.
    QTest::newRow("a count past any int")
        << QByteArray(good).replace("\t3000\t", "\t99999999999999999999\t") << damaged;
    // Outside seconds are counted within used, so outside larger than used cannot come from the
    // adders.
    QTest::newRow("more outside the hours than used") << line(kToday, 100, 0, 101) << damaged;
    // It is refused though its digits amount to only 3000.
    QTest::newRow("larger than a count can be")
        << QByteArray(good).replace("\t3000\t", "\t" + QByteArray(300, '0') + "3000\t") << damaged;
    // One day ahead is accepted (see byDate), two days are not, and this case gets its own wording
    // about the clock instead of "was damaged".
    QTest::newRow("dated two days ahead")
        << line(kToday.addDays(2), 3000, 600, 100)
        << "was dated 2026-06-03, more than a day after today (2026-06-01): the clock may be "
           "wrong";
}

// load must throw InvalidFileFormat, rename the file to exactly one copy with the original bytes,
// and name path, reason and copy in the message.
void tst_TimeUsage::damaged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    writeBytes(m_path, bytes);

    const QString error =
        errorOf(ErrorNumber::InvalidFileFormat, [&] { TimeUsage::load(m_path, kToday); });
    const QStringList copies = damagedCopies(m_path);
    // One copy only: the damaged file is moved aside, not copied.
    QCOMPARE(copies.size(), 1);
    const QString aside = m_dir->filePath(copies.first());
    QCOMPARE(error, QStringLiteral("The count of browsing time %1 %2. Today's count starts again "
                                   "from zero; the file is kept as %3.")
                        .arg(m_path, why, aside));
    QCOMPARE(bytesOf(aside), bytes);
    // Reported once: from here on the day counts from zero.
    QCOMPARE(summary(TimeUsage::load(m_path, kToday)),
             QStringLiteral("2026-06-01 used 0, extra 0, outside 0"));
}

// When an add meets damage, it still throws, yet it writes a fresh line holding its own amount.
void tst_TimeUsage::damagedFileThenCountsOnANewDay()
{
    writeBytes(m_path, "first damage\n");
    QVERIFY(!errorOf(ErrorNumber::InvalidFileFormat, [&] {
                 TimeUsage::addBrowsing(m_path, kToday, 60, false);
             }).isEmpty());
    // The 60 seconds are counted even though the call threw.
    QCOMPARE(bytesOf(m_path), line(kToday, 60, 0, 0));
    // A second damage keeps its own copy beside the first.
    writeBytes(m_path, "second damage\n");
    QVERIFY(!errorOf(ErrorNumber::InvalidFileFormat, [&] {
                 TimeUsage::addExtra(m_path, kToday, 600);
             }).isEmpty());
    QCOMPARE(bytesOf(m_path), line(kToday, 0, 600, 0));
    QStringList kept;
    for (const QString &copy : damagedCopies(m_path))
        kept << QString::fromLatin1(bytesOf(m_dir->filePath(copy)));
    // The contents are sorted so the check does not depend on how the copies are named.
    kept.sort();
    QCOMPARE(kept.join(u'|'), QStringLiteral("first damage\n|second damage\n"));
}

// Where the damaged count cannot be renamed (here its aside name is longer
// than a file name may be), it stays as it was and the report says so, once.
void tst_TimeUsage::damagedFileThatCannotBeMovedIsLeftAlone()
{
    // The name is 245 + 4 = 249 characters, before the ".damaged-" suffix is added.
    const QString path = m_dir->filePath(QString(245, u't') + QStringLiteral(".txt"));
    const QByteArray garbage = "not a count\n";
    writeBytes(path, garbage);
    const QString error = errorOf(ErrorNumber::InvalidFileFormat,
                                  [&] { TimeUsage::addBrowsing(path, kToday, 60, false); });
    QVERIFY2(error.startsWith(QStringLiteral("The count of browsing time %1 is damaged, and could "
                                             "not be kept aside (")
                                  .arg(path)),
             qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral("). It has been left as it is, and browsing time is "
                                           "not counted until the program starts again.")),
             qPrintable(error));
    // After the single report, later adds return zeros without throwing and the file keeps its
    // bytes.
    QCOMPARE(summary(TimeUsage::addBrowsing(path, kToday, 60, false)),
             QStringLiteral("2026-06-01 used 0, extra 0, outside 0"));
    QCOMPARE(summary(TimeUsage::load(path, kToday)),
             QStringLiteral("2026-06-01 used 0, extra 0, outside 0"));
    QCOMPARE(bytesOf(path), garbage);
}

// The count starts as 0644; one add must leave it at exactly 0600 and the lock file with no group
// or other bits.
void tst_TimeUsage::readableByTheAccountOnly()
{
    // Even a count that was left readable to all.
    writeBytes(m_path, line(kToday, 0, 0, 0));
    QVERIFY(QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadOther | QFileDevice::ReadGroup));
    TimeUsage::addBrowsing(m_path, kToday, 1, false);
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(m_path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0600u);
    QCOMPARE(::stat(QFile::encodeName(m_path + QStringLiteral(".lock")).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0077, 0u);
}

// flock locks belong to an open file description, so this fd conflicts with the adder's own open
// even within one process; LOCK_NB makes the test fail at once if the lock cannot be taken.
void tst_TimeUsage::heldLockRefuses()
{
    const QByteArray before = line(kToday, 300, 0, 0);
    writeBytes(m_path, before);
    // A lock taken through a file description of its own stands for another program's.
    const int fd = ::open(QFile::encodeName(m_path + QStringLiteral(".lock")).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const QString error = errorOf(ErrorNumber::FileLocked,
                                  [&] { TimeUsage::addBrowsing(m_path, kToday, 60, false); });
    ::close(fd);
    QCOMPARE(error, QStringLiteral("The count of browsing time %1 is in use by another program; "
                                   "nothing was counted.")
                        .arg(m_path));
    QCOMPARE(bytesOf(m_path), before);
    // Once freed, counting goes on.
    QCOMPARE(TimeUsage::addBrowsing(m_path, kToday, 60, false).secondsUsed, 360);
}

// TIMEUSAGE_CHILD is the path of a helper program that takes "add", the path, the date and an
// amount. The final counts must equal what all three processes added: with each at 200, used 400,
// outside 200 and extra 100, so no read-modify-write was overwritten.
void tst_TimeUsage::twoProgramsAddingLoseNothing()
{
    constexpr int each = 200;
    QProcess first;
    QProcess second;
    for (QProcess *child : {&first, &second}) {
        // The children's stderr shows in the test output, while stdout is kept for the "done"
        // check.
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(
            QStringLiteral(TIMEUSAGE_CHILD),
            {QStringLiteral("add"), m_path, kToday.toString(Qt::ISODate), QString::number(each)});
        QVERIFY2(child->waitForStarted(), qPrintable(child->errorString()));
    }
    // And this program grants extra time meanwhile.
    for (int n = 1; n <= 100; ++n)
        TimeUsage::addExtra(m_path, kToday, 1);
    for (QProcess *child : {&first, &second}) {
        // This waits up to 60 seconds for each child.
        QVERIFY(child->waitForFinished(60000));
        QCOMPARE(child->exitCode(), 0);
        QCOMPARE(child->readAllStandardOutput().trimmed(), QByteArray("done"));
    }
    QCOMPARE(summary(TimeUsage::load(m_path, kToday)),
             QStringLiteral("2026-06-01 used %1, extra 100, outside %2").arg(2 * each).arg(each));
}

QTEST_GUILESS_MAIN(tst_TimeUsage)
#include "tst_timeusage.moc"
