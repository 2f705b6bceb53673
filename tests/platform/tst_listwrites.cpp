// The supervisor's changes of a list this account may not write: handed to the
// list writer (a stand-in script here) with the key, and its answer taken as
// the change's outcome or failure.
#include "StandInListWriter.h"
#include "WindowTests.h"

#include "core/AppError.h"
#include "core/ConfigFile.h"
#include "core/ListWriterProtocol.h"
#include "core/SupervisorKey.h"
#include "core/WriteRefusal.h"
#include "platform/ListWrites.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QtTest>

using Outcome = basBrowser::FreeRecord::Outcome;

class tst_ListWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolate(); }
    void init();
    void cleanup();
    void aWritableListIsWrittenByThisAccount();
    void anUnwritableListGoesToTheWriter_data();
    void anUnwritableListGoesToTheWriter();
    void theWindowsKeepPaintingWhileTheWriterWorks();

private:
    QString file(const char *name) const { return m_folder->path() + u'/' + QLatin1String(name); }

    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
};

void tst_ListWrites::init()
{
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
}

void tst_ListWrites::cleanup()
{
    TestSupport::resetSeams();
    m_folder.reset();
}

void tst_ListWrites::aWritableListIsWrittenByThisAccount()
{
    const StandInListWriter writer(m_folder->path(), "0 written 0\n");
    SettingsFlags flags;
    flags.passwordToExit = 0;
    flags.disableDesktop = 1;

    ListWrites::apply(m_folder->configPath(), SupervisorKey::none(), ListChange::SetFlags{flags});

    QCOMPARE(ConfigFile::readRecord(m_folder->configPath(), 1).bytDisableDesktop, quint8(1));
    QVERIFY(!writer.wasAsked());
}

void tst_ListWrites::anUnwritableListGoesToTheWriter_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("number");      // 0: no failure
    QTest::addColumn<QString>("message"); // "refusal": this account's own refusal
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("record");

    QTest::newRow("written") << QByteArray("0 written 12\n") << 0 << QString() << int(Outcome::Free)
                             << 12;
    QTest::newRow("already listed")
        << QByteArray("0 duplicate 3\n") << 0 << QString() << int(Outcome::Duplicate) << 3;
    QTest::newRow("list full") << QByteArray("0 full\n") << 0 << QString() << int(Outcome::Full)
                               << 0;
    QTest::newRow("wrong password")
        << QByteArray("75 failed\nThe supervisor password does not open the list.\n") << 75
        << QStringLiteral("The supervisor password does not open the list.") << 0 << 0;
    QTest::newRow("list locked") << QByteArray("70 failed\nThe list of sites is in use.\n") << 70
                                 << QStringLiteral("The list of sites is in use.") << 0 << 0;
    // A list of another group: the writer may not help, and the account's own refusal stands.
    QTest::newRow("not the writer's")
        << QByteArray("75 refused\nnot its group\n") << 75 << QStringLiteral("refusal") << 0 << 0;
    QTest::newRow("no answer") << QByteArray() << 57
                               << QStringLiteral(
                                      "The list writer gave an answer that is not one: \"\"")
                               << 0 << 0;
    QTest::newRow("no writer") << QByteArray("none") << 75 << QStringLiteral("refusal") << 0 << 0;
}

void tst_ListWrites::anUnwritableListGoesToTheWriter()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, number);
    QFETCH(QString, message);
    QFETCH(int, result);
    QFETCH(int, record);
    const StandInListWriter writer(m_folder->path(), answer);
    if (answer == "none")
        ListWrites::setWriterPathForTesting(file("no-writer-here"));
    TestSupport::UnwritableFile locked(m_folder->configPath());
    if (!locked.ok())
        QSKIP("this file system cannot make a file unwritable");
    const QString refusal =
        WriteRefusal::forFile(m_folder->configPath()).value_or(QStringLiteral("no refusal"));
    const SupervisorKey key(QStringLiteral(" typed "));
    ConfigRecord favourite = ConfigRecord::blank();
    favourite.setSiteAddress(QStringLiteral("http://kids.example/"));

    try {
        const ListChange::Outcome outcome =
            ListWrites::apply(m_folder->configPath(), key, ListChange::AddSite{favourite});
        QCOMPARE(number, 0);
        QCOMPARE(int(outcome.result), result);
        QCOMPARE(outcome.record, record);
    } catch (const AppError &e) {
        QCOMPARE(e.number, number);
        QCOMPARE(e.description, message == u"refusal" ? refusal : message);
    }
    if (answer == "none")
        return;
    // The writer got the list's path, the key as typed and the change, and
    // nothing of this program's environment.
    const ListWriterProtocol::Request request = writer.request();
    QCOMPARE(request.path, m_folder->configPath());
    QCOMPARE(request.password, QStringLiteral(" typed "));
    QVERIFY(std::holds_alternative<ListChange::AddSite>(request.change));
    QCOMPARE(std::get<ListChange::AddSite>(request.change).favourite.toBytes(),
             favourite.toBytes());
    const QByteArray variables = writer.environment();
    QVERIFY2(!variables.contains("HOME=") && !variables.contains("QT_QPA_PLATFORM="),
             variables.constData());
}

// The program's wait step runs the event loop, which may see the writer end
// before the wait does: the answer is taken at once all the same, not after
// the longest wait.
void tst_ListWrites::theWindowsKeepPaintingWhileTheWriterWorks()
{
    const StandInListWriter writer(m_folder->path(), "0 written 7\n");
    TestSupport::UnwritableFile locked(m_folder->configPath());
    if (!locked.ok())
        QSKIP("this file system cannot make a file unwritable");
    int steps = 0;
    ConfigFile::setLockWaitStep([&steps](int milliseconds) {
        ++steps;
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    });

    const ListChange::Outcome outcome = ListWrites::apply(
        m_folder->configPath(), SupervisorKey::none(), ListChange::AddSite{ConfigRecord::blank()});

    QCOMPARE(outcome.record, 7);
    QVERIFY(steps > 0);
    // A writer that has ended is not waited for to the end of the longest
    // wait (30 s, 1,500 steps).
    QVERIFY2(steps < 500, qPrintable(QString::number(steps)));
}

QTEST_MAIN(tst_ListWrites)
#include "tst_listwrites.moc"
