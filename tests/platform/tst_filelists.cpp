/*
 * Exercises the drive, folder and file lists of the pickers, one at a time and joined through
 * linkFileLists on a form named frmTest. initTestCase builds one fixed tree in a temporary folder
 * for all tests: pictures holds three subfolders (one hidden), files whose extensions differ in
 * case, a hidden file and a folder whose name ends in .gif. A lone DirList throws AppError when
 * setPath cannot open a folder. In the linked lists, a drive that cannot be opened is undone
 * silently, while a folder that vanished is reported once under a routine named after the form. In
 * both failure cases the lists keep their previous place.
 */
#include "WindowTests.h"

#include "core/AppError.h"
#include "platform/FileLists.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The drive, folder and file lists of the pickers, alone and tied together.
class tst_FileLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void drivesRootFirst();
    void driveOfAFolder();
    void folderListShowsParentsAndSubfolders();
    void highlightIsNotOpen();
    void folderThatCannotBeOpenedKeepsTheList();
    void filesMatchThePatternInAnyCase();
    void highlightingAFileWithTheKeys();
    void linkedListsFollowTheDriveAndTheFolder();
    void unreadableDriveGoesBackSilently();
    void vanishedFolderIsReportedOnce();

private:
    // Holds the tree for the whole run. As a member it is deleted together with the test object.
    QTemporaryDir m_dir;
    QString m_root;
};

namespace {

// Creates an empty file, or truncates an existing one. QVERIFY here returns only from touch, so a
// failed open marks the test failed while initTestCase carries on.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// A form named frmTest with the three lists, tied together.
struct LinkedLists
{
    LinkedLists()
    {
        form.setObjectName(QStringLiteral("frmTest"));
        // form is declared before the lists, so it already exists when the member initialisers
        // create them as its children. linkFileLists therefore receives live pointers, and the
        // form deletes the lists with itself.
        linkFileLists(&form, drives, dirs, files);
    }
    QWidget form;
    DriveList *drives = new DriveList(&form);
    DirList *dirs = new DirList(&form);
    FileList *files = new FileList(&form);
};

// Row texts from top to bottom, so a whole list can be compared in one QCOMPARE.
QStringList texts(const QListWidget &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

} // namespace

void tst_FileLists::initTestCase()
{
    TestSupport::isolate();
    m_root = m_dir.path();
    QDir(m_root).mkpath(QStringLiteral("pictures/animals"));
    QDir(m_root).mkpath(QStringLiteral("pictures/Boats"));
    QDir(m_root).mkpath(QStringLiteral("pictures/.hidden"));
    for (const char *name : {"b.gif", "A.JPG", "c.Gif", "d.png", "notes.txt", ".secret.gif"})
        touch(m_root + QStringLiteral("/pictures/") + QString::fromLatin1(name));
    // folder.gif is a folder, so the file list must leave it out despite matching *.gif. .hidden
    // and .secret.gif check that hidden entries stay out of both lists.
    QDir(m_root).mkpath(QStringLiteral("pictures/folder.gif"));
}

void tst_FileLists::init() {}

void tst_FileLists::cleanup()
{
    TestSupport::resetSeams();
}

void tst_FileLists::drivesRootFirst()
{
    // Whatever the host has mounted, / must come first and appear exactly once.
    const QStringList drives = DriveList::mountedDrives();
    QVERIFY(!drives.isEmpty());
    QCOMPARE(drives.first(), QStringLiteral("/"));
    QCOMPARE(drives.count(QStringLiteral("/")), 1);
}

void tst_FileLists::driveOfAFolder()
{
    DriveList drives;
    drives.setDrives(
        {QStringLiteral("/"), QStringLiteral("/media/stick"), QStringLiteral("/media/stick2")});
    // setDriveOf picks the longest drive that is a whole-component prefix of the path:
    // /media/stick2/photos belongs to /media/stick2, not /media/stick.
    drives.setDriveOf(QStringLiteral("/media/stick2/photos"));
    QCOMPARE(drives.Drive(), QStringLiteral("/media/stick2"));
    drives.setDriveOf(QStringLiteral("/media/stick"));
    QCOMPARE(drives.Drive(), QStringLiteral("/media/stick"));
    // /media/stick is not a component prefix of /media/sticky/x, so only / is left.
    drives.setDriveOf(QStringLiteral("/media/sticky/x"));
    QCOMPARE(drives.Drive(), QStringLiteral("/"));
}

void tst_FileLists::folderListShowsParentsAndSubfolders()
{
    DirList dirs;
    QSignalSpy changed(&dirs, &DirList::Change);
    // The trailing slash is dropped from Path, and exactly one Change is emitted for the move.
    dirs.setPath(m_root + QStringLiteral("/pictures/"));
    QCOMPARE(dirs.Path(), m_root + QStringLiteral("/pictures"));
    QCOMPARE(changed.size(), 1);
    // The tree starts at / and shows each parent down to the opened folder, which becomes the
    // current item.
    QCOMPARE(dirs.topLevelItem(0)->text(0), QStringLiteral("/"));
    QTreeWidgetItem *open = dirs.currentItem();
    QCOMPARE(open->text(0), QStringLiteral("pictures"));
    // Subfolders by name in any case; hidden ones are not listed.
    QCOMPARE(open->childCount(), 3);
    QCOMPARE(open->child(0)->text(0), QStringLiteral("animals"));
    QCOMPARE(open->child(1)->text(0), QStringLiteral("Boats"));
    QCOMPARE(open->child(2)->text(0), QStringLiteral("folder.gif"));
    // highlighted is the folder of the current item, right after setPath the opened one.
    QCOMPARE(dirs.highlighted(), m_root + QStringLiteral("/pictures"));
    dirs.setPath(QStringLiteral("/"));
    QCOMPARE(dirs.Path(), QStringLiteral("/"));
}

void tst_FileLists::highlightIsNotOpen()
{
    DirList dirs;
    dirs.setPath(m_root + QStringLiteral("/pictures"));
    QSignalSpy changed(&dirs, &DirList::Change);
    QSignalSpy open(&dirs, &DirList::OpenRequest);
    QTreeWidgetItem *animals = dirs.currentItem()->child(0);
    dirs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dirs));
    // A single click only moves the highlight; Path and the Change count stay as they were.
    QTest::mouseClick(dirs.viewport(), Qt::LeftButton, {}, dirs.visualItemRect(animals).center());
    QCOMPARE(dirs.highlighted(), m_root + QStringLiteral("/pictures/animals"));
    QCOMPARE(dirs.Path(), m_root + QStringLiteral("/pictures"));
    QCOMPARE(changed.size(), 0);
    // Return and a double click each emit OpenRequest but do not open the folder themselves, which
    // is why Change stays at zero.
    QTest::keyClick(&dirs, Qt::Key_Return);
    QCOMPARE(open.size(), 1);
    QTest::mouseDClick(dirs.viewport(), Qt::LeftButton, {}, dirs.visualItemRect(animals).center());
    QCOMPARE(open.size(), 2);
    QCOMPARE(changed.size(), 0);
}

