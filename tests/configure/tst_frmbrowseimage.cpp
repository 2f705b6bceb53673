/*
 * Exercises the picture picker, which writes the chosen file's full path into column 3 of a grid's
 * current row. init builds a fresh program folder, adds test pictures and other files to its
 * images folder, and puts a 200-row, 4-column grid on cell 5,1; openPicker then creates the picker
 * over that grid. The highlight and doubleClick helpers drive the file list with real mouse events
 * so the picker's own handlers run. The choosing test replays scripted step lists to show which
 * actions change the grid and which leave it alone.
 */
#include "ConfigureFixture.h"

#include "configure/frmBrowseImage.h"
#include "core/Twips.h"
#include "core/basBrowser.h"
#include "platform/FileLists.h"
#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace basBrowser;

// The picture picker over a grid whose current cell is row 5, column 1. The
// images folder holds the program's pictures and, for these tests, a small
// and a large JPEG, a damaged GIF and files of other kinds.
class tst_frmBrowseImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensInTheImagesFolder();
    void previewTakesThePicturesOwnSize_data();
    void previewTakesThePicturesOwnSize();
    void damagedPictureShowsNoPreviewAndNoDialog();
    void choosing_data();
    void choosing();
    void rootFolderGetsOneSeparator();
    void escapeIsNotCancel();
    void missingImagesFolderOpensInTheCurrentFolder();

private:
    // The images folder inside the program folder; only valid while m_folder exists.
    QString images() const { return m_folder->path() + QStringLiteral("/images"); }
    void openPicker();
    void highlight(const QString &file);
    void doubleClick(const QString &file);

    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    // Owned here so it outlives each picker and can still be inspected after the picker unloads.
    std::unique_ptr<FlexGrid> m_grid;
    QPointer<frmBrowseImage> m_picker;
};

void tst_frmBrowseImage::initTestCase()
{
    TestSupport::isolate();
}

void tst_frmBrowseImage::init()
{
    TestSupport::resetState();
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    // A 20 by 10 picture: its preview box should become 22 by 12.
    QImage small(20, 10, QImage::Format_RGB32);
    small.fill(Qt::red);
    QVERIFY(small.save(images() + QStringLiteral("/small.jpg"), "JPG"));
    QImage large(400, 300, QImage::Format_RGB32);
    large.fill(Qt::blue);
    // The name and extension are in upper case, to show that both the *.jpg pattern and the
    // preview accept it.
    QVERIFY(large.save(images() + QStringLiteral("/LARGE.JPG"), "JPG"));
    for (const char *name : {"broken.gif", "notes.txt", "picture.png"}) {
        QFile file(images() + u'/' + QString::fromLatin1(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The same few bytes go into all three files. broken.gif is listed but cannot be decoded,
        // while notes.txt and picture.png must be left out by the pattern.
        file.write("GIF89a but nothing after it");
    }
    m_grid = std::make_unique<FlexGrid>();
    m_grid->setCols(4);
    m_grid->setRows(200);
    // Row 5, column 1 is the current cell the picker starts from; a choice is expected in column 3
    // of that row.
    m_grid->setRow(5);
    m_grid->setCol(1);
}

void tst_frmBrowseImage::cleanup()
{
    TestSupport::deleteWindows();
    m_grid.reset();
    m_folder.reset();
    TestSupport::resetSeams();
}

void tst_frmBrowseImage::openPicker()
{
    m_picker = new frmBrowseImage(*m_grid);
    m_picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_picker));
    m_picker->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_picker));
}

