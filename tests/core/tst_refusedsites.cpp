#include "TestSupport.h"
#include "core/AppError.h"
#include "core/RefusedSites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using RefusedSites::Entry;

// The record of refused sites: what it counts and keeps, its file and what two
// programs of the account appending at once do to it.
class tst_RefusedSites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void add_data();
    void add();
    void keepsTheLastEntries();
    void fileReadsBackAsWritten();
    void damagedText_data();
    void damagedText();
    void damagedFileReportedOnceAndReplaced();
    void damagedCopiesAreAllKept();
    void damagedRecordThatCannotBeMovedIsLeftAlone();
    void oversizedRecordIsDamaged_data();
    void oversizedRecordIsDamaged();
    void storedTextsAreCut_data();
    void storedTextsAreCut();
    void readableByTheAccountOnly();
    void recordsWebAddressesOnly();
    void keepsNoPassword();
    void twoProgramsAppendingLoseNothing();
    void killedWriterLeavesReadableRecord();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

namespace {

const QDateTime kStart(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

QString summary(const QList<Entry> &entries)
{
    QStringList parts;
    for (const Entry &e : entries)
        parts << QStringLiteral("%1 x%2").arg(e.address).arg(e.count);
    return parts.join(QStringLiteral(", "));
}

bool recordOne(const QString &path, const QString &address, const QString &page,
               const QDateTime &when)
{
    return RefusedSites::record(path, {TestSupport::refusal(address, page, when)}) == 1;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Records a refusal on a damaged record; returns where the report says the
// damaged file was kept.
QString recordOnDamage(const QString &path)
{
    try {
        recordOne(path, QStringLiteral("http://a.example/x/"), QString(), kStart);
    } catch (const AppError &e) {
        if (e.number != ErrorNumber::InvalidFileFormat)
            return QString();
        const qsizetype at = e.description.indexOf(QStringLiteral("kept as "));
        return at < 0 ? QString() : e.description.mid(at + 8).chopped(1);
    }
    return QString();
}

QStringList damagedCopies(const QString &path)
{
    const QFileInfo record(path);
    return record.dir().entryList({record.fileName() + QStringLiteral(".damaged-*")},
                                  QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

void startChild(QProcess &child, const QStringList &args)
{
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(REFUSEDSITES_CHILD), args);
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
}

} // namespace

void tst_RefusedSites::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("refused-sites.txt"));
}

void tst_RefusedSites::add_data()
{
    // Refusals as "address@seconds after the start"; the record as "address xcount", oldest first.
    QTest::addColumn<QStringList>("refusals");
    QTest::addColumn<QString>("record");
    QTest::newRow("again within the minute")
        << QStringList{QStringLiteral("a@0"), QStringLiteral("a@30"), QStringLiteral("a@89")}
        << "a x3";
    QTest::newRow("a minute after the last one")
        << QStringList{QStringLiteral("a@0"), QStringLiteral("a@60")} << "a x1, a x1";
    QTest::newRow("other addresses between")
        << QStringList{QStringLiteral("a@0"), QStringLiteral("b@10"), QStringLiteral("a@20")}
        << "b x1, a x2";
    QTest::newRow("an older entry of the address does not count")
        << QStringList{QStringLiteral("a@0"), QStringLiteral("a@100"), QStringLiteral("b@110"),
                       QStringLiteral("a@120")}
        << "a x1, b x1, a x2";
    QTest::newRow("clock put back")
        << QStringList{QStringLiteral("a@100"), QStringLiteral("a@50")} << "a x1, a x1";
    QTest::newRow("letter case is another address")
        << QStringList{QStringLiteral("a@0"), QStringLiteral("A@1")} << "a x1, A x1";
}

void tst_RefusedSites::add()
{
    QFETCH(QStringList, refusals);
    QFETCH(QString, record);
    QList<Entry> entries;
    for (const QString &refusal : refusals) {
        const QStringList parts = refusal.split(u'@');
        RefusedSites::add(entries, parts[0], QStringLiteral("http://from.example/"), QString(),
                          kStart.addSecs(parts[1].toInt()));
    }
    QCOMPARE(summary(entries), record);
}

void tst_RefusedSites::keepsTheLastEntries()
{
    QList<Entry> full;
    for (int n = 1; n <= RefusedSites::Limit; ++n)
        RefusedSites::add(full, QStringLiteral("http://s%1.example/").arg(n), QString(), QString(),
                          kStart);
    writeBytes(m_path, RefusedSites::format(full));

    QVERIFY(
        recordOne(m_path, QStringLiteral("http://newest.example/"), QString(), kStart.addSecs(1)));
    const QList<Entry> kept = RefusedSites::load(m_path);
    QCOMPARE(kept.size(), RefusedSites::Limit);
    QCOMPARE(kept.first().address, QStringLiteral("http://s2.example/"));
    QCOMPARE(kept.last().address, QStringLiteral("http://newest.example/"));
}

void tst_RefusedSites::fileReadsBackAsWritten()
{
    const QDateTime when = kStart.addSecs(7);
    QVERIFY(recordOne(m_path, QStringLiteral("http://xn--bcher-kva.example/a%20b/?q=%25\t1"),
                      QStringLiteral("http://from.example/page\nwith\rbreaks and 100%"), when));
    QVERIFY(recordOne(m_path, QStringLiteral("http://xn--bcher-kva.example/a%20b/?q=%25\t1"),
                      QString(), when.addSecs(5)));
    const QList<Entry> entries = RefusedSites::load(m_path);
    QCOMPARE(entries.size(), 1);
    const Entry &entry = entries.first();
    QCOMPARE(entry.address, QStringLiteral("http://xn--bcher-kva.example/a%20b/?q=%25\t1"));
    QCOMPARE(entry.page, QStringLiteral("http://from.example/page\nwith\rbreaks and 100%"));
    QCOMPARE(entry.root, QStringLiteral("bücher.example/a b/"));
    QCOMPARE(entry.first, when);
    QCOMPARE(entry.last, when.addSecs(5));
    QCOMPARE(entry.count, 2);
    // One line per entry, whatever the texts hold.
    QCOMPARE(bytesOf(m_path).count('\n'), 2);
}

void tst_RefusedSites::damagedText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray header = "Wendora Explorer refused sites 1\n";
    const QByteArray line =
        "2026-03-01T09:00:00Z\t2026-03-01T09:00:00Z\t1\thttp://a.example/\t\ta.example/\n";
    QTest::newRow("another file") << QByteArray("[Settings]\nConfig File Path=/x\n");
    QTest::newRow("no first line") << line;
    QTest::newRow("last line cut short") << header + line.left(line.size() - 5);
    QTest::newRow("a field missing") << header + "2026-03-01T09:00:00Z\t1\thttp://a.example/\t\t\n";
    QTest::newRow("no time") << header + QByteArray(line).replace("2026-03-01T09:00:00Z\t2026",
                                                                  "yesterday\t2026");
    QTest::newRow("no count") << header + QByteArray(line).replace("\t1\t", "\tmany\t");
    QTest::newRow("count zero") << header + QByteArray(line).replace("\t1\t", "\t0\t");
    QTest::newRow("no address") << header + QByteArray(line).replace("http://a.example/", "");
    QTest::newRow("zero bytes inside") << header + QByteArray(40, '\0') + '\n';
}

