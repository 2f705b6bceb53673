// The limit on a page's boxes, driven by a clock of the test's own.
#include "platform/PageBoxLimit.h"

#include <QtTest>

class tst_PageBoxLimit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void steps_data();
    void steps();
    void closingWithoutABoxChangesNothing();
    void aBoxOutlivingItsLimitClosesNothing();
};

// Steps apart by "; ": "open <ms> <page> yes|no" (whether a box may open at that
// time) or "close <ms>".
void tst_PageBoxLimit::steps_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("a page's first box") << QStringLiteral("open 0 1 yes");
    QTest::newRow("one at a time, whatever the page")
        << QStringLiteral("open 0 1 yes; open 10 1 no; open 20 2 no; close 30; open 40 1 yes");
    QTest::newRow("the second close together is the last, for good")
        << QStringLiteral("open 0 1 yes; close 1000; open 5000 1 yes; close 6000; "
                          "open 7000 1 no; open 600000 1 no");
    QTest::newRow("ten seconds after closing is still close together")
        << QStringLiteral("open 0 1 yes; close 1000; open 11000 1 yes; close 11000; "
                          "open 90000 1 no");
    QTest::newRow("further apart, boxes go on")
        << QStringLiteral("open 0 1 yes; close 1000; open 11001 1 yes; close 12000; "
                          "open 22001 1 yes; close 23000; open 23500 1 yes; close 24000; "
                          "open 60000 1 no");
    QTest::newRow("measured from the closing, not the opening")
        << QStringLiteral("open 0 1 yes; close 60000; open 61000 1 yes; close 62000; "
                          "open 200000 1 no");
    QTest::newRow("another page starts afresh")
        << QStringLiteral("open 0 1 yes; close 10; open 20 1 yes; close 30; open 40 1 no; "
                          "open 50 2 yes; close 60; open 70 2 yes; close 80; open 90 2 no");
    QTest::newRow("a box still open when the page changes holds the next back")
        << QStringLiteral("open 0 1 yes; open 10 2 no; close 20; open 30 2 yes");
}

void tst_PageBoxLimit::steps()
{
    QFETCH(QString, steps);
    qint64 now = 0;
    PageBoxLimit limit([&now] { return now; });
    PageBoxLimit::Box shown; // the box on show, if any
    for (const QString &step : steps.split(QStringLiteral("; "))) {
        const QStringList parts = step.split(u' ');
        now = parts.at(1).toLongLong();
        if (parts.at(0) == u"close") {
            shown = {};
            continue;
        }
        const bool expected = parts.at(3) == u"yes";
        PageBoxLimit::Box box = limit.open(parts.at(2).toULongLong());
        QVERIFY2(bool(box) == expected, qPrintable(step));
        if (box)
            shown = std::move(box);
    }
}

void tst_PageBoxLimit::closingWithoutABoxChangesNothing()
{
    qint64 now = 0;
    PageBoxLimit limit([&now] { return now; });
    {
        PageBoxLimit::Box none; // nothing was open: no closing time to count from
    }
    now = 100;
    PageBoxLimit::Box box = limit.open(1);
    QVERIFY(box);
    PageBoxLimit::Box moved = std::move(box);
    QVERIFY(!box);
    moved = {}; // closed at 100
    now = 20000;
    box = {};   // the moved-from guard must not move the closing time on
    moved = {}; // nor a second close of the same box
    now = 25000;
    box = limit.open(1); // 24.9 s after the real closing: not close together
    QVERIFY(box);
    box = {};
    now = 26000;
    box = limit.open(1);
    QVERIFY(box);
    box = {};
    QVERIFY(!limit.open(1));
}

// The window that owns the limit may go while its box runs an event loop of
// its own; the box then closes without touching it.
void tst_PageBoxLimit::aBoxOutlivingItsLimitClosesNothing()
{
    qint64 now = 0;
    auto limit = std::make_unique<PageBoxLimit>([&now] { return now; });
    PageBoxLimit::Box box = limit->open(1);
    QVERIFY(box);
    limit.reset();
    QVERIFY(!box);
    box = {};
}

QTEST_APPLESS_MAIN(tst_PageBoxLimit)
#include "tst_pageboxlimit.moc"
