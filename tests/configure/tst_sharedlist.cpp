#include "TestSupport.h"

#include "configure/SiteList.h"
#include "core/ConfigFile.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// Two copies of the program on one config.dat: this one saves the whole list
// again and again, as the configuration screen does, while favourite_writer
// adds favourites one record at a time. Every record must always be whole:
// one writer's site under that writer's header, or an empty slot, never a mix.
class tst_SharedList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolateFiles(); }
    void savingWhileAnotherProgramAddsFavourites();

private:
    // The first record that is not whole, described (empty when all are), and
    // how many favourites the file holds.
    struct Check
    {
        QString broken;
        int favourites = 0;
    };
    Check check(const QString &path);
};

namespace {

const QString kFolder = QStringLiteral("/opt/wendora");

SiteList::Header savingHeader()
{
    SiteList::Header header;
    header.disableDesktop = 1;
    header.disableShortcuts = 1;
    header.subdomainRestriction = 1;
    header.passwordToExit = 1;
    header.password = QStringLiteral("save");
    return header;
}

// Save number g: eleven sites that name their row and the save, the rest empty.
QList<ConfigRecord> saveNumber(int g)
{
    QList<SiteList::Row> rows(199);
    for (int r = 1; r <= 11; ++r) {
        rows[r - 1] = {QStringLiteral("S%1-%2").arg(r).arg(g),
                       QStringLiteral("http://s%1-%2.example/").arg(r).arg(g),
                       QStringLiteral("s%1-%2.gif").arg(r).arg(g)};
    }
    return SiteList::RecordsToSave(rows, SiteList::SaveBuffer(savingHeader()), kFolder);
}

QByteArray favouriteHeader()
{
    ConfigRecord record = ConfigRecord::blank();
    record.setPassword(QStringLiteral("fav"));
    record.abytReserved2.fill('2');
    record.abytReserved3.fill('3');
    record.abytReserved4.fill('4');
    return record.toBytes().left(69);
}

} // namespace

tst_SharedList::Check tst_SharedList::check(const QString &path)
{
    Check result;
    static const QRegularExpression saved(QStringLiteral("^S(\\d+)-(\\d+)$"));
    static const QRegularExpression favourite(QStringLiteral("^F(\\d+)$"));
    const QByteArray savedHeader = SiteList::SaveBuffer(savingHeader()).toBytes().left(69);
    ConfigFile::Handle file(path, ConfigFile::Access::Read);
    for (int n = 1; n <= ConfigFile::SiteRecordLimit; ++n) {
        const ConfigRecord record = file.read(n);
        const QByteArray header = record.toBytes().left(69);
        const QString d = record.description();
        const QString a = record.siteAddress();
        const QString i = record.imageFile();
        const QRegularExpressionMatch s = saved.match(d);
        const QRegularExpressionMatch f = favourite.match(d);
        bool whole = false;
        if (d.isEmpty() && a.isEmpty() && i.isEmpty()) {
            whole = header == savedHeader;
        } else if (s.hasMatch()) {
            const QString id = s.captured(1) + u'-' + s.captured(2);
            whole = s.captured(1).toInt() == n && header == savedHeader &&
                    a == QStringLiteral("http://s%1.example/").arg(id) &&
                    i == QStringLiteral("s%1.gif").arg(id);
        } else if (f.hasMatch()) {
            ++result.favourites;
            whole = header == favouriteHeader() &&
                    a == QStringLiteral("http://f%1.example/").arg(f.captured(1)) &&
                    i == QStringLiteral("f%1.gif").arg(f.captured(1));
        }
        if (!whole && result.broken.isEmpty())
            result.broken = QStringLiteral("record %1: \"%2\" \"%3\" \"%4\"").arg(n).arg(d, a, i);
    }
    file.close();
    return result;
}

void tst_SharedList::savingWhileAnotherProgramAddsFavourites()
{
    TestSupport::ProgramFolder folder;
    const QString path = folder.configPath();
    SiteList::Write(path, saveNumber(0));

    QProcess other;
    other.start(QStringLiteral(FAVOURITE_WRITER), {path, QStringLiteral("1000")});
    QVERIFY(other.waitForReadyRead(10000));
    int favouritesSeen = 0;
    int saves = 0;
    while (other.state() != QProcess::NotRunning) {
        SiteList::Write(path, saveNumber(++saves));
        const Check running = check(path);
        QVERIFY2(running.broken.isEmpty(),
                 qPrintable(QStringLiteral("while running: ") + running.broken));
        favouritesSeen += running.favourites;
        other.waitForFinished(0);
    }
    QCOMPARE(other.exitStatus(), QProcess::NormalExit);
    QVERIFY2(other.exitCode() == 0, other.readAllStandardError().constData());
    const Check afterwards = check(path);
    QVERIFY2(afterwards.broken.isEmpty(),
             qPrintable(QStringLiteral("afterwards: ") + afterwards.broken));
    // The two really wrote at the same time: favourites came between saves.
    QVERIFY(favouritesSeen > 0);
    QCOMPARE(QFileInfo(path).size(), 199 * 302);
}

QTEST_GUILESS_MAIN(tst_SharedList)
#include "tst_sharedlist.moc"