void tst_RefusedSites::damagedText()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!RefusedSites::parse(bytes));
}

void tst_RefusedSites::damagedFileReportedOnceAndReplaced()
{
    const QByteArray garbage = "not a record of refused sites\n\x01\x02";
    writeBytes(m_path, garbage);

    const QString aside = recordOnDamage(m_path);
    QVERIFY2(aside.startsWith(m_path + QStringLiteral(".damaged-")), qPrintable(aside));
    QCOMPARE(bytesOf(aside), garbage);
    // The refusal that found the damage is the new record's first entry; the
    // next one reports nothing.
    QVERIFY(recordOne(m_path, QStringLiteral("http://b.example/y/"), QString(), kStart));
    QCOMPARE(summary(RefusedSites::load(m_path)),
             QStringLiteral("http://a.example/x/ x1, http://b.example/y/ x1"));
}

void tst_RefusedSites::damagedCopiesAreAllKept()
{
    writeBytes(m_path, "first damage\n");
    const QString first = recordOnDamage(m_path);
    writeBytes(m_path, "second damage\n");
    const QString second = recordOnDamage(m_path);
    writeBytes(m_path, "third damage\n");
    const QString third = recordOnDamage(m_path);

    QVERIFY(!first.isEmpty() && !second.isEmpty() && !third.isEmpty());
    QCOMPARE(bytesOf(first), QByteArray("first damage\n"));
    QCOMPARE(bytesOf(second), QByteArray("second damage\n"));
    QCOMPARE(bytesOf(third), QByteArray("third damage\n"));
    QCOMPARE(damagedCopies(m_path).size(), 3);
}