void tst_FileLists::folderThatCannotBeOpenedKeepsTheList()
{
    DirList dirs;
    dirs.setPath(m_root + QStringLiteral("/pictures"));
    // Boats is highlighted first, so the checks below show that the failed setPath put the
    // highlight back on the opened folder and kept its children.
    dirs.setCurrentItem(dirs.currentItem()->child(1));
    try {
        dirs.setPath(m_root + QStringLiteral("/pictures/gone"));
        QFAIL("a missing folder was opened");
    } catch (const AppError &e) {
        // A missing folder raises AppError with number 76 and leaves Path unchanged.
        QCOMPARE(e.number, 76);
    }
    QCOMPARE(dirs.Path(), m_root + QStringLiteral("/pictures"));
    QCOMPARE(dirs.highlighted(), m_root + QStringLiteral("/pictures"));
    QCOMPARE(dirs.currentItem()->childCount(), 3);
}

void tst_FileLists::filesMatchThePatternInAnyCase()
{
    FileList files;
    // Patterns are separated by ';' and match in any case. The result is sorted by name ignoring
    // case, so A.JPG comes before b.gif, while d.png and the folder.gif folder are left out.
    files.setPattern(QStringLiteral("*.gif;*.jpg"));
    files.setPath(m_root + QStringLiteral("/pictures"));
    QCOMPARE(texts(files), QStringList({QStringLiteral("A.JPG"), QStringLiteral("b.gif"),
                                        QStringLiteral("c.Gif")}));
    // No file is highlighted after loading, so FileName is empty.
    QCOMPARE(files.FileName(), QString());
    // A new pattern refilters the current folder without another setPath.
    files.setPattern(QStringLiteral("*.txt"));
    QCOMPARE(texts(files), QStringList({QStringLiteral("notes.txt")}));
}

