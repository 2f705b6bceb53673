/*
 * Tests WriteRefusal, which explains to a supervisor why this account cannot write the list.
 * describe builds the message from the path, this account and the file's owner, choosing one
 * wording when another account owns the file and another when even the owner is blocked. forFile
 * returns such a message only when permissions refuse the write, and nothing for a writable file,
 * a missing file or a missing folder. Opening the list for Update or ReadWrite through
 * ConfigFile::Handle must throw PathFileAccess with forFile's message, while opening it for Read
 * still works.
 */
#include "TestSupport.h"

#include "core/AppError.h"
#include "core/ConfigFile.h"
#include "core/WriteRefusal.h"

#include <QFile>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

// What a supervisor reads when the list's permissions keep this account from
// writing it: the file, this account, the one that may, and where to read on.
class tst_WriteRefusal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // This runs once before every other test, so the test folders stay apart from the account's
    // real files.
    void initTestCase() { TestSupport::isolateFiles(); }
    void describe_data();
    void describe();
    void onlyPermissionsAreRefusals_data();
    void onlyPermissionsAreRefusals();
    void openingForWritingReportsTheRefusal_data();
    void openingForWritingReportsTheRefusal();
};

// describe appends the same advice sentence to each wording, so rows hold only the first part.
void tst_WriteRefusal::describe_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("says");
    QTest::newRow("another account owns it")
        << "child"
        << "alice"
        << "This account (child) may not change the list of sites /srv/w/config.dat: only the "
           "account alice, its owner, may.";
    QTest::newRow("root owns it")
        << "alice"
        << "root"
        << "This account (alice) may not change the list of sites /srv/w/config.dat: only the "
           "account root, its owner, may.";
    // When the account is the owner, the message blames the permissions instead of naming another
    // account.
    QTest::newRow("its owner may not write it either")
        << "alice"
        << "alice"
        << "The list of sites /srv/w/config.dat may not be changed: its permissions keep even "
           "its owner, this account (alice), from writing it.";
}

void tst_WriteRefusal::describe()
{
    QFETCH(QString, account);
    QFETCH(QString, owner);
    QFETCH(QString, says);
    QCOMPARE(WriteRefusal::describe(QStringLiteral("/srv/w/config.dat"), account, owner),
             says + QStringLiteral(" The list was not changed. How to give it to the "
                                   "supervisor's account: see \"Setting it up for a child\" in "
                                   "the README."));
}

// Each row names a case, and the test builds the matching file for it.
void tst_WriteRefusal::onlyPermissionsAreRefusals_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("refused");
    QTest::newRow("writable") << "writable" << false;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("in a missing folder") << "no-folder" << false;
    QTest::newRow("unwritable") << "unwritable" << true;
}

void tst_WriteRefusal::onlyPermissionsAreRefusals()
{
    QFETCH(QString, file);
    QFETCH(bool, refused);
    TestSupport::ProgramFolder folder;
    QString path = folder.configPath();
    std::unique_ptr<TestSupport::UnwritableFile> locked;
    if (file == u"missing") {
        QVERIFY(QFile::remove(path));
    } else if (file == u"no-folder") {
        // A path in a folder that does not exist is not a refusal.
        path = folder.path() + QStringLiteral("/gone/config.dat");
    } else if (file == u"unwritable") {
        // It is held until the test ends; when ok() is false the file system could not remove
        // write permission, so the row is skipped instead of failing.
        locked = std::make_unique<TestSupport::UnwritableFile>(path);
        if (!locked->ok())
            QSKIP("this file system cannot make a file unwritable");
    }

    const std::optional<QString> refusal = WriteRefusal::forFile(path);
    QCOMPARE(refusal.has_value(), refused);
    if (refused) {
        // The expected account is the effective user's name, the one whose rights decide the
        // write.
        const QString account = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
        QCOMPARE(*refusal, WriteRefusal::describe(path, account, QFileInfo(path).owner()));
    }
}

void tst_WriteRefusal::openingForWritingReportsTheRefusal_data()
{
    QTest::addColumn<int>("access");
    // The enum travels as an int, so the data column needs only a built-in metatype.
    QTest::newRow("update") << int(ConfigFile::Access::Update);
    QTest::newRow("read and write") << int(ConfigFile::Access::ReadWrite);
}

// Every writer of the list opens it through the file layer, so each one's
// report carries the refusal; reading stays possible.
void tst_WriteRefusal::openingForWritingReportsTheRefusal()
{
    QFETCH(int, access);
    TestSupport::ProgramFolder folder;
    const QString path = folder.configPath();
    TestSupport::UnwritableFile locked(path);
    if (!locked.ok())
        QSKIP("this file system cannot make a file unwritable");

    try {
        // Construction must throw; reaching QFAIL means an unwritable list was opened for writing.
        ConfigFile::Handle file(path, ConfigFile::Access(access));
        QFAIL("an unwritable list opened for writing");
    } catch (const AppError &e) {
        QCOMPARE(e.number, ErrorNumber::PathFileAccess);
        // value_or makes the comparison fail visibly if forFile found no refusal.
        QCOMPARE(e.description, WriteRefusal::forFile(path).value_or(QString()));
    }
    // Reading record 1 must still succeed and give a full-sized record.
    ConfigFile::Handle reader(path, ConfigFile::Access::Read);
    QCOMPARE(reader.read(1).toBytes().size(), ConfigRecord::Size);
}

QTEST_GUILESS_MAIN(tst_WriteRefusal)
#include "tst_writerefusal.moc"