// Where the damaged record cannot be renamed (here its aside name is longer
// than a file name may be), it stays as it was and the report says so, once.
void tst_RefusedSites::damagedRecordThatCannotBeMovedIsLeftAlone()
{
    const QString path = m_dir->filePath(QString(245, u'r') + QStringLiteral(".txt"));
    const QByteArray garbage = "not a record\n";
    writeBytes(path, garbage);
    try {
        recordOne(path, QStringLiteral("http://a.example/x/"), QString(), kStart);
        QFAIL("The damaged record was not reported");
    } catch (const AppError &e) {
        QCOMPARE(e.number, ErrorNumber::InvalidFileFormat);
        QVERIFY2(e.description.contains(QStringLiteral("could not be kept aside")),
                 qPrintable(e.description));
        QVERIFY2(!e.description.contains(QStringLiteral("is kept as")), qPrintable(e.description));
    }
    QCOMPARE(bytesOf(path), garbage);
    QVERIFY(!recordOne(path, QStringLiteral("http://b.example/y/"), QString(), kStart));
    QCOMPARE(bytesOf(path), garbage);
    QVERIFY(RefusedSites::load(path).isEmpty());
}

void tst_RefusedSites::oversizedRecordIsDamaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray header = "Wendora Explorer refused sites 1\n";
    const auto line = [](const QByteArray &address) {
        return "2026-03-01T09:00:00Z\t2026-03-01T09:00:00Z\t1\t" + address + "\t\ta.example/\n";
    };
    QByteArray large = header;
    while (large.size() <= RefusedSites::FileLimit)
        large += line("http://a.example/" + QByteArray(100000, 'a'));
    QTest::newRow("larger than a record can be") << large;
    QByteArray many = header;
    for (int n = 0; n <= RefusedSites::Limit; ++n)
        many += line("http://s" + QByteArray::number(n) + ".example/");
    QTest::newRow("more entries than a record keeps") << many;
    const QByteArray shortLine = line("http://a.b/");
    QByteArray million = header;
    million.reserve(header.size() + 1000000 * shortLine.size());
    for (int n = 0; n < 1000000; ++n)
        million += shortLine;
    QTest::newRow("a million short lines") << million;
}

void tst_RefusedSites::oversizedRecordIsDamaged()
{
    QFETCH(QByteArray, bytes);
    writeBytes(m_path, bytes);
    const QString aside = recordOnDamage(m_path);
    QVERIFY(!aside.isEmpty());
    QCOMPARE(QFileInfo(aside).size(), qint64(bytes.size()));
    QCOMPARE(summary(RefusedSites::load(m_path)), QStringLiteral("http://a.example/x/ x1"));
}

void tst_RefusedSites::storedTextsAreCut_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("root");

    const QString kids = QStringLiteral("http://kids.example.org/");
    QTest::newRow("two million characters after the folder")
        << kids + QStringLiteral("games/?q=") + QString(2000000, u'a') << kids
        << "kids.example.org/games/";
    QTest::newRow("page of two million characters")
        << kids + QStringLiteral("games/") << kids + QString(2000000, u'b')
        << "kids.example.org/games/";
    QTest::newRow("root found before the cut")
        << kids + QString(1990, u'c') + QStringLiteral("/games/") << kids
        << QStringLiteral("kids.example.org/") + QString(1983, u'c');
}

void tst_RefusedSites::storedTextsAreCut()
{
    QFETCH(QString, address);
    QFETCH(QString, page);
    QFETCH(QString, root);
    QVERIFY(recordOne(m_path, address, page, kStart));
    QVERIFY(recordOne(m_path, address, page, kStart.addSecs(1)));
    const QList<Entry> entries = RefusedSites::load(m_path);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().count, 2);
    QCOMPARE(entries.first().address, address.left(RefusedSites::FieldLimit));
    QCOMPARE(entries.first().page, page.left(RefusedSites::FieldLimit));
    QCOMPARE(entries.first().root, root);
    QVERIFY(QFileInfo(m_path).size() < 3 * RefusedSites::FieldLimit + 200);
}