void tst_frmBrowseImage::highlight(const QString &file)
{
    const QList<QListWidgetItem *> items = m_picker->filList->findItems(file, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    QTest::mouseClick(m_picker->filList->viewport(), Qt::LeftButton, {},
                      m_picker->filList->visualItemRect(items.first()).center());
    // Confirms the click really highlighted the file, so a later OK acts on this name.
    QCOMPARE(m_picker->filList->FileName(), file);
}

void tst_frmBrowseImage::doubleClick(const QString &file)
{
    // Highlights first, so the double-click lands on the current item as two real clicks would.
    highlight(file);
    const QList<QListWidgetItem *> items = m_picker->filList->findItems(file, Qt::MatchExactly);
    QTest::mouseDClick(m_picker->filList->viewport(), Qt::LeftButton, {},
                       m_picker->filList->visualItemRect(items.first()).center());
}

void tst_frmBrowseImage::opensInTheImagesFolder()
{
    openPicker();
    QCOMPARE(m_picker->objectName(), QStringLiteral("frmBrowseImage"));
    QCOMPARE(m_picker->windowTitle(), QStringLiteral("Find File"));
    QCOMPARE(m_picker->size(), QSize(twipsToPixels(9315), twipsToPixels(5400)));
    QVERIFY(m_picker->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(m_picker->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(m_picker->Label1->text(),
             QStringLiteral("Please locate and hilight an image file, then click OK"));
    QCOMPARE(m_picker->filList->geometry(), twipsRect(3240, 600, 3255, 4575));
    QCOMPARE(m_picker->cmdSelect->geometry(), twipsRect(6720, 240, 1215, 375));
    QVERIFY(m_picker->cmdSelect->isDefault());
    QVERIFY(m_picker->cmdSelect->hasFocus());
    // Opening chooses nothing; only OK or a double-click does.
    QVERIFY(m_picker->selectedImage().isEmpty());

    // Both lists start in the images folder of the program folder.
    QCOMPARE(m_picker->dirList->Path(), images());
    QCOMPARE(m_picker->filList->Path(), images());
    QCOMPARE(m_picker->filList->Pattern(), QStringLiteral("*.gif;*.jpg"));
    QStringList listed;
    for (int i = 0; i < m_picker->filList->count(); ++i)
        listed << m_picker->filList->item(i)->text();
    QVERIFY(listed.contains(QStringLiteral("LARGE.JPG")));
    QVERIFY(listed.contains(QStringLiteral("menu6.gif")));
    QVERIFY(!listed.contains(QStringLiteral("notes.txt")));
    QVERIFY(!listed.contains(QStringLiteral("picture.png")));
    QCOMPARE(listed.size(), 11 + 6 + 3);
    // Nothing is highlighted yet, so the preview is empty and keeps its designed place and size.
    QVERIFY(m_picker->imgPreview->pixmap().isNull());
    QCOMPARE(m_picker->imgPreview->geometry(), twipsRect(6720, 3240, 2415, 2055));
}

void tst_frmBrowseImage::previewTakesThePicturesOwnSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("box"); // the picture and the box's one-pixel line around it
    // The box is the picture's own size plus 2 in each direction: 20 by 10 gives 22 by 12, and 400
    // by 300 gives 402 by 302.
    QTest::newRow("a small picture shrinks the box") << "small.jpg" << QSize(22, 12);
    QTest::newRow("a stock picture") << "menu1.gif" << QSize(98, 74);
    QTest::newRow("a large picture grows it") << "LARGE.JPG" << QSize(402, 302);
}

void tst_frmBrowseImage::previewTakesThePicturesOwnSize()
{
    QFETCH(QString, file);
    QFETCH(QSize, box);
    openPicker();
    highlight(file);
    QVERIFY(!m_picker->imgPreview->pixmap().isNull());
    // The box keeps its designed corner, 6720, 3240 twips, which is 448, 216 pixels at 15 twips
    // per pixel; only its size follows the picture.
    QCOMPARE(m_picker->imgPreview->geometry(), QRect(QPoint(448, 216), box));
    // Highlighting chooses nothing.
    QVERIFY(m_picker->selectedImage().isEmpty());
}

void tst_frmBrowseImage::damagedPictureShowsNoPreviewAndNoDialog()
{
    // Collects error reports, to show that none is made for the damaged picture.
    TestSupport::ReportSpy reports;
    openPicker();
    highlight(QStringLiteral("menu1.gif"));
    QVERIFY(!m_picker->imgPreview->pixmap().isNull());
    highlight(QStringLiteral("broken.gif"));
    // A picture that fails to decode clears the preview and puts the box back to its designed
    // geometry, instead of keeping the previous picture.
    QVERIFY(m_picker->imgPreview->pixmap().isNull());
    QCOMPARE(m_picker->imgPreview->geometry(), twipsRect(6720, 3240, 2415, 2055));
    QVERIFY(reports.reports.isEmpty());
    QVERIFY(MsgBox::shown().isEmpty());
    // The lists stay usable.
    highlight(QStringLiteral("small.jpg"));
    // small.jpg still previews at its own size plus the line, 22 by 12, after the failure.
    QCOMPARE(m_picker->imgPreview->size(), QSize(22, 12));
}

void tst_frmBrowseImage::choosing_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("cell"); // in the images folder; "-" for no change
    QTest::newRow("OK with a file highlighted")
        << QStringList{QStringLiteral("highlight menu2.gif"), QStringLiteral("ok")} << "/menu2.gif";
    QTest::newRow("OK with nothing highlighted: the folder and a separator")
        << QStringList{QStringLiteral("ok")} << "/";
    // A double-click records the choice but keeps the picker open; the later Cancel closes it
    // without undoing that choice.
    QTest::newRow("double-click chooses, the picker stays, Cancel keeps the choice")
        << QStringList{QStringLiteral("double-click menu3.gif"), QStringLiteral("still open"),
                       QStringLiteral("cancel")}
        << "/menu3.gif";
    QTest::newRow("double-click, then the close box")
        << QStringList{QStringLiteral("double-click small.jpg"), QStringLiteral("close")}
        << "/small.jpg";
    // After a double-click on one file and OK on another, only the last one lands in the cell.
    QTest::newRow("the last choice counts")
        << QStringList{QStringLiteral("double-click menu3.gif"),
                       QStringLiteral("highlight menu4.gif"), QStringLiteral("ok")}
        << "/menu4.gif";
    QTest::newRow("Cancel right away changes nothing")
        << QStringList{QStringLiteral("cancel")} << "-";
    // Highlighting and then the close box leaves the cell as it was.
    QTest::newRow("highlighting alone chooses nothing")
        << QStringList{QStringLiteral("highlight menu2.gif"), QStringLiteral("close")} << "-";
}

void tst_frmBrowseImage::choosing()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, cell);
    // Marks the starting cell 5,1, so an unchanged grid can be told from a cleared one.
    m_grid->setText(QStringLiteral("before"));
    openPicker();
    for (const QString &step : steps) {
        // The last space-separated word is taken as the file name; steps without a file never use
        // it.
        const QString file = step.section(u' ', -1);
        if (step.startsWith(u"highlight"))
            highlight(file);
        else if (step.startsWith(u"double-click"))
            doubleClick(file);
        else if (step == u"still open")
            QVERIFY(m_picker && m_picker->isVisible());
        else if (step == u"ok")
            m_picker->cmdSelect->click();
        else if (step == u"cancel")
            m_picker->cmdCancel->click();
        else if (step == u"close")
            QVERIFY(m_picker->close());
    }
    // Every script must end with the picker gone, whichever step closed it.
    QVERIFY(TestSupport::unloaded(m_picker));
    // "-" means no choice: the grid stays on column 1, column 3 of row 5 stays empty and column 1
    // keeps "before".
    if (cell == u"-") {
        QCOMPARE(m_grid->Col(), 1);
        QCOMPARE(m_grid->TextMatrix(5, 3), QString());
        QCOMPARE(m_grid->TextMatrix(5, 1), QStringLiteral("before"));
        return;
    }
    // A choice moves the current cell to column 3 of the same row and stores the full path there,
    // for example the images folder plus "/menu2.gif".
    QCOMPARE(m_grid->Row(), 5);
    QCOMPARE(m_grid->Col(), 3);
    QCOMPARE(m_grid->TextMatrix(5, 3), images() + cell);
}

