// How long the filter takes to decide one navigation against a full list, and
// how long reading a full list takes: both run on every navigation or reload.
// Run: build/bench/bench_filter
#include "browser/AddressRules.h"
#include "core/ConfigFile.h"
#include "core/basBrowser.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace basBrowser;

class bench_Filter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        for (int i = 1; i <= ConfigFile::SiteRecordLimit; ++i)
            garrSiteAddress[i] = QStringLiteral("http://site%1.example.org/dir/page.htm").arg(i);
    }

    void refusedAddressAgainstAFullList()
    {
        const QString address = QStringLiteral("http://elsewhere.example.com/a/b/c.htm");
        QBENCHMARK
        {
            QString normalized = address;
            NormalizeAddress(normalized);
            QVERIFY(!IsAddressApproved(normalized, garrSiteAddress));
        }
    }

    void readingAFullList()
    {
        QTemporaryDir dir;
        gstrConfigPath = dir.filePath(QStringLiteral("config.dat"));
        CreateDefaultConfigFile();
        QBENCHMARK
        {
            ConfigFile::Handle file(gstrConfigPath, ConfigFile::Access::Read);
            LoadSiteArrays(file);
            file.close();
        }
    }
};

QTEST_GUILESS_MAIN(bench_Filter)
#include "bench_filter.moc"
