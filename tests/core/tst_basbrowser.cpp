/*
 * Checks two path helpers of basBrowser on their own. StripTrailingBackslash gets a path and its
 * expected result per row. IsUsableConfigPath is judged against files created for each row in a
 * fresh QTemporaryDir, removed with it when the row ends. Each test function reads its row from
 * the matching _data function through QFETCH, and QTEST_GUILESS_MAIN runs them without a GUI
 * application.
 */
#include "TestSupport.h"

#include "core/basBrowser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace basBrowser;

// The path rules of the core module.
class tst_basBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stripTrailingBackslash_data();
    void stripTrailingBackslash();
    void usableConfigPath_data();
    void usableConfigPath();
};

void tst_basBrowser::stripTrailingBackslash_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("stripped");
    // Exactly one trailing '/' is removed, so the root path becomes empty and the double separator
    // keeps one.
    QTest::newRow("root") << "/"
                          << "";
    QTest::newRow("no separator at end") << "/opt/wendora"
                                         << "/opt/wendora";
    QTest::newRow("one at end") << "/opt/wendora/"
                                << "/opt/wendora";
    QTest::newRow("only the last of two") << "/opt/wendora//"
                                          << "/opt/wendora/";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_basBrowser::stripTrailingBackslash()
{
    QFETCH(QString, path);
    QFETCH(QString, stripped);
    QCOMPARE(StripTrailingBackslash(path), stripped);
}

void tst_basBrowser::usableConfigPath_data()
{
    QTest::addColumn<QString>("file");   // created inside a temporary folder; empty: none
    QTest::addColumn<QString>("tested"); // path tested, relative to that folder
    QTest::addColumn<bool>("usable");
    // A matching name is accepted whatever its case; other names, hidden files and folders are
    // refused.
    QTest::newRow("config.dat") << "config.dat"
                                << "config.dat" << true;
    QTest::newRow("upper case") << "CONFIG.DAT"
                                << "CONFIG.DAT" << true;
    QTest::newRow("inside config.dat.old") << "config.dat.old/list"
                                           << "config.dat.old/list" << true;
    QTest::newRow("other name") << "sites.dat"
                                << "sites.dat" << false;
    QTest::newRow("missing") << ""
                             << "config.dat" << false;
    // Creating config.dat/x makes config.dat a folder, and that folder is what is tested.
    QTest::newRow("a folder") << "config.dat/x"
                              << "config.dat" << false;
    QTest::newRow("hidden") << ".hidden/.config.dat"
                            << ".hidden/.config.dat" << false;
    // RELATIVE stands for the bare name config.dat, tested without the temporary folder in front
    // of it.
    QTest::newRow("no folder part") << "config.dat"
                                    << "RELATIVE" << false;
}

void tst_basBrowser::usableConfigPath()
{
    QFETCH(QString, file);
    QFETCH(QString, tested);
    QFETCH(bool, usable);
    QTemporaryDir dir;
    if (!file.isEmpty()) {
        const QString path = dir.filePath(file);
        // Creates the folder part first, then an empty file by opening it for writing.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString path =
        tested == u"RELATIVE" ? QStringLiteral("config.dat") : dir.filePath(tested);
    QCOMPARE(IsUsableConfigPath(path), usable);
}

QTEST_GUILESS_MAIN(tst_basBrowser)
#include "tst_basbrowser.moc"
