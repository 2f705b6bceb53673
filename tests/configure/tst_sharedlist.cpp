#include "TestSupport.h"
#include "sharedlist_records.h"

#include <QProcess>
#include <QtTest>

// Three copies of the program on one config.dat: this one saves the whole list
// again and again, as the configuration screen does, while favourite_writer
// adds favourites one record at a time and list_reader reads the whole list as
// the screen opens it. Every record must always be whole (one writer's site
// under that writer's header, or an empty slot, never a mix), and a reader of
// the whole list sees the sites of one save, never part of one and part of the
// next: a save is written under one lock.
class tst_SharedList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolateFiles(); }
    void savingWhileOthersAddFavouritesAndRead();
};

void tst_SharedList::savingWhileOthersAddFavouritesAndRead()
{
    TestSupport::ProgramFolder folder;
    const QString path = folder.configPath();
    TestSupport::saveList(path, SharedList::saveNumber(0));

    QProcess reader;
    reader.start(QStringLiteral(LIST_READER), {path});
    QVERIFY(reader.waitForReadyRead(10000));
    reader.readAll(); // "started"
    QProcess writer;
    writer.start(QStringLiteral(FAVOURITE_WRITER), {path, QStringLiteral("20000")});
    QVERIFY(writer.waitForReadyRead(10000));

    int favouritesSeen = 0;
    int saves = 0;
    // On while the favourites come, and long enough for the reader to meet many saves.
    while (writer.state() != QProcess::NotRunning || saves < 500) {
        TestSupport::saveList(path, SharedList::saveNumber(++saves));
        QThread::msleep(1); // the others' turn
        ConfigFile::Handle file(path, ConfigFile::Access::Read);
        const SharedList::Check running =
            SharedList::check(file.readRange(1, ConfigFile::SiteRecordLimit));
        file.close();
        QVERIFY2(running.broken.isEmpty(),
                 qPrintable(QStringLiteral("while running: ") + running.broken));
        favouritesSeen += running.favourites;
        writer.waitForFinished(0);
        if (reader.state() == QProcess::NotRunning)
            break;
    }
    reader.closeWriteChannel();
    QVERIFY(reader.waitForFinished(10000));
    const QString readerSays = QString::fromLocal8Bit(reader.readAll()).trimmed();
    QVERIFY2(reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0,
             qPrintable(QStringLiteral("the reader saw: ") + readerSays));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());

    const SharedList::Check afterwards =
        SharedList::check(ConfigFile::Handle(path, ConfigFile::Access::Read)
                              .readRange(1, ConfigFile::SiteRecordLimit));
    QVERIFY2(afterwards.broken.isEmpty(),
             qPrintable(QStringLiteral("afterwards: ") + afterwards.broken));
    // The three really worked at the same time: favourites came between saves,
    // and the reader saw many saves.
    QVERIFY(favouritesSeen > 0);
    const int savesRead = readerSays.section(u',', 1).trimmed().section(u' ', 0, 0).toInt();
    QVERIFY2(savesRead >= 20, qPrintable(readerSays));
    QCOMPARE(QFileInfo(path).size(), 199 * 302);
}

QTEST_GUILESS_MAIN(tst_SharedList)
#include "tst_sharedlist.moc"