void tst_FileLists::highlightingAFileWithTheKeys()
{
    FileList files;
    files.setPattern(QStringLiteral("*.gif;*.jpg"));
    files.setPath(m_root + QStringLiteral("/pictures"));
    files.show();
    QVERIFY(QTest::qWaitForWindowExposed(&files));
    QSignalSpy clicked(&files, &FileList::Click);
    // Click fires both for a row set from code and for one reached with the arrow keys. Down from
    // row 0, A.JPG, lands on b.gif.
    files.setCurrentRow(0);
    QCOMPARE(clicked.size(), 1);
    QTest::keyClick(&files, Qt::Key_Down);
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(files.FileName(), QStringLiteral("b.gif"));
}

void tst_FileLists::linkedListsFollowTheDriveAndTheFolder()
{
    LinkedLists lists;
    DriveList *drives = lists.drives;
    DirList *dirs = lists.dirs;
    FileList *files = lists.files;
    files->setPattern(QStringLiteral("*.gif"));
    // m_root is listed as a drive, so the drive list can resolve pictures to it.
    drives->setDrives({QStringLiteral("/"), m_root});

    dirs->setPath(m_root + QStringLiteral("/pictures"));
    QCOMPARE(files->Path(), m_root + QStringLiteral("/pictures"));
    QCOMPARE(texts(*files), QStringList({QStringLiteral("b.gif"), QStringLiteral("c.Gif")}));
    QCOMPARE(drives->Drive(), m_root);

    // setCurrentIndex alone emits no activated, so the signal is emitted by hand as a user's pick
    // would. The folder and file lists then move to the root of the chosen drive.
    drives->setCurrentIndex(0);
    emit drives->activated(0);
    QCOMPARE(dirs->Path(), QStringLiteral("/"));
    QCOMPARE(files->Path(), QStringLiteral("/"));
}

void tst_FileLists::unreadableDriveGoesBackSilently()
{
    TestSupport::ReportSpy reports;
    LinkedLists lists;
    DriveList *drives = lists.drives;
    DirList *dirs = lists.dirs;
    // A drive without a disk: its root cannot be opened.
    drives->setDrives({QStringLiteral("/"), m_root, m_root + QStringLiteral("/no-disk")});
    dirs->setPath(m_root + QStringLiteral("/pictures"));

    drives->setCurrentIndex(2);
    emit drives->activated(2);
    // The drive list returns to m_root and the folder stays put, with neither a report nor a
    // message box.
    QCOMPARE(drives->Drive(), m_root);
    QCOMPARE(dirs->Path(), m_root + QStringLiteral("/pictures"));
    QVERIFY(reports.reports.isEmpty());
    QVERIFY(MsgBox::shown().isEmpty());
}

void tst_FileLists::vanishedFolderIsReportedOnce()
{
    TestSupport::ReportSpy reports;
    // soon-gone is created before the lists read the folder and removed afterwards. The tree
    // therefore still shows it as the fourth child, after animals, Boats and folder.gif, though it
    // no longer exists.
    QDir(m_root).mkpath(QStringLiteral("pictures/soon-gone"));
    LinkedLists lists;
    DirList *dirs = lists.dirs;
    FileList *files = lists.files;
    dirs->setPath(m_root + QStringLiteral("/pictures"));
    QVERIFY(QDir(m_root + QStringLiteral("/pictures/soon-gone")).removeRecursively());

    QTreeWidgetItem *gone = dirs->currentItem()->child(3);
    QCOMPARE(gone->text(0), QStringLiteral("soon-gone"));
    dirs->setCurrentItem(gone);
    // Emitting OpenRequest stands in for a double click. The failure is reported once, as
    // frmTest.dirList_DblClick with number 76.
    emit dirs->OpenRequest();
    QCOMPARE(reports.reports.size(), 1);
    QCOMPARE(reports.reports[0].routine(), QStringLiteral("frmTest.dirList_DblClick"));
    QCOMPARE(reports.reports[0].number(), 76);
    // The list stays on its folder and usable: leaving it opens nothing more.
    emit dirs->LostFocus();
    QCOMPARE(reports.reports.size(), 1);
    QCOMPARE(dirs->Path(), m_root + QStringLiteral("/pictures"));
    QCOMPARE(files->Path(), m_root + QStringLiteral("/pictures"));
    // After animals is highlighted, losing focus opens it, so the earlier failure did not stop
    // leaving the list from opening the highlighted folder.
    dirs->setCurrentItem(dirs->currentItem()->child(0));
    emit dirs->LostFocus();
    QCOMPARE(dirs->Path(), m_root + QStringLiteral("/pictures/animals"));
    QCOMPARE(reports.reports.size(), 1);
}

QTEST_MAIN(tst_FileLists)
#include "tst_filelists.moc"