void tst_frmBrowseImage::rootFolderGetsOneSeparator()
{
    openPicker();
    m_picker->dirList->setPath(QStringLiteral("/"));
    // Moving the folder list to the root also moves the file list there.
    QCOMPARE(m_picker->filList->Path(), QStringLiteral("/"));
    m_picker->cmdSelect->click();
    // With nothing highlighted at the root, the stored value is one separator, not a doubled one.
    QCOMPARE(m_grid->TextMatrix(5, 3), QStringLiteral("/"));
}

void tst_frmBrowseImage::escapeIsNotCancel()
{
    openPicker();
    // Esc on the focused OK button leaves the picker open; Cancel then closes it.
    QTest::keyClick(m_picker->cmdSelect, Qt::Key_Escape);
    QVERIFY(m_picker->isVisible());
    m_picker->cmdCancel->click();
}

void tst_frmBrowseImage::missingImagesFolderOpensInTheCurrentFolder()
{
    // Without the images folder, opening reports one error from the load routine and falls back to
    // the process's current folder, still using the same pattern.
    QVERIFY(QDir(images()).removeRecursively());
    TestSupport::ReportSpy reports;
    openPicker();
    QCOMPARE(reports.reports.size(), 1);
    QCOMPARE(reports.reports[0].routine(), QStringLiteral("frmBrowseImage.Form_Load"));
    QCOMPARE(reports.reports[0].number(), 76);
    QCOMPARE(m_picker->dirList->Path(), QDir::currentPath());
    QCOMPARE(m_picker->filList->Pattern(), QStringLiteral("*.gif;*.jpg"));
    QVERIFY(m_picker->selectedImage().isEmpty());
}

QTEST_MAIN(tst_frmBrowseImage)
#include "tst_frmbrowseimage.moc"