void tst_RefusedSites::readableByTheAccountOnly()
{
    // Even a record that an older program left readable to all.
    writeBytes(m_path, RefusedSites::format({}));
    QVERIFY(QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadOther | QFileDevice::ReadGroup));
    QVERIFY(recordOne(m_path, QStringLiteral("http://a.example/"), QString(), kStart));
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(m_path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0600u);
    QCOMPARE(::stat(QFile::encodeName(m_path + QStringLiteral(".lock")).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0077, 0u);
}

void tst_RefusedSites::recordsWebAddressesOnly()
{
    QList<RefusedSites::Refusal> refusals;
    for (const char *address : {"about:blank", "mailto:someone@example.org", "data:text/html,hi",
                                "javascript:void(0)", "file:///home/child/page.htm"})
        refusals.append(TestSupport::refusal(QString::fromLatin1(address), QString(), kStart));
    QCOMPARE(RefusedSites::record(m_path, refusals), 0);
    QVERIFY(!QFile::exists(m_path));
    refusals.append(TestSupport::refusal(QStringLiteral("https://a.example/x"), QString(), kStart));
    refusals.append(TestSupport::refusal(QStringLiteral("http://b.example/"), QString(), kStart));
    QCOMPARE(RefusedSites::record(m_path, refusals), 2);
    QCOMPARE(summary(RefusedSites::load(m_path)),
             QStringLiteral("https://a.example/x x1, http://b.example/ x1"));
}

void tst_RefusedSites::keepsNoPassword()
{
    QVERIFY(recordOne(m_path, QStringLiteral("http://kid:secret1@a.example/x/%C3%BC"),
                      QStringLiteral("http://kid:secret2@b.example/"), kStart));
    QVERIFY(!bytesOf(m_path).contains("secret"));
    const Entry entry = RefusedSites::load(m_path).first();
    // The rest as the browser handed it on.
    QCOMPARE(entry.address, QStringLiteral("http://kid@a.example/x/%C3%BC"));
    QCOMPARE(entry.root, QStringLiteral("a.example/x/"));
}

void tst_RefusedSites::twoProgramsAppendingLoseNothing()
{
    constexpr int each = 150;
    QProcess first;
    QProcess second;
    startChild(first,
               {QStringLiteral("append"), m_path, QStringLiteral("first"), QString::number(each)});
    startChild(second,
               {QStringLiteral("append"), m_path, QStringLiteral("second"), QString::number(each)});
    // And this program too, meanwhile.
    for (int n = 1; n <= 50; ++n) {
        recordOne(m_path, QStringLiteral("http://third.example/%1/").arg(n), QString(),
                  QDateTime::currentDateTimeUtc());
    }
    for (QProcess *child : {&first, &second}) {
        QVERIFY(child->waitForFinished(60000));
        QCOMPARE(child->exitCode(), 0);
        QCOMPARE(child->readAllStandardOutput().trimmed(), QByteArray("done"));
    }

    QSet<QString> addresses;
    for (const Entry &entry : RefusedSites::load(m_path)) {
        QCOMPARE(entry.count, 1);
        addresses.insert(entry.address);
    }
    QCOMPARE(addresses.size(), 2 * each + 50);
    for (const char *name : {"first", "second"}) {
        for (int n = 1; n <= each; ++n) {
            const QString address =
                QStringLiteral("http://%1.example/%2/").arg(QLatin1String(name)).arg(n);
            QVERIFY2(addresses.contains(address), qPrintable(address));
        }
    }
}

void tst_RefusedSites::killedWriterLeavesReadableRecord()
{
    QProcess writer;
    startChild(writer, {QStringLiteral("append-forever"), m_path, QStringLiteral("killed")});
    QVERIFY(writer.waitForReadyRead(30000));
    QCOMPARE(writer.readAllStandardOutput().trimmed(), QByteArray("ready"));
    writer.kill();
    QVERIFY(writer.waitForFinished());

    const QList<Entry> entries = RefusedSites::load(m_path);
    QVERIFY(entries.size() >= 50);
    QVERIFY(recordOne(m_path, QStringLiteral("http://after.example/"), QString(), kStart));
}

QTEST_GUILESS_MAIN(tst_RefusedSites)
#include "tst_refusedsites.moc"
