/*
 * Picks a picture for the grid's current row. The constructor builds the shared picker and adds a
 * preview box. Form_Load clears the choice, filters for GIF and JPEG files and opens the images
 * folder under the program folder, or the current folder if that fails. A single click previews
 * the highlighted file, and a double-click or OK records it in m_selected. closeEvent runs
 * Form_QueryUnload, which writes any recorded choice into the grid.
 */
#include "configure/frmBrowseImage.h"

#include "core/ErrorReport.h"
#include "core/Twips.h"
#include "core/basBrowser.h"
#include "platform/FileLists.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/UiFont.h"
#include "rules/ConfigureRules.h"

#include <QCloseEvent>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>

using namespace basBrowser;

namespace {

// The preview box before the first preview, border included.
const QRect kPreviewPlace = twipsRect(6720, 3240, 2415, 2055);

} // namespace

frmBrowseImage::frmBrowseImage(FlexGrid &grid, QWidget *parent)
    : FilePickerDialog("frmBrowseImage", QStringLiteral("Find File"),
                       Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint,
                       QStringLiteral("Please locate and hilight an image file, then click OK"),
                       {{9315, 5400},
                        {0, 120, 6495, 5175},
                        {120, 120, 6015, 495},
                        {120, 600, 3015, 315},
                        {120, 960, 3015, 4140},
                        {3240, 600, 3255, 4575},
                        {6720, 240, 1215, 375},
                        {6720, 720, 1215, 375}},
                       parent),
      m_grid(grid)
{
    connect(filList, &FileList::Click, this, &frmBrowseImage::filList_Click);
    connect(filList, &FileList::DblClick, this, &frmBrowseImage::filList_DblClick);
    connect(cmdSelect, &QPushButton::clicked, this, &frmBrowseImage::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBrowseImage::cmdCancel_Click);

    lblPreview = new QLabel(QStringLiteral("Preview"), this);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    lblPreview->setGeometry(twipsRect(6720, 2880, 975, 255));
    lblPreview->setFont(uiFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    imgPreview = new QLabel(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setFrameStyle(QFrame::Box | QFrame::Plain);
    imgPreview->setLineWidth(1);
    QPalette black = imgPreview->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    imgPreview->setPalette(black);
    imgPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgPreview->setGeometry(kPreviewPlace);

    Form_Load();
}

void frmBrowseImage::Form_Load()
{
    // Cleared first, so Form_QueryUnload sees only a choice made during this showing.
    m_selected.clear();
    filList->setPattern(QStringLiteral("*.gif;*.jpg"));
    // guarded reports whether setting the images folder ran without error; only on failure is the
    // current folder tried.
    const bool opened = ErrorReport::guarded("frmBrowseImage.Form_Load", [this] {
        dirList->setPath(ProgramFolder() + QStringLiteral("/images"));
    });
    if (!opened) {
        ErrorReport::guarded("frmBrowseImage.Form_Load",
                             [this] { dirList->setPath(QDir::currentPath()); });
    }
}

QString frmBrowseImage::chosenPath() const
{
    return ConfigureRules::ChosenImagePath(dirList->Path(), filList->FileName());
}

void frmBrowseImage::filList_Click()
{
    ErrorReport::guarded("frmBrowseImage.filList_Click", [this] {
        // A file that is no picture, or a damaged one, shows no preview: it is
        // the supervisor's file, not a failure of the program.
        QImageReader reader(chosenPath());
        const QImage picture = reader.read();
        if (picture.isNull()) {
            imgPreview->clear();
            // Back to the box it started as, so the size of a previous picture does not linger.
            imgPreview->setGeometry(kPreviewPlace);
            return;
        }
        imgPreview->setPixmap(QPixmap::fromImage(picture));
        // The box grows to the picture plus the frame on both sides, its top-left fixed: a 100x80
        // picture with a 1-pixel frame gives a 102x82 box.
        const int border = 2 * imgPreview->frameWidth();
        imgPreview->setGeometry(
            QRect(kPreviewPlace.topLeft(), picture.size() + QSize(border, border)));
    });
}

void frmBrowseImage::filList_DblClick()
{
    // Records the choice without closing; OK or closing the window then takes it into the grid.
    ErrorReport::guarded("frmBrowseImage.filList_DblClick", [this] { m_selected = chosenPath(); });
}

void frmBrowseImage::cmdSelect_Click()
{
    ErrorReport::guarded("frmBrowseImage.cmdSelect_Click", [this] {
        m_selected = chosenPath();
        Forms::unload(this);
    });
}

void frmBrowseImage::cmdCancel_Click()
{
    // Leaves m_selected as it is, so a choice already made by double-click is still written when
    // the picker closes.
    Forms::unload(this);
}

void frmBrowseImage::Form_QueryUnload()
{
    ErrorReport::guarded("frmBrowseImage.Form_QueryUnload", [this] {
        if (m_selected.isEmpty())
            return;
        // Writes into the grid's current row, the one that was current when the picker opened;
        // only the column is changed.
        m_grid.setCol(ConfigureRules::ImageFileColumn);
        m_grid.setText(m_selected);
    });
}

void frmBrowseImage::closeEvent(QCloseEvent *event)
{
    // Runs before the close is accepted, so the grid has the choice before the dialog goes.
    Form_QueryUnload();
    event->accept();
    Forms::closed(this);
}
